#include "navdb/navdb_build.h"

#include "navdb/navdb_fd.h"

#include <csv.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace tirvolo {

namespace {

// The fields of one data row that a reader asked for, in the order of its names.
using Values = std::vector<std::string>;
using RowHandler = std::function<void(const Values&)>;

std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kGiB = std::uint64_t{1} << 30, kMiB = std::uint64_t{1} << 20;
    const std::string exact = std::to_string(bytes) + " bytes";
    if (bytes >= kGiB && bytes % kGiB == 0) return std::to_string(bytes / kGiB) + " GiB (" + exact + ")";
    if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB (" + exact + ")";
    return exact;
}

// A CSV text handled row by row as libcsv reads it, given in blocks. The
// header row names the columns; of every later row only the named fields are
// kept (in strings reused from row to row) and passed to the handler. Blank
// lines are passed over, rows too short for the named columns counted.
class CsvRows {
public:
    CsvRows(std::string source, std::vector<std::string> names, NavBuildSummary& summary, RowHandler handler)
        : source_(std::move(source)),
          names_(std::move(names)),
          columns_(names_.size(), kNone),
          values_(names_.size()),
          summary_(summary),
          handler_(std::move(handler)) {
        if (csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0)
            throw NavBuildError(source_ + ": cannot start the CSV reader");
    }
    CsvRows(const CsvRows&) = delete;
    CsvRows& operator=(const CsvRows&) = delete;
    ~CsvRows() { csv_free(&parser_); }

    void Feed(const char* data, std::size_t size) {
        const std::size_t parsed = csv_parse(&parser_, data, size, OnField, OnRowEnd, this);
        if (problem_.empty() && parsed != size) Invalid(offset_ + parsed);
        // A field still open at the end of the block counts too, so that a
        // stream without a separator stops at the limit.
        if (problem_.empty() && parser_.entry_pos > kMaxCsvFieldBytes) FieldTooLong(offset_ + size);
        offset_ += size;
        if (!problem_.empty()) throw NavBuildError(problem_);
    }

    void Finish() {
        if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0 && problem_.empty()) Invalid(offset_);
        if (!problem_.empty()) throw NavBuildError(problem_);
        if (header_) throw NavBuildError(source_ + ": empty file, no header row");
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    static void OnField(void* data, std::size_t length, void* self) {
        static_cast<CsvRows*>(self)->Field(data ? static_cast<const char*>(data) : "", data ? length : 0);
    }
    static void OnRowEnd(int, void* self) { static_cast<CsvRows*>(self)->RowEnd(); }

    // libcsv is C: the callbacks note a problem rather than throw through it.
    void Field(const char* data, std::size_t length) {
        const std::size_t field = field_++;
        if (!problem_.empty()) return;
        if (length > kMaxCsvFieldBytes) {
            FieldTooLong(offset_);
            return;
        }
        if (header_) {
            std::string_view name(data, length);
            // A byte-order mark before the first name.
            if (field == 0 && name.substr(0, 3) == "\xEF\xBB\xBF") name.remove_prefix(3);
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (columns_[i] == kNone && name == names_[i]) columns_[i] = field;
            return;
        }
        if (field == 0) firstEmpty_ = length == 0;
        if (field < slots_.size() && slots_[field] != kNone) values_[slots_[field]].assign(data, length);
    }

    void RowEnd() {
        const std::size_t fields = field_;
        field_ = 0;
        if (!problem_.empty()) return;
        if (header_) {
            header_ = false;
            std::size_t last = 0;
            for (std::size_t i = 0; i < names_.size(); ++i) {
                if (columns_[i] == kNone) {
                    problem_ = source_ + ": no column \"" + names_[i] + "\" in the header row";
                    return;
                }
                last = std::max(last, columns_[i]);
            }
            slots_.assign(last + 1, kNone);
            for (std::size_t i = 0; i < names_.size(); ++i) slots_[columns_[i]] = i;
            return;
        }
        if (fields == 1 && firstEmpty_) return;  // blank line
        if (fields < slots_.size()) {
            ++summary_.shortRows;
            return;
        }
        handler_(values_);
    }

