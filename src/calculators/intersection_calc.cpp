#include "calculators/intersection_calc.h"

#include <cmath>

#include "core/angles.h"
#include "core/geodesy.h"
#include "core/numtext.h"

namespace tirvolo {

PointInputs IntersectionPointInputs(int point) {
    const std::string n = point == 0 ? "1st" : "2nd";
    return MakePointInputs(point == 0 ? 0 : 8, true, n + " point latitude", n + " point longitude",
                           point == 0 ? "from1" : "from2");
}

InputSpec IntersectionTrackInput(int point) {
    InputSpec s;
    s.index = point == 0 ? 6 : 14;
    s.option = point == 0 ? "track1" : "track2";
    s.caption = "Track (°)";
    s.toolTip = std::string("Track from ") + (point == 0 ? "1st" : "2nd") + " point (0.0 to 360.0°)";
    s.maxLength = 5;
    s.kind = kKindDecimal;
    s.real = true;
    s.min = 0;
    s.max = 360;
    s.note = "degrees";
    return s;
}

InputSpec IntersectionVariationInput(int point) {
    InputSpec s;
    s.index = point == 0 ? 7 : 15;
    s.option = point == 0 ? "variation1" : "variation2";
    s.caption = "MV";
    s.toolTip = std::string("Magnetic variation at ") + (point == 0 ? "1st" : "2nd") +
                " point (° ; E is positive) - Leave blank for automatic calculation";
    s.maxLength = 5;
    s.kind = kKindSignedDecimal;
    s.mayBeEmpty = true;
    s.real = true;
    s.min = -179;
    s.max = 179;
    s.note = "degrees, east positive";
    return s;
}

void RadialIntersection(double lat1d, double lon1d, double track1, double lat2d, double lon2d,
                        double track2, double& lat, double& lon) {
    lat = UNDEFINED_VALUE;
    lon = UNDEFINED_VALUE;
    const double twoPi = 2 * PI_VALUE;
    const double lat1 = lat1d * DEG_TO_RAD, lat2 = lat2d * DEG_TO_RAD;
    const double lon1 = -lon1d * DEG_TO_RAD, lon2 = -lon2d * DEG_TO_RAD;  // west positive
    const double c13 = track1 * DEG_TO_RAD, c23 = track2 * DEG_TO_RAD;
    if (lat1 == lat2 && lon1 == lon2) return;

    const double s1 = std::sin((lat1 - lat2) / 2), s2 = std::sin((lon1 - lon2) / 2);
    const double d12 = 2 * ArcSin(std::sqrt(s1 * s1 + std::cos(lat1) * std::cos(lat2) * s2 * s2));
    const double a = ArcCos((std::sin(lat2) - std::sin(lat1) * std::cos(d12)) /
                            (std::sin(d12) * std::cos(lat1)));
    const double b = ArcCos((std::sin(lat1) - std::sin(lat2) * std::cos(d12)) /
                            (std::sin(d12) * std::cos(lat2)));
    if (!std::isfinite(d12) || !std::isfinite(a) || !std::isfinite(b) || std::sin(d12) == 0) return;
    double c12, c21;
    if (std::sin(lon2 - lon1) < 0) {
        c12 = a;
        c21 = twoPi - b;
    } else {
        c12 = twoPi - a;
        c21 = b;
    }
    double alpha1 = Modulo(c13 - c12 + PI_VALUE, twoPi) - PI_VALUE;
    double alpha2 = Modulo(c21 - c23 + PI_VALUE, twoPi) - PI_VALUE;
    const double sin1 = std::sin(alpha1), sin2 = std::sin(alpha2);
    if (std::fabs(sin1) < kSameCircleSine && std::fabs(sin2) < kSameCircleSine) return;
    if (sin1 * sin2 < 0) return;  // diverging: the crossing lies behind a point
    // One radial runs along the great circle through both points: the
    // crossing is the other point when the radial heads for it (the general
    // formula below divides nearly 0 by nearly 0 there), none ahead of both
    // when it heads away.
    if (std::fabs(sin1) < kSameCircleSine) {
        if (std::cos(alpha1) > 0) {
            lat = lat2d;
            lon = lon2d;
        }
        return;
    }
    if (std::fabs(sin2) < kSameCircleSine) {
        if (std::cos(alpha2) > 0) {
            lat = lat1d;
            lon = lon1d;
        }
        return;
    }
    alpha1 = std::fabs(alpha1);
    alpha2 = std::fabs(alpha2);
    const double alpha3 =
        ArcCos(-std::cos(alpha1) * std::cos(alpha2) + std::sin(alpha1) * std::sin(alpha2) * std::cos(d12));
    const double d13 = Atan2(std::sin(d12) * std::sin(alpha1) * std::sin(alpha2),
                             std::cos(alpha2) + std::cos(alpha1) * std::cos(alpha3));
    const double lat3 = ArcSin(std::sin(lat1) * std::cos(d13) + std::cos(lat1) * std::sin(d13) * std::cos(c13));
    if (!std::isfinite(lat3)) return;
    lat = lat3 * RAD_TO_DEG;
    if (std::fabs(std::fabs(lat) - 90) < 1.38E-06) return;  // a pole: no longitude
    const double dlon = Atan2(std::sin(c13) * std::sin(d13) * std::cos(lat1),
                              std::cos(d13) - std::sin(lat1) * std::sin(lat3));
    double lon3 = (-(Modulo(lon1 - dlon + PI_VALUE, twoPi)) - PI_VALUE) * RAD_TO_DEG;
    if (lon3 > 180)
        lon3 -= 360;
    else if (lon3 <= -180)
        lon3 += 360;
    if (!std::isfinite(lon3)) return;
    lon = lon3;
}

IntersectionOutput CalculateIntersection(const IntersectionInput& in) {
    IntersectionOutput out;
    std::array<double, 2> lat{}, lon{}, track{};
    for (int p = 0; p < 2; ++p) {
        const PointInputs boxes = IntersectionPointInputs(p);
        if (!CoordinateTextsAcceptable(boxes.lat, in.lat[p], in.decSep) ||
            !CoordinateTextsAcceptable(boxes.lon, in.lon[p], in.decSep) ||
            !InputAccepts(IntersectionTrackInput(p), in.trackText[p], in.decSep) ||
            (in.magnetic && !InputAccepts(IntersectionVariationInput(p), in.variationText[p], in.decSep)))
            return out;
        if (!DegreesFromTexts(in.lat[p], in.decSep, lat[p]) ||
            !DegreesFromTexts(in.lon[p], in.decSep, lon[p]) ||
            !ParseRealText(in.trackText[p], in.decSep, track[p]))
            return out;
        if (track[p] == 360) track[p] = 0;
    }
    if (in.magnetic) {
        for (int p = 0; p < 2; ++p) {
            std::string text = in.variationText[p];
            if (text.empty()) {
                out.variation[p] = AutomaticMagVar(lat[p], lon[p], {in.mvYear, 1, 1}, in.mvModel);
                out.variationComputed[p] = true;
                text = FormatMask(out.variation[p], "0.0", in.decSep);
            }
            double mv = 0;
            if (!ParseRealText(text, in.decSep, mv)) return out;
            track[p] = Norm360(track[p] + mv);
        }
    }
    double lat3 = 0, lon3 = 0;
    RadialIntersection(lat[0], lon[0], track[0], lat[1], lon[1], track[1], lat3, lon3);
    out.dataR[0] = lat3 == UNDEFINED_VALUE ? "Not calculable" : FormatLatLong(lat3, false, in.decSep);
    out.dataR[1] = lon3 == UNDEFINED_VALUE ? "Not calculable" : FormatLatLong(lon3, true, in.decSep);
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
