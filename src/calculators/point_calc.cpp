#include "calculators/point_calc.h"

#include <cmath>

#include "core/angles.h"
#include "core/geodesy.h"
#include "core/numtext.h"

namespace tirvolo {

PointInputs PointOriginInputs() {
    return MakePointInputs(0, true, "Origin latitude", "Origin longitude", "from");
}

InputSpec PointTrackInput() {
    InputSpec s;
    s.index = 6;
    s.option = "track";
    s.caption = "Track (°)";
    s.toolTip = "Track from origin (0.0 to 360.0°)";
    s.maxLength = 5;
    s.kind = kKindDecimal;
    s.real = true;
    s.min = 0;
    s.max = 360;
    s.note = "degrees";
    return s;
}

InputSpec PointVariationInput() {
    InputSpec s;
    s.index = 7;
    s.option = "variation";
    s.caption = "Magnetic variation (°)";
    s.toolTip = "Magnetic variation (° ; E is positive) - Leave blank for automatic calculation";
    s.maxLength = 5;
    s.kind = kKindSignedDecimal;
    s.mayBeEmpty = true;
    s.real = true;
    s.min = -179;
    s.max = 179;
    s.note = "degrees, east positive";
    return s;
}

InputSpec PointDistanceInput(int unit) {
    InputSpec s;
    s.index = 8;
    s.option = "distance";
    s.caption = PointDistanceCaption(unit);
    s.maxLength = 5;
    s.min = 0;
    switch (unit) {
        case 1:
            s.toolTip = "Distance from origin (up to 10000 km)";
            s.kind = kKindDecimal;
            s.real = true;
            s.max = 10000;
            s.note = "km";
            break;
        case 2:
            s.toolTip = "Distance from origin (up to 10000 m)";
            s.max = 10000;
            s.note = "m";
            break;
        case 3:
            s.toolTip = "Distance from origin (up to 10000 ft)";
            s.max = 10000;
            s.note = "ft";
            break;
        default:
            s.toolTip = "Distance from origin (up to 5400 NM)";
            s.kind = kKindDecimal;
            s.real = true;
            s.max = 5400;
            s.note = "NM";
            break;
    }
    return s;
}

std::string PointDistanceCaption(int unit) {
    const char* const names[4] = {"NM", "km", "m", "Ft"};
    return std::string("Distance (") + names[unit >= 0 && unit < 4 ? unit : 0] + ")";
}

PointOutput CalculatePoint(const PointInput& in) {
    PointOutput out;
    const PointInputs origin = PointOriginInputs();
    const InputSpec trackSpec = PointTrackInput(), distSpec = PointDistanceInput(in.unit),
                    mvSpec = PointVariationInput();
    if (!CoordinateTextsAcceptable(origin.lat, in.lat, in.decSep) ||
        !CoordinateTextsAcceptable(origin.lon, in.lon, in.decSep) ||
        !InputAccepts(trackSpec, in.trackText, in.decSep) ||
        !InputAccepts(distSpec, in.distanceText, in.decSep) ||
        (in.magnetic && !InputAccepts(mvSpec, in.variationText, in.decSep)))
        return out;
    double lat1 = 0, lon1 = 0, track = 0, dist = 0;
    if (!DegreesFromTexts(in.lat, in.decSep, lat1) || !DegreesFromTexts(in.lon, in.decSep, lon1) ||
        !ParseRealText(in.trackText, in.decSep, track) ||
        !ParseRealText(in.distanceText, in.decSep, dist))
        return out;
    if (track == 360) track = 0;

    double lat2 = lat1, lon2 = lon1;
    if (dist != 0) {
        switch (in.unit) {
            case 1: dist /= 1.852; break;
            case 2: dist /= 1852; break;
            case 3: dist *= 0.00016457883369330455; break;
            default: break;
        }
        if (in.magnetic) {
            std::string mvText = in.variationText;
            if (mvText.empty()) {
                out.variation = AutomaticMagVar(lat1, lon1, {in.mvYear, 1, 1}, in.mvModel);
                out.variationComputed = true;
                mvText = FormatMask(out.variation, "0.0", in.decSep);
            }
            double mv = 0;
            if (!ParseRealText(mvText, in.decSep, mv)) return out;
            out.variationText = mvText;
            track = Norm360(track + mv);  // magnetic to true, east positive
        }
        if (in.spheroid)
            GetSpheroidPoint(lat1, lon1, track, dist, lat2, lon2);
        else
            GetGCPoint(lat1, lon1, track, dist, lat2, lon2);
    }
    // No valid input leads outside the numbers; never show one that is not.
    out.dataR[0] = std::isfinite(lat2) ? FormatLatLong(lat2, false, in.decSep) : "Not calculable";
    out.dataR[1] = std::isfinite(lon2) ? FormatLatLong(lon2, true, in.decSep) : "Not calculable";
    if (std::isfinite(lat2) && std::isfinite(lon2)) {
        pictures::RoutePicture picture;
        picture.from = {lat1, lon1};
        picture.to = {lat2, lon2};
        if (dist > 0)
            picture.paths.push_back({in.spheroid ? pictures::RoutePath::kSpheroid : pictures::RoutePath::kGreatCircle,
                                     track, dist, in.spheroid ? "Spheroid (WGS 84)" : "Great circle"});
        out.picture = picture;
    }
    out.calculated = true;
    return out;
}

}  // namespace tirvolo
