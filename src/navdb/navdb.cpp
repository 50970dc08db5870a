#include "navdb/navdb.h"

#include "core/coordinate_inputs.h"
#include "navdb/navdb_fd.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tirvolo {

std::int32_t NavDBCount = 0;
std::int32_t NavDBEdition = 0;
std::array<std::int32_t, kNavIndexEntries + 1> NavIndex{};
NavRecordTable NavRecords;
bool NavDBSorted = false;

std::int32_t ImportRecord = 0;
std::int32_t ImportLat = 0;
std::int32_t ImportLon = 0;

namespace {

// Opens for reading without waiting: a FIFO with no writer would otherwise
// block the open (the descriptor is then refused as not a regular file).
int OpenForReading(const std::string& path) { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK); }

// Reads exactly size bytes; false on an error or an early end.
bool ReadExactly(int fd, void* to, std::size_t size) {
    auto* p = static_cast<unsigned char*>(to);
    while (size > 0) {
        const ssize_t got = ::read(fd, p, size);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// Whether the descriptor is at the end of its file.
bool AtEnd(int fd) {
    unsigned char extra = 0;
    for (;;) {
        const ssize_t got = ::read(fd, &extra, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 0;
    }
}

[[maybe_unused]] std::int32_t FromLittleEndian(std::int32_t v) {
    if constexpr (std::endian::native == std::endian::little) {
        return v;
    } else {
        const auto u = static_cast<std::uint32_t>(v);
        return static_cast<std::int32_t>((u >> 24) | ((u >> 8) & 0xFF00u) | ((u << 8) & 0xFF0000u) | (u << 24));
    }
}

void ToHostOrder(NavRecord* records, std::size_t count) {
    if constexpr (std::endian::native != std::endian::little) {
        for (std::size_t i = 0; i < count; ++i) {
            NavRecord& r = records[i];
            r.field1 = FromLittleEndian(r.field1);
            r.field2 = FromLittleEndian(r.field2);
            r.field3 = FromLittleEndian(r.field3);
        }
    } else {
        (void)records;
        (void)count;
    }
}

// What stands at a path that is not a regular file, for messages; nullptr
// for a regular file.
const char* NotRegularFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "it is a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "it is a FIFO (named pipe), not a regular file";
    if (S_ISSOCK(st.st_mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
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
    NavDBSorted = header.sorted;
}

// Checks and installs the header of the file image now in NavRecords.
bool AcceptLoaded(std::uint64_t bytes) {
    NavHeader header;
    if (!ParseNavHeader(NavRecords.Data(), bytes, header)) return false;
    Install(header);
    return true;
}

// Opens a database file for a load: a regular file whose length is that of a
// database. Returns the descriptor (or -1) and the length.
int OpenDatabase(const std::string& path, std::uint64_t& bytes) {
    const int fd = OpenForReading(path);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || CountFromLength(static_cast<std::uint64_t>(st.st_size)) < 1) {
        ::close(fd);
        return -1;
    }
    bytes = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

// Reads the whole open file into NavRecords.
bool ReadOpenDatabase(int fd, std::uint64_t bytes) {
    if (bytes > SIZE_MAX) return false;
    NavRecord* to = NavRecords.Allocate(static_cast<std::size_t>(bytes / kNavRecordBytes));
    if (!to || !ReadExactly(fd, to, static_cast<std::size_t>(bytes)) || !AtEnd(fd)) return false;
    ToHostOrder(to, static_cast<std::size_t>(bytes / kNavRecordBytes));
    return AcceptLoaded(bytes);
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
    h.sorted = NavEditionFieldSorted(first13[0].field3);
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

std::int32_t NavEditionField(std::int32_t edition, bool sorted) {
    if (!sorted) return edition;
    const std::int32_t shown = edition % 65536;  // what every reader shows, sign included
    return edition < 0 ? shown - kNavSortedMark * 65536 : shown + kNavSortedMark * 65536;
}

bool NavEditionFieldSorted(std::int32_t field3) {
    const std::int32_t above = field3 / 65536;
    return above == kNavSortedMark || above == -kNavSortedMark;
}

void NavRecordTable::Release() {
    if (map_) ::munmap(map_, bytes_);
    std::free(heap_);
    records_ = nullptr;
    heap_ = nullptr;
    map_ = nullptr;
    total_ = 0;
    bytes_ = 0;
}

NavRecord* NavRecordTable::Allocate(std::size_t records) {
    Release();
    if (records > SIZE_MAX / sizeof(NavRecord)) return nullptr;
    // malloc, not a vector: the buffer is about to be overwritten by the
    // file, so clearing it first would only cost a pass over the memory.
    heap_ = static_cast<NavRecord*>(std::malloc(records * sizeof(NavRecord)));
    if (!heap_) return nullptr;
    records_ = heap_;
    total_ = records;
    bytes_ = records * sizeof(NavRecord);
    return heap_;
}

void NavRecordTable::AdoptMapping(void* map, std::size_t bytes) {
    Release();
    map_ = map;
    records_ = static_cast<const NavRecord*>(map);
    total_ = bytes / sizeof(NavRecord);
    bytes_ = bytes;
}

bool CheckNavDBFile(const std::string& path, std::string* problem) {
    const auto fail = [problem](const char* why) {
        if (problem) *problem = why;
        return false;
    };
    if (path.empty()) return fail("no file named");
    if (!HasNavDBExtension(path)) return fail("the file name does not end in .dat");
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return fail(errno == ENOENT || errno == ENOTDIR ? "no such file" : "the file cannot be examined");
    if (const char* what = NotRegularFile(st)) return fail(what);
    const Fd fd(OpenForReading(path));
    if (fd.get() < 0) return fail("the file cannot be opened");
    // The file may have been replaced since the stat: its own length counts.
    if (::fstat(fd.get(), &st) != 0) return fail("the file cannot be examined");
    if (const char* what = NotRegularFile(st)) return fail(what);
    const auto length = static_cast<std::uint64_t>(st.st_size);
    if (CountFromLength(length) < 1) return fail("the length is not 12 x (13 + N) bytes with N at least 1");
    std::array<NavRecord, kNavHeaderRecords> first{};
    if (!ReadExactly(fd.get(), first.data(), sizeof first)) return fail("the file cannot be read");
    ToHostOrder(first.data(), first.size());
    NavHeader header;
    if (!ParseNavHeader(first.data(), length, header))
        return fail("the header or the index is not that of a waypoint database");
    NavDBCount = header.count;
    NavDBEdition = header.edition;
    if (problem) problem->clear();
    return true;
}

bool LoadNavDBFile(const std::string& path) {
    ReleaseNavDB();
    std::uint64_t bytes = 0;
    const Fd fd(OpenDatabase(path, bytes));
    if (fd.get() < 0 || !ReadOpenDatabase(fd.get(), bytes)) {
        ReleaseNavDB();
        return false;
    }
    return true;
}

bool MapNavDBFile(const std::string& path) {
    ReleaseNavDB();
    std::uint64_t bytes = 0;
    const Fd fd(OpenDatabase(path, bytes));
    if (fd.get() < 0) return false;
    bool ok = false;
    void* map = MAP_FAILED;
    // The records are used as they lie in the file only where the host's byte
    // order is the file's.
    if (std::endian::native == std::endian::little && bytes <= SIZE_MAX)
        map = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_READ, MAP_PRIVATE, fd.get(), 0);
    if (map != MAP_FAILED) {
        NavRecords.AdoptMapping(map, static_cast<std::size_t>(bytes));
        ok = AcceptLoaded(bytes);
    } else {
        ok = ReadOpenDatabase(fd.get(), bytes);
    }
    if (!ok) ReleaseNavDB();
    return ok;
}

bool LoadNavDBBytes(const unsigned char* bytes, std::size_t size) {
    ReleaseNavDB();
    if (CountFromLength(size) < 1) return false;
    NavRecord* to = NavRecords.Allocate(size / kNavRecordBytes);
    if (!to) return false;
    std::memcpy(to, bytes, size);
    ToHostOrder(to, size / kNavRecordBytes);
    if (!AcceptLoaded(size)) {
        ReleaseNavDB();
        return false;
    }
    return true;
}

void ReleaseNavDB() {
    NavRecords.Release();
    NavDBCount = 0;
    NavDBSorted = false;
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

namespace {

// Where a search for the key starts (0 when it cannot be in the file) and
// the last record it may look at.
std::int32_t SearchStart(std::int32_t key, std::int32_t& count) {
    const std::int32_t c = key >> 24;
    if (c < 1 || c > kNavIndexEntries) return 0;
    count = NavRecords.Count() < NavDBCount ? NavRecords.Count() : NavDBCount;
    const std::int32_t start = NavIndex[c];
    return start < 1 || start > count ? 0 : start;
}

std::int32_t KeyOf(const NavRecord& r) { return r.field1 & kIdentKeyMask; }

}  // namespace

IdentRange FindIdentByScan(std::string_view ident) {
    IdentRange range;
    const std::int32_t key = EncodeIdent(ident);
    std::int32_t count = 0;
    const std::int32_t start = SearchStart(key, count);
    if (start == 0) return range;
    for (std::int32_t r = start; r <= count; ++r) {
        const std::int32_t k = KeyOf(NavRecords(r));
        if (k == key) {
            if (range.first == 0) range.first = r;
            range.last = r;
        } else if (k > key) {
            break;
        }
    }
    return range;
}

IdentRange FindIdentByBisection(std::string_view ident) {
    IdentRange range;
    const std::int32_t key = EncodeIdent(ident);
    std::int32_t count = 0;
    const std::int32_t start = SearchStart(key, count);
    if (start == 0) return range;
    // Records start..count in ascending key order: the scan's answer is the
    // run of records with the key at the first one not smaller.
    const NavRecord* from = &NavRecords(start);
    const NavRecord* to = from + (count - start + 1);
    const NavRecord* lo =
        std::partition_point(from, to, [key](const NavRecord& r) { return KeyOf(r) < key; });
    if (lo == to || KeyOf(*lo) != key) return range;
    const NavRecord* hi = std::partition_point(lo, to, [key](const NavRecord& r) { return KeyOf(r) == key; });
    range.first = start + static_cast<std::int32_t>(lo - from);
    range.last = start + static_cast<std::int32_t>(hi - from) - 1;
    return range;
}

IdentRange FindIdent(std::string_view ident) {
    return NavDBSorted ? FindIdentByBisection(ident) : FindIdentByScan(ident);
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
