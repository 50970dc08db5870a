// Navigation between coordinates on three Earth models, and the text formats
// the navigation windows use for coordinates and distances.
//
//   GC        great circle on a sphere where one degree of arc is 60 NM
//   RL        rhumb line on the same sphere
//   Spheroid  geodesic on the WGS 84 ellipsoid (Vincenty's solutions, and
//             GeographicLib's where they do not converge)
//
// Latitudes and longitudes are signed degrees (north and east positive),
// tracks are degrees true clockwise from north, distances are nautical miles.
// On the sphere a route due north along a meridian has the track 360; the
// spheroidal routine gives 0 for it. A track or distance that cannot be
// determined is UNDEFINED_VALUE, to be compared for exact equality.
#pragma once

#include <string>
#include <string_view>

namespace tirvolo {

// A track, distance or point that cannot be determined.
inline constexpr double UNDEFINED_VALUE = -1E+32;

// WGS 84, in kilometres.
inline constexpr double WGS84_A_KM = 6378.137;
inline constexpr double WGS84_B_KM = 6356.7523142;
inline constexpr double WGS84_F = 0.0033528106647474805;           // 1 / 298.257223563
inline constexpr double WGS84_ONE_MINUS_F = 0.9966471893352525;
inline constexpr double WGS84_A2 = 40680631.59076899;              // km^2
inline constexpr double WGS84_B2 = 40408299.98408706;              // km^2
inline constexpr double KM_PER_NM = 1.852;

// Great circle between two points (note the argument order: both latitudes,
// then both longitudes). trackIni is the track at the first point, trackFin
// the track arriving at the second. Identical points and points at the same
// pole give 0 NM with both tracks undefined; antipodes give 10800 NM with both
// tracks undefined.
void GetGCTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                    double& trackIni, double& trackFin);

// Rhumb line between two points on the same sphere; the longitude difference
// is taken the short way round (exactly 180 degrees counts as westward).
// Identical points and points at the same pole give 0 NM, track undefined.
void GetRLTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                    double& track);

// Geodesic between two points on WGS 84 (Vincenty's inverse solution).
// Identical points give 0 NM with undefined tracks. Where the iteration does
// not converge (nearly antipodal points) GeographicLib's geodesic gives the
// result; of points joined by two mirror-image geodesics of the same length
// (exact antipodes, two points on the equator whose geodesic leaves it) only
// the distance is determined and both tracks are undefined.
void GetSpheroidTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                          double& trackIni, double& trackFin);

// Destination reached from (lat1, lon1) along a great circle with the given
// initial track for dist NM. lon2 lies in -180 < lon2 <= 180.
void GetGCPoint(double lat1, double lon1, double track, double dist, double& lat2, double& lon2);

// Destination on WGS 84 (Vincenty's direct solution; GeographicLib's should
// the iteration not settle). lon2 lies in -180 < lon2 <= 180.
void GetSpheroidPoint(double lat1, double lon1, double track, double dist, double& lat2,
                      double& lon2);

// A latitude as "N48 51 29.88" / "S..", a longitude as "W002 17 39.98" / "E..":
// hemisphere letter, degrees (two digits for a latitude, three for a
// longitude), minutes and seconds with two decimals. Seconds that would show
// as 60.00 carry into the minutes (and degrees).
std::string FormatLatLong(double value, bool isLongitude, std::string_view decSep = ".");

// A distance with sigDigits significant digits but never more than
// maxDecimals decimals, e.g. with 4 and 3: 1234.6 -> "1235", 234.56 -> "234.6",
// 0.12345 -> "0.123". The count of decimals follows the value as it is
// shown, after rounding: 999.96 -> "1000" and 9.99999999999986 -> "10.00",
// as 1000 and 10 give. A value of 0 (a route between identical points) or
// anything not above 0, NaN included, gives "0".
std::string FormatDistance(double value, int sigDigits, int maxDecimals,
                           std::string_view decSep = ".");

}  // namespace tirvolo
