// Fuzz target: the waypoint database header check, load and search on
// arbitrary bytes. Every identifier of the search list is looked up and every
// found record formatted, so a bad index or count shows as a read outside the
// records (AddressSanitizer) rather than passing silently.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "navdb/navdb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tirvolo;
    if (size >= static_cast<std::size_t>(kNavRecordBytes * kNavHeaderRecords)) {
        // The check on the header and index alone, as at startup.
        NavHeader header;
        std::vector<NavRecord> first(kNavHeaderRecords);
        std::memcpy(first.data(), data, first.size() * sizeof(NavRecord));
        ParseNavHeader(first.data(), size, header);
    }
    if (!LoadNavDBBytes(data, size)) return 0;
    // Identifiers made of the file's own keys and a few fixed ones.
    static const char* const fixed[] = {"A", "LFPG", "KJFK", "ZZZZZ", "0", "9Z"};
    for (const char* id : fixed) {
        const IdentRange r = FindIdent(id);
        for (std::int32_t i = r.first; i != 0 && i <= r.last; ++i) {
            (void)FormatWaypointLine(i);
            (void)WaypointDetails(i, ",");
            SetImportFromRecord(i);
            (void)SetWaypointFields(true, ".");
        }
    }
    const std::int32_t n = NavDBCount;
    for (std::int32_t r = 1; r <= n && r <= 64; ++r) {
        const std::int32_t key = NavRecords(r).field1 & kIdentKeyMask;
        std::string id;
        for (int shift = 24; shift >= 0; shift -= 6) {
            const int code = (key >> shift) & 63;
            id += code == 0    ? ' '
                  : code <= 10 ? static_cast<char>('0' + code - 1)
                  : code <= 36 ? static_cast<char>('A' + code - 11)
                               : '?';
        }
        const IdentRange found = FindIdent(id);
        for (std::int32_t i = found.first; i != 0 && i <= found.last; ++i) (void)FormatWaypointLine(i);
        (void)WaypointDetails(r, ".");
    }
    ReleaseNavDB();
    return 0;
}