    void Invalid(std::uint64_t at) {
        problem_ = source_ + ": not a valid CSV file (" + csv_strerror(csv_error(&parser_)) + " near byte " +
                   std::to_string(at) + ")";
    }
    void FieldTooLong(std::uint64_t at) {
        problem_ = source_ + ": a field longer than " + SizeText(kMaxCsvFieldBytes) + " near byte " +
                   std::to_string(at) + ", more than any field of a CSV file of airports or navaids";
    }

    csv_parser parser_{};
    std::string source_;
    std::vector<std::string> names_;
    std::vector<std::size_t> columns_;  // column of each name
    std::vector<std::size_t> slots_;    // for each column up to the last used: its name, or kNone
    Values values_;
    std::size_t field_ = 0;  // fields so far in the current row
    bool firstEmpty_ = false;
    bool header_ = true;
    std::uint64_t offset_ = 0;  // bytes given before the current block
    std::string problem_;
    NavBuildSummary& summary_;
    RowHandler handler_;
};

// Gives a file or stream to the rows in blocks, at most maxBytes bytes of it.
void ReadCsvFile(const std::string& path, std::uint64_t maxBytes, CsvRows& rows) {
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw NavBuildError(path + ": cannot open it (" + std::strerror(errno) + ")");
    std::vector<char> block(std::size_t{1} << 16);
    std::uint64_t total = 0;
    for (;;) {
        // One byte more than the limit allows shows that the limit is passed.
        const std::uint64_t room = maxBytes - total;
        const std::size_t want = room < block.size() ? static_cast<std::size_t>(room) + 1 : block.size();
        const ssize_t got = ::read(fd.get(), block.data(), want);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw NavBuildError(path + ": cannot read it (" + std::strerror(errno) + ")");
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        if (total > maxBytes) {
            // The rows within the limit count (for the summary of a caller
            // that goes on), the byte past it stops the reading.
            rows.Feed(block.data(), static_cast<std::size_t>(got) - 1);
            throw NavBuildError(path + ": more than " + SizeText(maxBytes) +
                                ", the most a CSV file may hold; reading stopped there");
        }
        rows.Feed(block.data(), static_cast<std::size_t>(got));
    }
    rows.Finish();
}

