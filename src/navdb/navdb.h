// The waypoint database file: fixed 12-byte records of three 32-bit signed
// little-endian integers. Record 1 is the header (magic, waypoint count N,
// edition), records 2 to 13 the 36-entry first-character index, and records 14
// to 13 + N the waypoints, sorted by identifier key:
//   field 1: type in bits 31-30, identifier key in bits 29-0;
//   field 2: sign x (|latitude| x 256 + frequency high byte);
//   field 3: sign x (|longitude| x 256 + frequency low byte);
// angles in tenths of an arc-second (36000 per degree), negative south / west.
//
// Plain C++: the file routines, the shared tables they fill and the search.
// The program-wide state that names the active file (DBPath, DBState, DBName)
// lives with the application shell (navdb/database.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/inputspec.h"

namespace tirvolo {

inline constexpr std::int32_t kNavDBMagic = 0x19070549;
inline constexpr int kNavRecordBytes = 12;
inline constexpr int kNavHeaderRecords = 13;  // header and index
inline constexpr int kNavIndexEntries = 36;
inline constexpr std::int32_t kTenthsPerDegree = 36000;
inline constexpr std::int32_t kMaxLatitudeTenths = 90 * kTenthsPerDegree;
inline constexpr std::int32_t kMaxLongitudeTenths = 180 * kTenthsPerDegree;
inline constexpr std::int32_t kIdentKeyMask = 0x3FFFFFFF;

enum WaypointType : int { kWaypointAirport = 0, kWaypointVor = 1, kWaypointNdb = 2, kWaypointIntersection = 3 };

struct NavRecord {
    std::int32_t field1 = 0;
    std::int32_t field2 = 0;
    std::int32_t field3 = 0;
};
static_assert(sizeof(NavRecord) == kNavRecordBytes);

// Header field 3 holds the edition; readers use only its value modulo 65536.
// The builder puts kNavSortedMark into the part above (field 3 / 65536 is
// kNavSortedMark, or -kNavSortedMark for a negative edition) to say that every
// waypoint record is in ascending key order, so a search may bisect. The
// edition shown stays the same, and a reader that does not know the mark
// scans as always. Files from elsewhere carry their own number there and are
// scanned.
inline constexpr std::int32_t kNavSortedMark = 0x5EC7;
// Header field 3 for an edition, with the mark when sorted.
std::int32_t NavEditionField(std::int32_t edition, bool sorted);
// Whether header field 3 carries the mark.
bool NavEditionFieldSorted(std::int32_t field3);

// The waypoint records of the loaded file, numbered 1 to NavDBCount. The whole
// file is kept as it is on disk (header and index included), either read into
// a buffer that is not cleared first, or mapped: 12 bytes per waypoint and
// nothing copied.
class NavRecordTable {
public:
    NavRecordTable() = default;
    NavRecordTable(const NavRecordTable&) = delete;
    NavRecordTable& operator=(const NavRecordTable&) = delete;
    ~NavRecordTable() { Release(); }

    const NavRecord& operator()(std::int32_t r) const { return records_[kNavHeaderRecords - 1 + r]; }
    std::int32_t Count() const {
        return total_ == 0 ? 0 : static_cast<std::int32_t>(total_ - kNavHeaderRecords);
    }
    void Release();
    std::size_t MemoryBytes() const { return bytes_; }
    bool Mapped() const { return map_ != nullptr; }

