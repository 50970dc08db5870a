// Rows in the layout of OurAirports' airports.csv (18 quoted columns, about
// 150 bytes a row), generated from a seed so that a run can be repeated: the
// input for the database builder's measurements and its tests on a file of
// real size. The mix resembles the real file: mostly identifiers the waypoint
// format holds (with repeats), some with a hyphen or six characters that the
// builder leaves out, closed airports, names with commas and doubled quotes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tirvolo::bench {

class RowRandom {
public:
    explicit RowRandom(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

private:
    std::uint64_t s_;
};

inline const char* const kOurAirportsHeader =
    "\"id\",\"ident\",\"type\",\"name\",\"latitude_deg\",\"longitude_deg\",\"elevation_ft\",\"continent\","
    "\"iso_country\",\"iso_region\",\"municipality\",\"scheduled_service\",\"gps_code\",\"iata_code\","
    "\"local_code\",\"home_link\",\"wikipedia_link\",\"keywords\"\n";

// One identifier of the mix. kept is true when the waypoint format can hold it.
inline std::string OurAirportsIdent(RowRandom& r, bool& kept) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const char alnum[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const int kind = r.Below(100);
    std::string id;
    kept = true;
    if (kind < 55) {  // ICAO style: four letters
        for (int i = 0; i < 4; ++i) id += letters[r.Below(26)];
    } else if (kind < 75) {  // FAA style: digits and letters, three or four
        const int n = 3 + r.Below(2);
        for (int i = 0; i < n; ++i) id += alnum[r.Below(36)];
    } else if (kind < 85) {  // five characters
        for (int i = 0; i < 5; ++i) id += alnum[r.Below(36)];
    } else if (kind < 95) {  // country-local numbers: "US-1234", left out
        id += letters[r.Below(26)];
        id += letters[r.Below(26)];
        id += '-';
        for (int i = 0; i < 4; ++i) id += static_cast<char>('0' + r.Below(10));
        kept = false;
    } else {  // six characters, left out
        for (int i = 0; i < 6; ++i) id += alnum[r.Below(36)];
        kept = false;
    }
    return id;
}

// Appends one data row (id is the row's number) to out; the identifier is
// returned in ident, kept as for OurAirportsIdent and closed airports not kept.
// Returns whether the airport is a closed one.
inline bool OurAirportsRow(RowRandom& r, long id, std::string& out, std::string& ident, bool& kept) {
    static const char* const types[] = {"small_airport", "small_airport", "small_airport", "heliport",
                                        "medium_airport", "large_airport", "seaplane_base", "closed"};
    static const char* const words[] = {"Field", "County", "Regional", "Memorial", "Ranch", "Strip",
                                        "International", "Municipal", "Lake", "Valley", "Heliport",
                                        "North", "Saint", "Mountain", "Airpark"};
    static const char* const continents[] = {"NA", "EU", "AS", "SA", "AF", "OC"};
    ident = OurAirportsIdent(r, kept);
    const char* type = types[r.Below(8)];
    if (type[0] == 'c') kept = false;
    char buf[512];
    std::string name = words[r.Below(15)];
    name += ' ';
    name += words[r.Below(15)];
    if (r.Below(20) == 0) name += ", \"\"Old\"\" " + std::string(words[r.Below(15)]);
    const double lat = (static_cast<double>(r.Below(1800000)) - 900000) / 10000;
    const double lon = (static_cast<double>(r.Below(3600000)) - 1800000) / 10000;
    const char* continent = continents[r.Below(6)];
    const char c1 = static_cast<char>('A' + r.Below(26)), c2 = static_cast<char>('A' + r.Below(26));
    const int n = std::snprintf(
        buf, sizeof buf,
        "%ld,\"%s\",\"%s\",\"%s\",%.6f,%.6f,%d,\"%s\",\"%c%c\",\"%c%c-%c%c\",\"%s\",\"%s\",\"%s\",%s,\"%s\","
        "\"%s\",,\"%s\"\n",
        id, ident.c_str(), type, name.c_str(), lat, lon, r.Below(12000), continent, c1, c2, c1, c2,
        static_cast<char>('A' + r.Below(26)), static_cast<char>('A' + r.Below(26)), words[r.Below(15)],
        r.Below(4) == 0 ? "yes" : "no", ident.c_str(), r.Below(5) == 0 ? "\"XYZ\"" : "", ident.c_str(),
        r.Below(3) == 0 ? "https://www.example.org/airfield" : "", r.Below(2) == 0 ? "" : "grass, strip");
    if (n > 0) out.append(buf, static_cast<std::size_t>(n < static_cast<int>(sizeof buf) ? n : sizeof buf - 1));
    return type[0] == 'c';
}

// What a generated file holds, as the generator made it.
struct OurAirportsStats {
    long kept = 0;      // rows the builder keeps
    long closed = 0;    // closed airports
    long badIdent = 0;  // open airports whose identifier the format cannot hold
    std::vector<std::string> sample;  // every sampleEvery-th identifier kept
};

// Writes the header and rows data rows. Returns false on a write error.
inline bool WriteOurAirportsCsv(std::FILE* f, long rows, std::uint64_t seed, OurAirportsStats* stats = nullptr,
                                long sampleEvery = 1000) {
    RowRandom r(seed);
    std::string chunk = kOurAirportsHeader;
    std::string ident;
    bool kept = false;
    for (long i = 1; i <= rows; ++i) {
        const bool closed = OurAirportsRow(r, i, chunk, ident, kept);
        if (stats) {
            if (kept) {
                if (stats->kept % sampleEvery == 0) stats->sample.push_back(ident);
                ++stats->kept;
            } else if (closed) {
                ++stats->closed;
            } else {
                ++stats->badIdent;
            }
        }
        if (chunk.size() > (1 << 16)) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), f) != chunk.size()) return false;
            chunk.clear();
        }
    }
    return std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
}

}  // namespace tirvolo::bench