const std::vector<std::string>& AirportColumns() {
    static const std::vector<std::string> names = {"ident", "type", "latitude_deg", "longitude_deg"};
    return names;
}
const std::vector<std::string>& NavaidColumns() {
    static const std::vector<std::string> names = {"ident", "type", "frequency_khz", "latitude_deg",
                                                   "longitude_deg"};
    return names;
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

namespace {

// The airports: every type but "closed".
RowHandler AirportRows(std::vector<NavRecord>& out, NavBuildSummary& summary) {
    return [&out, &summary](const Values& v) {
        if (v[1] == "closed") {
            ++summary.otherType;
            return;
        }
        if (!IdentFitsNavDB(v[0])) {
            ++summary.badIdent;
            return;
        }
        std::int32_t lat = 0, lon = 0;
        if (!Position(v[2], v[3], lat, lon)) {
            ++summary.badPosition;
            return;
        }
        out.push_back(MakeNavRecord(kWaypointAirport, v[0], lat, lon, 0));
        ++summary.airports;
    };
}

// The navaids: VORs and NDBs with a frequency.
RowHandler NavaidRows(std::vector<NavRecord>& out, NavBuildSummary& summary) {
    static const std::map<std::string, int, std::less<>> kTypes = {
        {"VOR", kWaypointVor}, {"VOR-DME", kWaypointVor}, {"VORTAC", kWaypointVor},
        {"DME", kWaypointVor}, {"NDB", kWaypointNdb},     {"NDB-DME", kWaypointNdb},
    };
    return [&out, &summary](const Values& v) {
        const auto type = kTypes.find(v[1]);
        if (type == kTypes.end()) {
            ++summary.otherType;
            return;
        }
        if (!IdentFitsNavDB(v[0])) {
            ++summary.badIdent;
            return;
        }
        std::int32_t lat = 0, lon = 0;
        if (!Position(v[3], v[4], lat, lon)) {
            ++summary.badPosition;
            return;
        }
        double khz = 0;
        // VOR: kHz to hundredths of a MHz; NDB: kHz to tenths of a kHz.
        const bool number = ParseNumber(v[2], khz);
        const double frequency = std::round(type->second == kWaypointVor ? khz / 10 : khz * 10);
        if (!number || frequency < 1 || frequency > 65535) {
            ++summary.badFrequency;
            return;
        }
        out.push_back(MakeNavRecord(type->second, v[0], lat, lon, static_cast<std::uint16_t>(frequency)));
        ++(type->second == kWaypointVor ? summary.vors : summary.ndbs);
    };
}

// Writes the database through sink(bytes, size) -> bool.
template <class Sink>
bool EmitNavDB(std::vector<NavRecord>& records, std::int32_t edition, Sink&& sink) {
    if (records.empty()) throw NavBuildError("no waypoint to write: a database holds at least one");
    if (records.size() > static_cast<std::size_t>(0x7FFFFFFF))
        throw NavBuildError("more waypoints than a database can hold");
    std::stable_sort(records.begin(), records.end(), [](const NavRecord& a, const NavRecord& b) {
        return (a.field1 & kIdentKeyMask) < (b.field1 & kIdentKeyMask);
    });
    std::array<std::int32_t, kNavIndexEntries + 1> index{};
    for (std::size_t i = records.size(); i-- > 0;) {
        const std::int32_t c = (records[i].field1 & kIdentKeyMask) >> 24;
        if (c >= 1 && c <= kNavIndexEntries) index[c] = static_cast<std::int32_t>(i + 1);
    }
    std::vector<unsigned char> block;
    constexpr std::size_t kBlock = std::size_t{1} << 16;
    block.reserve(kBlock + 64);
    const auto put = [&block](std::int32_t w) {
        const auto u = static_cast<std::uint32_t>(w);
        for (int b = 0; b < 4; ++b) block.push_back(static_cast<unsigned char>(u >> (8 * b)));
    };
    put(kNavDBMagic);
    put(static_cast<std::int32_t>(records.size()));
    put(NavEditionField(edition, true));
    for (int c = 1; c <= kNavIndexEntries; ++c) put(index[c]);
    for (const NavRecord& r : records) {
        put(r.field1);
        put(r.field2);
        put(r.field3);
        if (block.size() >= kBlock) {
            if (!sink(block.data(), block.size())) return false;
            block.clear();
        }
    }
    return sink(block.data(), block.size());
}

}  // namespace

void ReadAirportsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                     NavBuildSummary& summary) {
    CsvRows rows(source, AirportColumns(), summary, AirportRows(out, summary));
    rows.Feed(csv.data(), csv.size());
    rows.Finish();
}

void ReadNavaidsCsv(std::string_view csv, const std::string& source, std::vector<NavRecord>& out,
                    NavBuildSummary& summary) {
    CsvRows rows(source, NavaidColumns(), summary, NavaidRows(out, summary));
    rows.Feed(csv.data(), csv.size());
    rows.Finish();
}

void ReadAirportsCsvFile(const std::string& path, std::vector<NavRecord>& out, NavBuildSummary& summary,
                         std::uint64_t maxBytes) {
    CsvRows rows(path, AirportColumns(), summary, AirportRows(out, summary));
    ReadCsvFile(path, maxBytes, rows);
}

void ReadNavaidsCsvFile(const std::string& path, std::vector<NavRecord>& out, NavBuildSummary& summary,
                        std::uint64_t maxBytes) {
    CsvRows rows(path, NavaidColumns(), summary, NavaidRows(out, summary));
    ReadCsvFile(path, maxBytes, rows);
}

bool WriteNavDB(std::vector<NavRecord>& records, std::int32_t edition, std::FILE* out) {
    return EmitNavDB(records, edition, [out](const unsigned char* bytes, std::size_t size) {
        return std::fwrite(bytes, 1, size, out) == size;
    });
}

std::vector<unsigned char> BuildNavDBImage(std::vector<NavRecord> records, std::int32_t edition) {
    std::vector<unsigned char> image;
    image.reserve((kNavHeaderRecords + records.size()) * kNavRecordBytes);
    EmitNavDB(records, edition, [&image](const unsigned char* bytes, std::size_t size) {
        image.insert(image.end(), bytes, bytes + size);
        return true;
    });
    return image;
}

}  // namespace tirvolo
