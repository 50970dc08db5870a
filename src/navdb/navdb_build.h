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
//
// The CSV is handled row by row as it is read, keeping only the fields used,
// so the memory needed is that of the records kept (12 bytes a waypoint) and
// not of the text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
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

// The most a CSV file may hold (the real airports.csv is about 12 MB), and
// the longest field (its longest is a few hundred bytes). Both are checked
// while reading, so an endless stream stops at the first of them.
inline constexpr std::uint64_t kMaxCsvBytes = std::uint64_t{1} << 30;  // 1 GiB
inline constexpr std::size_t kMaxCsvFieldBytes = std::size_t{1} << 20;  // 1 MiB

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

// The same from a file or a stream (a pipe, /dev/stdin), read in blocks.
// Throws NavBuildError, naming the path, when it cannot be opened or read,
// when it holds more than maxBytes bytes or a field longer than
// kMaxCsvFieldBytes: reading stops there.
void ReadAirportsCsvFile(const std::string& path, std::vector<NavRecord>& out, NavBuildSummary& summary,
                         std::uint64_t maxBytes = kMaxCsvBytes);
void ReadNavaidsCsvFile(const std::string& path, std::vector<NavRecord>& out, NavBuildSummary& summary,
                        std::uint64_t maxBytes = kMaxCsvBytes);

// Sorts the records by key (records that share a key keep their order of
// input) and writes the file: header (with kNavSortedMark beside the
// edition), index and records. Throws NavBuildError when there is no
// waypoint (the format needs at least one); returns false on a write error.
bool WriteNavDB(std::vector<NavRecord>& records, std::int32_t edition, std::FILE* out);

// The same file as bytes in memory.
std::vector<unsigned char> BuildNavDBImage(std::vector<NavRecord> records, std::int32_t edition);

}  // namespace tirvolo
