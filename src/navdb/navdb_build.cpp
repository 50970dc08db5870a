#include "navdb/navdb_build.h"

#include <csv.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace tirvolo {

namespace {

using Row = std::vector<std::string>;

struct CsvCollector {
    Row row;
    std::vector<Row> rows;
};

void OnField(void* data, std::size_t length, void* context) {
    auto* c = static_cast<CsvCollector*>(context);
    c->row.emplace_back(data ? static_cast<const char*>(data) : "", data ? length : 0);
}

void OnRowEnd(int, void* context) {
    auto* c = static_cast<CsvCollector*>(context);
    c->rows.push_back(std::move(c->row));
    c->row.clear();
}

// Every row of the text, the header first.
std::vector<Row> ParseCsv(std::string_view text, const std::string& source) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
        throw NavBuildError(source + ": cannot start the CSV reader");
    CsvCollector collector;
    const std::size_t parsed = csv_parse(&parser, text.data(), text.size(), OnField, OnRowEnd, &collector);
    const bool ok = parsed == text.size() && csv_fini(&parser, OnField, OnRowEnd, &collector) == 0;
    const int error = csv_error(&parser);
    csv_free(&parser);
    if (!ok)
        throw NavBuildError(source + ": not a valid CSV file (" + csv_strerror(error) + " near byte " +
                            std::to_string(parsed) + ")");
    return std::move(collector.rows);
}

// Column numbers of the named fields in the header row.
std::vector<std::size_t> Columns(const std::vector<Row>& rows, const std::vector<std::string>& names,
                                 const std::string& source) {
    if (rows.empty()) throw NavBuildError(source + ": empty file, no header row");
    Row header = rows.front();
    // A byte-order mark before the first name.
    if (!header.empty() && header[0].rfind("\xEF\xBB\xBF", 0) == 0) header[0].erase(0, 3);
    std::vector<std::size_t> columns;
    for (const std::string& name : names) {
        const auto it = std::find(header.begin(), header.end(), name);
        if (it == header.end()) throw NavBuildError(source + ": no column \"" + name + "\" in the header row");
        columns.push_back(static_cast<std::size_t>(it - header.begin()));
    }
    return columns;
}

bool HasFields(const Row& row, const std::vector<std::size_t>& columns) {
    for (std::size_t c : columns)
        if (c >= row.size()) return false;
    return true;
}

bool ParseNumber(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

// A latitude and longitude pair, or false.
bool Position(const std::string& latText, const std::string& lonText, std::int32_t& lat, std::int32_t& lon) {
    return DegreesToTenths(latText, 90, lat) && DegreesToTenths(lonText, 180, lon);
}

}  // namespace

bool IdentFitsNavDB(std::string_view ident) {
    if (ident.empty() || ident.size() > 5) return false;
    return std::all_of(ident.begin(), ident.end(),
                       [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

bool DegreesToTenths(std::string_view text, double limitDegrees, std::int32_t& tenths) {
    double degrees = 0;
    if (!ParseNumber(text, degrees) || std::fabs(degrees) > limitDegrees) return false;
    const double magnitude = std::round(std::fabs(degrees) * kTenthsPerDegree);
    // A value that rounds to zero lies on the equator or meridian, not south or west of it.
    tenths = static_cast<std::int32_t>(degrees < 0 ? -magnitude : magnitude);
    if (tenths == 0) tenths = 0;
    return true;
}

void ReadAirportsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                     NavBuildSummary& summary) {
    const std::vector<Row> rows = ParseCsv(csv, source);
    const std::vector<std::size_t> col = Columns(rows, {"ident", "type", "latitude_deg", "longitude_deg"}, source);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.size() == 1 && row[0].empty()) continue;  // blank line
        if (!HasFields(row, col)) {
            ++summary.shortRows;
            continue;
        }
        if (row[col[1]] == "closed") {
            ++summary.otherType;
            continue;
        }
        if (!IdentFitsNavDB(row[col[0]])) {
            ++summary.badIdent;
            continue;
        }
        std::int32_t lat = 0, lon = 0;
        if (!Position(row[col[2]], row[col[3]], lat, lon)) {
            ++summary.badPosition;
            continue;
        }
        out.push_back(MakeNavRecord(kWaypointAirport, row[col[0]], lat, lon, 0));
        ++summary.airports;
    }
}

void ReadNavaidsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                    NavBuildSummary& summary) {
    static const std::map<std::string, int, std::less<>> kTypes = {
        {"VOR", kWaypointVor}, {"VOR-DME", kWaypointVor}, {"VORTAC", kWaypointVor},
        {"DME", kWaypointVor}, {"NDB", kWaypointNdb},     {"NDB-DME", kWaypointNdb},
    };
    const std::vector<Row> rows = ParseCsv(csv, source);
    const std::vector<std::size_t> col =
        Columns(rows, {"ident", "type", "frequency_khz", "latitude_deg", "longitude_deg"}, source);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Row& row = rows[i];
        if (row.size() == 1 && row[0].empty()) continue;
        if (!HasFields(row, col)) {
            ++summary.shortRows;
            continue;
        }
        const auto type = kTypes.find(row[col[1]]);
        if (type == kTypes.end()) {
            ++summary.otherType;
            continue;
        }
        if (!IdentFitsNavDB(row[col[0]])) {
            ++summary.badIdent;
            continue;
        }
        std::int32_t lat = 0, lon = 0;
        if (!Position(row[col[3]], row[col[4]], lat, lon)) {
            ++summary.badPosition;
            continue;
        }
        double khz = 0;
        // VOR: kHz to hundredths of a MHz; NDB: kHz to tenths of a kHz.
        const bool number = ParseNumber(row[col[2]], khz);
        const double frequency = std::round(type->second == kWaypointVor ? khz / 10 : khz * 10);
        if (!number || frequency < 1 || frequency > 65535) {
            ++summary.badFrequency;
            continue;
        }
        out.push_back(MakeNavRecord(type->second, row[col[0]], lat, lon, static_cast<std::uint16_t>(frequency)));
        ++(type->second == kWaypointVor ? summary.vors : summary.ndbs);
    }
}

std::vector<unsigned char> BuildNavDBImage(std::vector<NavRecord> records, std::int32_t edition) {
    if (records.empty()) throw NavBuildError("no waypoint to write: a database holds at least one");
    std::stable_sort(records.begin(), records.end(), [](const NavRecord& a, const NavRecord& b) {
        return (a.field1 & kIdentKeyMask) < (b.field1 & kIdentKeyMask);
    });
    std::array<std::int32_t, kNavIndexEntries + 1> index{};
    for (std::size_t i = records.size(); i-- > 0;) {
        const std::int32_t c = (records[i].field1 & kIdentKeyMask) >> 24;
        if (c >= 1 && c <= kNavIndexEntries) index[c] = static_cast<std::int32_t>(i + 1);
    }
    std::vector<std::int32_t> words;
    words.reserve((kNavHeaderRecords + records.size()) * 3);
    words.push_back(kNavDBMagic);
    words.push_back(static_cast<std::int32_t>(records.size()));
    words.push_back(edition);
    for (int c = 1; c <= kNavIndexEntries; ++c) words.push_back(index[c]);
    for (const NavRecord& r : records) {
        words.push_back(r.field1);
        words.push_back(r.field2);
        words.push_back(r.field3);
    }
    std::vector<unsigned char> bytes;
    bytes.reserve(words.size() * 4);
    for (std::int32_t w : words) {
        const auto u = static_cast<std::uint32_t>(w);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<unsigned char>(u >> (8 * b)));
    }
    return bytes;
}

}  // namespace tirvolo
