// Building a waypoint database file from open data: the airports and navaids
// CSV files of OurAirports (public domain), read by their header names.
//   airports: ident, type, latitude_deg, longitude_deg (every type except
//             "closed" is an airport);
//   navaids:  ident, type, frequency_khz, latitude_deg, longitude_deg; VOR,
//             VOR-DME, VORTAC and DME are VORs (frequency in hundredths of a
//             MHz), NDB and NDB-DME are NDBs (tenths of a kHz); other types
//             are left out.
// Identifiers the file cannot hold (longer than five characters, characters
// other than A-Z and 0-9) are left out and counted.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "navdb/navdb.h"

namespace tirvolo {

// A file that cannot be read as the expected CSV (missing column, broken
// quoting): the message names the file and the problem.
struct NavBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct NavBuildSummary {
    int airports = 0;
    int vors = 0;
    int ndbs = 0;
    int badIdent = 0;      // identifier the format cannot hold
    int otherType = 0;     // closed airports, TACANs and other navaid types
    int badPosition = 0;   // latitude or longitude missing or out of range
    int badFrequency = 0;  // radio aid without a frequency that fits the format
    int shortRows = 0;     // rows with fewer fields than the header
    int Written() const { return airports + vors + ndbs; }
};

// Whether the format holds this identifier: 1 to 5 characters, A-Z and 0-9.
bool IdentFitsNavDB(std::string_view ident);

// Decimal degrees ("48.7233", "-2.5") in tenths of an arc-second, rounded to
// the nearest; false for text that is not a number or beyond the limit.
bool DegreesToTenths(std::string_view text, double limitDegrees, std::int32_t& tenths);

// Appends the waypoints of one CSV file's text; source names the file in messages.
void ReadAirportsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                     NavBuildSummary& summary);
void ReadNavaidsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                    NavBuildSummary& summary);

// The file image: header, index and the records sorted by key (records that
// share a key keep their order of input). Throws NavBuildError when there is
// no waypoint (the format needs at least one).
std::vector<unsigned char> BuildNavDBImage(std::vector<NavRecord> records, std::int32_t edition);

}  // namespace tirvolo