    // For the loader: room for a whole file of this many records, not
    // cleared (nullptr when there is not enough memory).
    NavRecord* Allocate(std::size_t records);
    // For the loader: a read-only mapping of a whole file, released with munmap.
    void AdoptMapping(void* map, std::size_t bytes);
    // The file's records, header first.
    const NavRecord* Data() const { return records_; }

private:
    const NavRecord* records_ = nullptr;
    std::size_t total_ = 0;  // records, header and index included
    std::size_t bytes_ = 0;
    NavRecord* heap_ = nullptr;
    void* map_ = nullptr;
};

// Shared tables, filled by CheckNavDBFile (count, edition) and LoadNavDBFile
// (all of them).
extern std::int32_t NavDBCount;
extern std::int32_t NavDBEdition;                                // header field 3 modulo 65536
extern std::array<std::int32_t, kNavIndexEntries + 1> NavIndex;  // NavIndex[1..36]; [0] unused
extern NavRecordTable NavRecords;
// Whether the loaded file's header carries kNavSortedMark (FindIdent bisects).
extern bool NavDBSorted;

// The header and index of a file, and whether they describe a usable
// database for a file of fileBytes bytes: the length is 12 x (13 + N) with
// N >= 1, field 1 is the magic, field 2 is N, and every index entry is 0 or a
// record number 1..N, the entries in use rising with the character code (the
// records are sorted by key, so the first record of a later character comes
// after the first of an earlier one).
struct NavHeader {
    std::int32_t count = 0;
    std::int32_t edition = 0;  // field 3 modulo 65536, sign of field 3
    std::array<std::int32_t, kNavIndexEntries + 1> index{};
    bool sorted = false;  // field 3 carries kNavSortedMark
};
bool ParseNavHeader(const NavRecord* first13, std::uint64_t fileBytes, NavHeader& header);

// Whether the name ends in ".dat", in any case.
bool HasNavDBExtension(std::string_view path);

// The startup check: the file exists, is named *.dat, has a consistent length,
// header and index. Sets NavDBCount and NavDBEdition and returns true when the
// file is usable; otherwise problem (when given) says what is wrong.
bool CheckNavDBFile(const std::string& path, std::string* problem = nullptr);

// Reads the whole file with one read into NavRecords and the index into
// NavIndex, checking header and index again (the file may have changed since
// the check). On any failure the tables are released and false is returned.
// A file that is not a regular one (a FIFO, a device) is refused without
// waiting on it.
bool LoadNavDBFile(const std::string& path);

// The same, with the file mapped instead of read: only the pages a search
// touches are read from disk, so a lookup costs the same whatever the size of
// the file. For short-lived readers (the command line): a file cut short by
// another program while it is mapped stops the process (SIGBUS), so the
// program, which keeps its database for the whole session, reads it instead.
// Falls back to reading where mapping is not possible.
bool MapNavDBFile(const std::string& path);

// The same load from bytes already in memory (a whole file image).
bool LoadNavDBBytes(const unsigned char* bytes, std::size_t size);

// Empties the tables (no database loaded).
void ReleaseNavDB();

// Identifier codes: space 0, "0".."9" 1..10, "A".."Z" 11..36, anything else 0.
int IdentCharCode(char c);
// The 30-bit key of an identifier of up to five characters (padded with
// spaces on the right); characters after the fifth are ignored.
std::int32_t EncodeIdent(std::string_view ident);

struct IdentRange {
    std::int32_t first = 0;  // 0 when not found
    std::int32_t last = 0;
};
// The records holding the identifier's key in the loaded tables: a bisection
// when the file says its records are sorted (NavDBSorted), otherwise a scan
// from the first record of its first character up to the first larger key.
IdentRange FindIdent(std::string_view ident);
// The two searches themselves, whatever the file says.
IdentRange FindIdentByScan(std::string_view ident);
IdentRange FindIdentByBisection(std::string_view ident);

struct AngleParts {
    std::int32_t degrees = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;  // with seconds only
    std::int32_t tenths = 0;   // with seconds only
};
// Degrees, minutes (and seconds and tenths) of |v| tenths of an arc-second.
// Without seconds the minutes are rounded, 30 seconds and more going to the
// next minute and carrying into the degrees.
AngleParts SplitAngle(std::int32_t v, bool withSeconds);

// Field decoding.
int WaypointTypeOf(const NavRecord& record);
std::int32_t LatitudeOf(const NavRecord& record);   // field 2 / 256, toward zero
std::int32_t LongitudeOf(const NavRecord& record);  // field 3 / 256, toward zero
std::uint16_t FrequencyOf(const NavRecord& record);
// Packs a waypoint: the inverse of the decoding above.
NavRecord MakeNavRecord(int type, std::string_view ident, std::int32_t latitude, std::int32_t longitude,
                        std::uint16_t frequency);

// "APT", "VOR", "NDB", "INT".
const char* WaypointTypeText(int type);

// One line of the search list for record r of the loaded tables:
// "APT  N48°43' E002°23' " (UTF-8).
std::string FormatWaypointLine(std::int32_t r);
// The details of record r: "Airport", "VOR - Frequency 113.90",
// "NDB - Frequency 375.0", "Intersection".
std::string WaypointDetails(std::int32_t r, std::string_view decSep);

// The short name of a database: the file name without its four-character
// extension, cut to ten characters and "..", then the edition with four digits
// in brackets: "europe_200.. (0805)", "abc (0007)", "abc (-0007)".
std::string NavDBDisplayName(std::string_view fileName, std::int32_t edition);
// The file name part of a path (after the last "/" or "\").
std::string NavDBFileName(std::string_view path);

// The search window's identifier box: kind 5 (letters and digits), capitals,
// at most five characters.
InputSpec ImportIdentInput();
// The text the identifier box holds after these keys are typed into it from
// empty: small letters become capitals; false when the box refuses a key.
bool IdentFromTyped(std::string_view typed, std::string& ident);

// The waypoint chosen in the search window, and its coordinates.
extern std::int32_t ImportRecord;
extern std::int32_t ImportLat;
extern std::int32_t ImportLon;
// ImportLat and ImportLon from record r of the loaded tables.
void SetImportFromRecord(std::int32_t r);

// The texts an import writes into a window's coordinate boxes, from ImportLat
// and ImportLon.
struct WaypointFields {
    bool valid = false;  // false for a latitude beyond 90° or a longitude beyond 180°
    bool north = true;
    std::string latDeg, latMin, latSec;  // latSec only with seconds
    bool east = true;
    std::string lonDeg, lonMin, lonSec;
};
WaypointFields SetWaypointFields(bool withSeconds, std::string_view decSep);

}  // namespace tirvolo
