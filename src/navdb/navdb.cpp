#include "navdb/navdb.h"

#include "core/coordinate_inputs.h"

#include <sys/stat.h>

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tirvolo {

std::int32_t NavDBCount = 0;
std::int32_t NavDBEdition = 0;
std::array<std::int32_t, kNavIndexEntries + 1> NavIndex{};
NavRecordTable NavRecords;

std::int32_t ImportRecord = 0;
std::int32_t ImportLat = 0;
std::int32_t ImportLon = 0;

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[maybe_unused]] std::int32_t FromLittleEndian(std::int32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        return v;
    } else {
        const auto u = static_cast<std::uint32_t>(v);
        return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
    }
}

void ToHostOrder(std::vector<NavRecord>& records) {
    if constexpr (std::endian::native != std::endian::little) {
        for (NavRecord& r : records) {
            r.field1 = FromLittleEndian(r.field1);
            r.field2 = FromLittleEndian(r.field2);
            r.field3 = FromLittleEndian(r.field3);
        }
    }
}

// Length of a regular file, -1 when there is none.
long long FileLength(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    return static_cast<long long>(st.st_size);
}

// The waypoint count a file of this length would hold, 0 when the length is
// impossible.
std::int32_t CountFromLength(std::uint64_t bytes) {
    if (bytes % kNavRecordBytes != 0) return 0;
    const std::uint64_t records = bytes / kNavRecordBytes;
    if (records <= static_cast<std::uint64_t>(kNavHeaderRecords)) return 0;
    const std::uint64_t n = records - kNavHeaderRecords;
    if (n > 0x7FFFFFFFu) return 0;
    return static_cast<std::int32_t>(n);
}

void Install(const NavHeader& header) {
    NavDBCount = header.count;
    NavDBEdition = header.edition;
    NavIndex = header.index;
}

// Decodes a whole file image already in NavRecords' storage.
bool AcceptLoaded(std::uint64_t bytes) {
    std::vector<NavRecord>& storage = NavRecords.Storage();
    ToHostOrder(storage);
    NavHeader header;
    if (!ParseNavHeader(storage.data(), bytes, header)) return false;
    Install(header);
    return true;
}

void AppendPadded(std::string& out, std::int32_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Counts and cuts UTF-8 text by characters, not bytes.
std::size_t CharCount(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string_view FirstChars(std::string_view s, std::size_t chars) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (n == chars) return s.substr(0, i);
            ++n;
        }
    }
    return s;
}

}  // namespace

bool ParseNavHeader(const NavRecord* first13, std::uint64_t fileBytes, NavHeader& header) {
    const std::int32_t n = CountFromLength(fileBytes);
    if (n < 1) return false;
    if (first13[0].field1 != kNavDBMagic || first13[0].field2 != n) return false;
    NavHeader h;
    h.count = n;
    h.edition = first13[0].field3 % 65536;
    std::int32_t previous = 0;
    for (int c = 1; c <= kNavIndexEntries; ++c) {
        const NavRecord& rec = first13[1 + (c - 1) / 3];
        const std::int32_t entry = (c - 1) % 3 == 0 ? rec.field1 : (c - 1) % 3 == 1 ? rec.field2 : rec.field3;
        if (entry < 0 || entry > n) return false;
        if (entry != 0) {
            if (entry <= previous) return false;
            previous = entry;
        }
        h.index[c] = entry;
    }
    header = h;
    return true;
}

bool HasNavDBExtension(std::string_view path) {
    if (path.size() < 4) return false;
    const std::string_view ext = path.substr(path.size() - 4);
    return ext[0] == '.' && (ext[1] == 'd' || ext[1] == 'D') && (ext[2] == 'a' || ext[2] == 'A') &&
           (ext[3] == 't' || ext[3] == 'T');
}

bool CheckNavDBFile(const std::string& path, std::string* problem) {
    const auto fail = [problem](const char* why) {
        if (problem) *problem = why;
        return false;
    };
    if (path.empty()) return fail("no file named");
    if (!HasNavDBExtension(path)) return fail("the file name does not end in .dat");
    const long long length = FileLength(path);
    if (length < 0) return fail("no such file");
    if (CountFromLength(static_cast<std::uint64_t>(length)) < 1)
        return fail("the length is not 12 x (13 + N) bytes with N at least 1");
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return fail("the file cannot be opened");
    std::vector<NavRecord> first(kNavHeaderRecords);
    if (std::fread(first.data(), sizeof(NavRecord), first.size(), f.get()) != first.size())
        return fail("the file cannot be read");
    ToHostOrder(first);
    NavHeader header;
    if (!ParseNavHeader(first.data(), static_cast<std::uint64_t>(length), header))
        return fail("the header or the index is not that of a waypoint database");
    NavDBCount = header.count;
    NavDBEdition = header.edition;
    if (problem) problem->clear();
    return true;
}

