#include "pictures/coastline.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace tirvolo::pictures {

extern const char kCoastlineText[];

std::vector<LandRing> ParseLandRings(const char* text) {
    std::vector<LandRing> rings;
    const char* p = text;
    while (*p) {
        const char* end = p;
        while (*end && *end != '\n') ++end;
        if (*p != '#') {
            LandRing ring;
            std::vector<long> values;
            const char* q = p;
            bool ok = true;
            while (q < end) {
                while (q < end && *q == ' ') ++q;
                if (q >= end) break;
                char* stop = nullptr;
                errno = 0;
                const long v = std::strtol(q, &stop, 10);
                if (stop == q || stop > end || errno != 0 || v < -7200 || v > 7200) {
                    ok = false;
                    break;
                }
                values.push_back(v);
                q = stop;
            }
            if (ok && values.size() >= 6 && values.size() % 2 == 0) {
                for (size_t i = 0; i < values.size(); i += 2)
                    ring.points.push_back({static_cast<float>(values[i] / 10.0), static_cast<float>(values[i + 1] / 10.0)});
                ring.minLon = ring.maxLon = ring.points[0][0];
                ring.minLat = ring.maxLat = ring.points[0][1];
                for (const auto& pt : ring.points) {
                    ring.minLon = std::min(ring.minLon, pt[0]);
                    ring.maxLon = std::max(ring.maxLon, pt[0]);
                    ring.minLat = std::min(ring.minLat, pt[1]);
                    ring.maxLat = std::max(ring.maxLat, pt[1]);
                }
                // Twice the signed area in the lon/lat plane: the land's rings
                // run clockwise there (negative), holes counterclockwise.
                double area = 0;
                for (size_t i = 0; i < ring.points.size(); ++i) {
                    const auto& a = ring.points[i];
                    const auto& b = ring.points[(i + 1) % ring.points.size()];
                    area += static_cast<double>(a[0]) * b[1] - static_cast<double>(b[0]) * a[1];
                }
                ring.hole = area > 0;
                rings.push_back(std::move(ring));
            }
        }
        p = *end ? end + 1 : end;
    }
    return rings;
}

const std::vector<LandRing>& LandRings() {
    static const std::vector<LandRing> rings = ParseLandRings(kCoastlineText);
    return rings;
}

}  // namespace tirvolo::pictures
