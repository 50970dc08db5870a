// "Point from track-distance": everything the window shows, as plain
// functions of what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/coordinate_inputs.h"
#include "pictures/route_picture.h"

namespace tirvolo {

// The origin boxes InBox(0..5), command-line option "from".
PointInputs PointOriginInputs();
// InBox(6), the track from the origin, 0 to 360.
InputSpec PointTrackInput();
// InBox(7), the magnetic variation, -179 to 179, may be empty.
InputSpec PointVariationInput();
// InBox(8), the distance in a unit (0 NM, 1 km, 2 m, 3 ft): a decimal up to
// 5400 NM or 10000 km, or whole metres or feet up to 10000.
InputSpec PointDistanceInput(int unit);
// lbldata(1) for a unit: "Distance (NM)", "Distance (km)", ...
std::string PointDistanceCaption(int unit);

struct PointInput {
    CoordinateTexts lat, lon;      // origin, as typed
    std::string trackText;         // InBox(6)
    std::string distanceText;      // InBox(8)
    int unit = 0;                  // DistUnit
    bool magnetic = false;         // OptTRK(1)
    std::string variationText;     // InBox(7); empty: computed at the origin
    bool spheroid = false;         // Optmodel(1)
    int mvYear = 2005;             // 1 January of this year for a computed variation
    int mvModel = 0;               // 0 IGRF-10, 1 WMM2005, 2 WMM2025
    std::string decSep = ".";
};

struct PointOutput {
    bool calculated = false;          // false when an input is not acceptable
    std::array<std::string, 2> dataR; // latitude, longitude of the destination
    bool variationComputed = false;   // the variation box was empty and got variation
    double variation = 0;             // the computed variation, degrees east positive
    std::string variationText;        // the variation used ("-1.2"), "" when none
    // The origin, the destination and the path between them, for the map;
    // none when the destination is not calculable.
    std::optional<pictures::RoutePicture> picture;
};

PointOutput CalculatePoint(const PointInput& in);

}  // namespace tirvolo
