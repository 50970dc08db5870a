// "Tracks and distance": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/coordinate_inputs.h"
#include "pictures/route_picture.h"

namespace tirvolo {

// The origin boxes InBox(0..5) and the destination boxes InBox(6..11), with
// their command-line options "from" and "to".
PointInputs TracksOriginInputs();
PointInputs TracksDestinationInputs();

// Caption of the track frame: "Track (magvar 2005)".
std::string TracksTrackFrameCaption(int mvYear);

// Distance units of OptDist: 0 NM, 1 km, 2 m, 3 ft.
inline constexpr int kTracksUnitCount = 4;
// A distance in NM in a unit (SetDistanceUnit).
double TracksDistanceInUnit(double distNM, int unit);

// The last computed distances in NM (spheroid UNDEFINED_VALUE when its
// solution did not converge).
struct TracksDistances {
    double gc = 0, rl = 0, sph = 0;
};
// Whether a unit can be offered for these distances: NM and km always, m and
// ft when every defined distance is below 99999.5 in that unit.
bool TracksUnitAvailable(const TracksDistances& d, int unit);
// The three distance labels dataR(2), dataR(5), dataR(8) in a unit: four
// significant digits, at most three decimals; "ND" for an undefined spheroid
// distance; "0" for a zero distance.
std::array<std::string, 3> TracksDistanceTexts(const TracksDistances& d, int unit,
                                               const std::string& decSep);

struct TracksInput {
    CoordinateTexts lat1, lon1, lat2, lon2;  // as typed
    bool magnetic = false;                   // OptTRK(1)
    int unit = 0;                            // OptDist
    int mvYear = 2005;                       // 1 January of this year for the variation
    int mvModel = 0;                         // 0 IGRF-10, 1 WMM2005, 2 WMM2025
    std::string decSep = ".";
};

struct TracksOutput {
    bool calculated = false;  // false when a box is not acceptable
    // dataR(3 * row + column): rows GC, RL, SPH; columns initial track, final
    // track, distance.
    std::array<std::string, 9> dataR;
    TracksDistances distances;
    std::array<bool, kTracksUnitCount> unitAvailable{};
    // The two points and the great circle and rhumb line with their true
    // tracks, for the map.
    std::optional<pictures::RoutePicture> picture;
};

TracksOutput CalculateTracks(const TracksInput& in);

}  // namespace tirvolo