bool LoadNavDBFile(const std::string& path) {
    ReleaseNavDB();
    File f(std::fopen(path.c_str(), "rb"));
    if (!f) return false;
    struct stat st {};
    if (::fstat(fileno(f.get()), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    if (CountFromLength(bytes) < 1) return false;
    std::vector<NavRecord>& storage = NavRecords.Storage();
    try {
        storage.resize(bytes / kNavRecordBytes);
    } catch (const std::bad_alloc&) {
        ReleaseNavDB();
        return false;
    }
    // One read of the whole file straight into the table.
    if (std::fread(storage.data(), 1, bytes, f.get()) != bytes || std::fgetc(f.get()) != EOF ||
        !AcceptLoaded(bytes)) {
        ReleaseNavDB();
        return false;
    }
    return true;
}

bool LoadNavDBBytes(const unsigned char* bytes, std::size_t size) {
    ReleaseNavDB();
    if (CountFromLength(size) < 1) return false;
    std::vector<NavRecord>& storage = NavRecords.Storage();
    storage.resize(size / kNavRecordBytes);
    std::memcpy(storage.data(), bytes, size);
    if (!AcceptLoaded(size)) {
        ReleaseNavDB();
        return false;
    }
    return true;
}

void ReleaseNavDB() {
    NavRecords.Release();
    NavDBCount = 0;
    NavIndex.fill(0);
}

int IdentCharCode(char c) {
    if (c == ' ') return 0;
    if (c >= '0' && c <= '9') return c - '0' + 1;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 11;
    return 0;
}

std::int32_t EncodeIdent(std::string_view ident) {
    std::int32_t key = 0;
    for (std::size_t i = 0; i < 5; ++i) key = key * 64 + (i < ident.size() ? IdentCharCode(ident[i]) : 0);
    return key;
}

IdentRange FindIdent(std::string_view ident) {
    IdentRange range;
    const std::int32_t key = EncodeIdent(ident);
    const std::int32_t c = key >> 24;
    if (c < 1 || c > kNavIndexEntries) return range;
    const std::int32_t count = NavRecords.Count() < NavDBCount ? NavRecords.Count() : NavDBCount;
    const std::int32_t start = NavIndex[c];
    if (start < 1 || start > count) return range;
    for (std::int32_t r = start; r <= count; ++r) {
        const std::int32_t k = NavRecords(r).field1 & kIdentKeyMask;
        if (k == key) {
            if (range.first == 0) range.first = r;
            range.last = r;
        } else if (k > key) {
            break;
        }
    }
    return range;
}

AngleParts SplitAngle(std::int32_t v, bool withSeconds) {
    // |INT32_MIN| does not fit 32 bits.
    const std::int64_t a = v < 0 ? -static_cast<std::int64_t>(v) : v;
    AngleParts p;
    std::int64_t degrees = a / kTenthsPerDegree;
    const std::int64_t r = a - kTenthsPerDegree * degrees;
    std::int64_t minutes = r / 600;
    const std::int64_t t = r - 600 * minutes;
    if (withSeconds) {
        p.seconds = static_cast<std::int32_t>(t / 10);
        p.tenths = static_cast<std::int32_t>(t - 10 * (t / 10));
    } else if (t >= 300) {
        if (++minutes == 60) {
            minutes = 0;
            ++degrees;
        }
    }
    p.degrees = static_cast<std::int32_t>(degrees);
    p.minutes = static_cast<std::int32_t>(minutes);
    return p;
}

int WaypointTypeOf(const NavRecord& record) {
    return static_cast<int>(static_cast<std::uint32_t>(record.field1) >> 30);
}

std::int32_t LatitudeOf(const NavRecord& record) { return record.field2 / 256; }
std::int32_t LongitudeOf(const NavRecord& record) { return record.field3 / 256; }

std::uint16_t FrequencyOf(const NavRecord& record) {
    const auto high = static_cast<std::uint32_t>(std::llabs(record.field2) % 256);
    const auto low = static_cast<std::uint32_t>(std::llabs(record.field3) % 256);
    return static_cast<std::uint16_t>(high * 256 + low);
}

NavRecord MakeNavRecord(int type, std::string_view ident, std::int32_t latitude, std::int32_t longitude,
                        std::uint16_t frequency) {
    NavRecord r;
    r.field1 = static_cast<std::int32_t>((static_cast<std::uint32_t>(type & 3) << 30) |
                                         static_cast<std::uint32_t>(EncodeIdent(ident)));
    const std::int32_t high = frequency >> 8;
    const std::int32_t low = frequency & 0xFF;
    const auto pack = [](std::int32_t angle, std::int32_t byte) {
        const std::int32_t magnitude = (angle < 0 ? -angle : angle) * 256 + byte;
        return angle < 0 ? -magnitude : magnitude;
    };
    r.field2 = pack(latitude, high);
    r.field3 = pack(longitude, low);
    return r;
}

const char* WaypointTypeText(int type) {
    switch (type) {
        case kWaypointAirport: return "APT";
        case kWaypointVor: return "VOR";
        case kWaypointNdb: return "NDB";
        default: return "INT";
    }
}

std::string FormatWaypointLine(std::int32_t r) {
    const NavRecord& rec = NavRecords(r);
    const AngleParts lat = SplitAngle(LatitudeOf(rec), false);
    const AngleParts lon = SplitAngle(LongitudeOf(rec), false);
    std::string line = WaypointTypeText(WaypointTypeOf(rec));
    line += "  ";
    line += rec.field2 < 0 ? 'S' : 'N';
    AppendPadded(line, lat.degrees, 2);
    line += "\u00B0";
    AppendPadded(line, lat.minutes, 2);
    line += "' ";
    line += rec.field3 < 0 ? 'W' : 'E';
    AppendPadded(line, lon.degrees, 3);
    line += "\u00B0";
    AppendPadded(line, lon.minutes, 2);
    line += "' ";
    return line;
}

std::string WaypointDetails(std::int32_t r, std::string_view decSep) {
    const NavRecord& rec = NavRecords(r);
    const std::uint16_t f = FrequencyOf(rec);
    std::string text;
    switch (WaypointTypeOf(rec)) {
        case kWaypointAirport: return "Airport";
        case kWaypointVor:
            text = "VOR - Frequency " + std::to_string(f / 100);
            text += decSep;
            AppendPadded(text, f % 100, 2);
            return text;
        case kWaypointNdb:
            text = "NDB - Frequency " + std::to_string(f / 10);
            text += decSep;
            text += std::to_string(f % 10);
            return text;
        default: return "Intersection";
    }
}

std::string NavDBDisplayName(std::string_view fileName, std::int32_t edition) {
    const std::size_t chars = CharCount(fileName);
    std::string base(FirstChars(fileName, chars >= 4 ? chars - 4 : 0));
    if (CharCount(base) > 10) base = std::string(FirstChars(base, 10)) + "..";
    std::string text = base + " (";
    if (edition < 0) text += '-';
    AppendPadded(text, edition < 0 ? -edition : edition, 4);
    return text + ")";
}

std::string NavDBFileName(std::string_view path) {
    const std::size_t cut = path.find_last_of("/\\");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

InputSpec ImportIdentInput() {
    InputSpec spec;
    spec.index = 0;
    spec.option = "ident";
    spec.caption = "ICAO Identifier";
    spec.maxLength = 5;
    spec.kind = kKindLettersDigits;
    spec.capitals = true;
    spec.note = "identifier";
    return spec;
}

bool IdentFromTyped(std::string_view typed, std::string& ident) {
    const InputSpec spec = ImportIdentInput();
    std::u16string box;
    for (unsigned char c : typed) {
        if (c < 32 || c >= 128) return false;
        const int code =
            FilterKeyCode(box, static_cast<int>(box.size()), 0, spec.maxLength, c, spec.kind, spec.capitals, u'.');
        if (code == 0) return false;
        box.push_back(static_cast<char16_t>(code));
    }
    ident.assign(box.begin(), box.end());
    return true;
}

void SetImportFromRecord(std::int32_t r) {
    const NavRecord& rec = NavRecords(r);
    ImportLat = LatitudeOf(rec);
    ImportLon = LongitudeOf(rec);
}

WaypointFields SetWaypointFields(bool withSeconds, std::string_view decSep) {
    WaypointFields w;
    const auto abs64 = [](std::int32_t v) { return v < 0 ? -static_cast<std::int64_t>(v) : v; };
    w.valid = abs64(ImportLat) <= kMaxLatitudeTenths && abs64(ImportLon) <= kMaxLongitudeTenths;
    // The same texts a coordinate entry group writes for a point.
    const CoordinateTexts lat = TextsFromTenths(ImportLat, withSeconds, decSep);
    const CoordinateTexts lon = TextsFromTenths(ImportLon, withSeconds, decSep);
    w.north = !lat.negative;
    w.latDeg = lat.degrees;
    w.latMin = lat.minutes;
    w.latSec = lat.seconds;
    w.east = !lon.negative;
    w.lonDeg = lon.degrees;
    w.lonMin = lon.minutes;
    w.lonSec = lon.seconds;
    return w;
}

}  // namespace tirvolo
