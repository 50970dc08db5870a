// "Radial intersection": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

#include "core/coordinate_inputs.h"

namespace tirvolo {

// The boxes of point 0 (the first: InBox 0..5, track 6, variation 7, options
// "from1", "track1", "variation1") and point 1 (the second: InBox 8..13,
// track 14, variation 15, options "from2", "track2", "variation2").
PointInputs IntersectionPointInputs(int point);
InputSpec IntersectionTrackInput(int point);
InputSpec IntersectionVariationInput(int point);

// Radials whose angles to the great circle through both points have sines
// below this lie along that circle. Rounding (the program's pi is not the
// double nearest pi, and the tracks between the points come from an arc
// cosine, exact to about 1E-8 only near 0 and 180 degrees) keeps the sines of
// two radials on one great circle from being exactly 0.
inline constexpr double kSameCircleSine = 1E-7;

// Where the great circles from (lat1, lon1) on track1 and from (lat2, lon2) on
// track2 (signed degrees, true tracks) cross ahead of both points. lat or lon
// is UNDEFINED_VALUE where there is no unique intersection: same point,
// radials along one great circle, diverging radials, an intersection at a
// pole (longitude only) or a computation that leaves the numbers.
void RadialIntersection(double lat1, double lon1, double track1, double lat2, double lon2,
                        double track2, double& lat, double& lon);

struct IntersectionInput {
    std::array<CoordinateTexts, 2> lat, lon;      // as typed
    std::array<std::string, 2> trackText;         // InBox 6, 14
    bool magnetic = false;                        // OptTRK(1)
    std::array<std::string, 2> variationText;     // InBox 7, 15; empty: computed
    int mvYear = 2005;
    int mvModel = 0;
    std::string decSep = ".";
};

struct IntersectionOutput {
    bool calculated = false;            // false when an input is not acceptable
    std::array<std::string, 2> dataR;   // latitude, longitude or "Not calculable"
    std::array<bool, 2> variationComputed{};
    std::array<double, 2> variation{};  // computed variations, degrees east positive
};

IntersectionOutput CalculateIntersection(const IntersectionInput& in);

}  // namespace tirvolo
