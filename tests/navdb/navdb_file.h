// Waypoint database files written byte by byte for the tests, independently
// of the program's own builder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace tirvolo::testing {

struct RawRecord {
    std::int32_t f1, f2, f3;
};

inline void PutLE(std::vector<unsigned char>& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<unsigned char>(u >> (8 * b)));
}

// Header (magic, count, edition), 36 index entries, then the records.
inline std::vector<unsigned char> Image(std::int32_t magic, std::int32_t count, std::int32_t edition,
                                        const std::vector<std::int32_t>& index36,
                                        const std::vector<RawRecord>& records) {
    std::vector<unsigned char> out;
    PutLE(out, magic);
    PutLE(out, count);
    PutLE(out, edition);
    for (int i = 0; i < 36; ++i) PutLE(out, i < static_cast<int>(index36.size()) ? index36[i] : 0);
    for (const RawRecord& r : records) {
        PutLE(out, r.f1);
        PutLE(out, r.f2);
        PutLE(out, r.f3);
    }
    return out;
}

// Index entries by identifier character: {'L', 1} sets the entry of "L".
inline std::vector<std::int32_t> Index(std::initializer_list<std::pair<char, std::int32_t>> entries) {
    std::vector<std::int32_t> index(36, 0);
    for (auto [c, r] : entries) {
        const int code = c >= 'A' ? c - 'A' + 11 : c - '0' + 1;
        index[code - 1] = r;
    }
    return index;
}

// A temporary folder removed with the object.
class TempFolder {
public:
    TempFolder() {
        char name[] = "/tmp/tirvolo-navdb-XXXXXX";
        path_ = mkdtemp(name) ? name : "/tmp";
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        const std::string p = File(name);
        std::FILE* f = std::fopen(p.c_str(), "wb");
        if (f) {
            if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return p;
    }
    std::string WriteText(const std::string& name, const std::string& text) const {
        return Write(name, std::vector<unsigned char>(text.begin(), text.end()));
    }

private:
    std::string path_;
};

}  // namespace tirvolo::testing
