#include "core/geodesy.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

#include "core/angles.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

// Degrees of arc to nautical miles on the sphere.
constexpr double NM_PER_DEGREE = 60;
// Passes of the direct iteration before it is taken as unsettled.
constexpr int kDirectPassLimit = 100;

bool SamePointOrPole(double lat1, double lat2, double lon1, double lon2) {
    if (lat1 == lat2 && lon1 == lon2) return true;
    return lat1 == lat2 && std::fabs(lat1) == 90;
}

bool MeridianCase(double lat1, double lat2, double lon1, double lon2) {
    return lon1 == lon2 || std::fabs(lat1) == 90 || std::fabs(lat2) == 90;
}

double PositiveTrack(double degrees) { return degrees < 0 ? degrees + 360 : degrees; }

// Into -180 < lon <= 180 (-180 becomes 180).
double NormLongitude(double lon) {
    if (lon > 180) return lon - 360;
    if (lon <= -180) return lon + 360;
    return lon;
}

// The series coefficients A and B of Vincenty's solutions for a given u^2.
void VincentyAB(double u2, double& A, double& B) {
    A = 1 + u2 / 16384 * (4096 + u2 * (-768 + u2 * (320 - 175 * u2)));
    B = u2 / 1024 * (256 + u2 * (-128 + u2 * (74 - 47 * u2)));
}

double VincentyDeltaSigma(double B, double sinSigma, double cosSigma, double cos2SigmaM) {
    const double c2 = cos2SigmaM * cos2SigmaM;
    return B * sinSigma *
           (cos2SigmaM + B / 4 *
                             (cosSigma * (2 * c2 - 1) -
                              B / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) * (4 * c2 - 3)));
}

// The geodesic by GeographicLib, for the pairs Vincenty's iteration does not
// solve. Exact antipodes, and two points on the equator whose geodesic leaves
// it, are joined by two geodesics of the same length (mirror images): the
// distance is known, the tracks are not.
void GeodesicTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                       double& trackIni, double& trackFin) {
    const GeographicLib::Geodesic& wgs = GeographicLib::Geodesic::WGS84();
    double s12 = 0, azi1 = 0, azi2 = 0;
    wgs.Inverse(lat1, lon1, lat2, lon2, s12, azi1, azi2);
    dist = s12 / (KM_PER_NM * 1000);
    double dLon = std::fabs(std::remainder(lon2 - lon1, 360.0));
    const bool antipodes = lat1 == -lat2 && dLon == 180;
    const bool offTheEquator = lat1 == 0 && lat2 == 0 && std::fabs(std::fabs(azi1) - 90) > 1e-9;
    if (antipodes || offTheEquator || !std::isfinite(azi1) || !std::isfinite(azi2)) {
        trackIni = trackFin = UNDEFINED_VALUE;
        return;
    }
    // 0 rather than -0 or a rounded-up 360.
    trackIni = PositiveTrack(azi1) + 0.0;
    trackFin = PositiveTrack(azi2) + 0.0;
    if (trackIni >= 360) trackIni = 0;
    if (trackFin >= 360) trackFin = 0;
}

}  // namespace

void GetGCTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                    double& trackIni, double& trackFin) {
    if (SamePointOrPole(lat1, lat2, lon1, lon2)) {
        dist = 0;
        trackIni = trackFin = UNDEFINED_VALUE;
        return;
    }
    if (MeridianCase(lat1, lat2, lon1, lon2)) {
        dist = std::fabs(lat2 - lat1) * NM_PER_DEGREE;
        trackIni = trackFin = lat2 > lat1 ? 360 : 180;
        return;
    }
    const double dLonDeg = std::fabs(lon2 - lon1);
    if (dLonDeg == 180 && lat2 == -lat1) {
        dist = 10800;
        trackIni = trackFin = UNDEFINED_VALUE;
        return;
    }

    const double phi1 = lat1 * DEG_TO_RAD;
    const double phi2 = lat2 * DEG_TO_RAD;
    const double dLon = (lon2 - lon1) * DEG_TO_RAD;
    const double sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1);
    const double sinPhi2 = std::sin(phi2), cosPhi2 = std::cos(phi2);
    const double sinDLon = std::sin(dLon), cosDLon = std::cos(dLon);

    double d;
    if (dLonDeg <= 135) {
        // Haversine form.
        const double sHalfLat = std::sin((phi2 - phi1) / 2);
        const double sHalfLon = std::sin(dLon / 2);
        const double h = sHalfLat * sHalfLat + cosPhi1 * cosPhi2 * sHalfLon * sHalfLon;
        d = 2 * ArcSin(std::sqrt(h));
    } else {
        // Arc-tangent form, well conditioned up to the antipode.
        const double a = cosPhi2 * sinDLon;
        const double b = cosPhi1 * sinPhi2 - sinPhi1 * cosPhi2 * cosDLon;
        const double s = std::sqrt(a * a + b * b);
        const double c = sinPhi1 * sinPhi2 + cosPhi1 * cosPhi2 * cosDLon;
        d = Atan2(s, c);
    }
    dist = d * RAD_TO_DEG * NM_PER_DEGREE;

    trackIni = Atan2(sinDLon * cosPhi2, cosPhi1 * sinPhi2 - sinPhi1 * cosPhi2 * cosDLon) * RAD_TO_DEG;
    trackFin = Atan2(sinDLon * cosPhi1, cosPhi1 * sinPhi2 * cosDLon - sinPhi1 * cosPhi2) * RAD_TO_DEG;
    trackIni = PositiveTrack(trackIni);
    trackFin = PositiveTrack(trackFin);
}

void GetRLTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                    double& track) {
    if (SamePointOrPole(lat1, lat2, lon1, lon2)) {
        dist = 0;
        track = UNDEFINED_VALUE;
        return;
    }
    if (MeridianCase(lat1, lat2, lon1, lon2)) {
        dist = std::fabs(lat2 - lat1) * NM_PER_DEGREE;
        track = lat2 > lat1 ? 360 : 180;
        return;
    }

    // Short way round: -180 <= dLonDeg < 180.
    double dLonDeg = lon2 - lon1;
    if (dLonDeg <= -180) dLonDeg += 360;
    if (dLonDeg >= 180) dLonDeg -= 360;

    const double phi1 = lat1 * DEG_TO_RAD;
    const double phi2 = lat2 * DEG_TO_RAD;

    if (lat1 == lat2) {
        track = dLonDeg > 0 ? 90 : 270;
        dist = std::fabs(dLonDeg) * std::cos(phi1) * NM_PER_DEGREE;
        return;
    }

    // Mercator ratio tan(pi/4 + phi2/2) / tan(pi/4 + phi1/2) from the factors
    // 1 +- tan(phi/2); near a pole the vanishing factor is taken from
    // (1 + t)(1 - t) = 2 cos(phi) / (1 + cos(phi)).
    const double t1 = std::tan(phi1 / 2);
    const double t2 = std::tan(phi2 / 2);
    double P1 = 1 + t1, M1 = 1 - t1;
    double P2 = 1 + t2, M2 = 1 - t2;
    if (lat1 > 89.9)
        M1 = 2 * std::cos(phi1) / (1 + std::cos(phi1)) / P1;
    else if (lat1 < -89.9)
        P1 = 2 * std::cos(phi1) / (1 + std::cos(phi1)) / M1;
    if (lat2 > 89.9)
        M2 = 2 * std::cos(phi2) / (1 + std::cos(phi2)) / P2;
    else if (lat2 < -89.9)
        P2 = 2 * std::cos(phi2) / (1 + std::cos(phi2)) / M2;
    const double R = (P2 * M1) / P1 / M2;

    double dPsi;
    if (std::fabs(1 - R) >= 0.001) {
        dPsi = std::log(R);
    } else {
        // R - 1 without cancellation, then five terms of ln(1 + x).
        const double x = 2 * std::sin((phi2 - phi1) / 2) /
                         (P1 * std::cos(phi1 / 2) * std::cos(phi2 / 2) * M2);
        const double x2 = x * x, x3 = x2 * x, x4 = x3 * x, x5 = x4 * x;
        dPsi = x - x2 / 2 + x3 / 3 - x4 / 4 + x5 / 5;
    }

    const double dLon = dLonDeg * DEG_TO_RAD;
    const double theta = std::atan(dLon / dPsi);
    const double D = (phi2 - phi1) / std::cos(theta);
    const double thetaDeg = theta * RAD_TO_DEG;
    const double DDeg = D * RAD_TO_DEG;

    if (DDeg < 0)
        track = thetaDeg + 180;
    else if (thetaDeg < 0)
        track = thetaDeg + 360;
    else
        track = thetaDeg;
    dist = std::fabs(DDeg) * NM_PER_DEGREE;
}

void GetSpheroidTrackDist(double lat1, double lat2, double lon1, double lon2, double& dist,
                          double& trackIni, double& trackFin) {
    if (SamePointOrPole(lat1, lat2, lon1, lon2)) {
        dist = 0;
        trackIni = trackFin = UNDEFINED_VALUE;
        return;
    }
    constexpr double f = WGS84_F;

    const double U1 = std::atan(WGS84_ONE_MINUS_F * std::tan(lat1 * DEG_TO_RAD));
    const double U2 = std::atan(WGS84_ONE_MINUS_F * std::tan(lat2 * DEG_TO_RAD));
    const double sinU1 = std::sin(U1), cosU1 = std::cos(U1);
    const double sinU2 = std::sin(U2), cosU2 = std::cos(U2);

    const double L = (lon2 - lon1) * DEG_TO_RAD;  // not reduced
    double lambda = L;
    double lambdaPrev = PI_VALUE * 2;
    int counter = 20;

    double sinSigma = 0, cosSigma = 0, sigma = 0, cos2Alpha = 0, cos2SigmaM = 0;
    double sinLambda = 0, cosLambda = 0;
    for (;;) {
        // The first pass always runs: a longitude difference of exactly +360
        // degrees (from 180 W to 180 E) starts with lambda equal to the
        // initial lambdaPrev, and skipping the iteration would give 0 NM.
        if (counter < 20 && std::fabs(lambda - lambdaPrev) <= 1E-12) break;
        if (counter < 1) break;

        sinLambda = std::sin(lambda);
        cosLambda = std::cos(lambda);
        const double a = cosU2 * sinLambda;
        const double b = cosU1 * sinU2 - sinU1 * cosU2 * cosLambda;
        sinSigma = std::sqrt(a * a + b * b);
        if (sinSigma == 0) {
            dist = 0;
            trackIni = trackFin = UNDEFINED_VALUE;
            return;
        }
        cosSigma = sinU1 * sinU2 + cosU1 * cosU2 * cosLambda;
        sigma = Atan2(sinSigma, cosSigma);
        const double sinAlpha = cosU1 * cosU2 * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        // Both points on the equator: cos^2(alpha) is 0 and the division
        // cannot be made; the term is then 0.
        cos2SigmaM = cos2Alpha == 0 ? 0 : cosSigma - 2 * sinU1 * sinU2 / cos2Alpha;
        const double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
        lambdaPrev = lambda;
        lambda = L + (1 - C) * f * sinAlpha *
                         (sigma + C * sinSigma *
                                      (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));
        counter = counter - 1;
    }
    if (counter == 0) {
        // Nearly antipodal points, where the iteration does not settle.
        GeodesicTrackDist(lat1, lat2, lon1, lon2, dist, trackIni, trackFin);
        return;
    }

    const double u2 = cos2Alpha * (WGS84_A2 - WGS84_B2) / WGS84_B2;
    double A, B;
    VincentyAB(u2, A, B);
    const double deltaSigma = VincentyDeltaSigma(B, sinSigma, cosSigma, cos2SigmaM);
    dist = WGS84_B_KM * A * (sigma - deltaSigma) / KM_PER_NM;

    sinLambda = std::sin(lambda);
    cosLambda = std::cos(lambda);
    trackIni = Atan2(cosU2 * sinLambda, cosU1 * sinU2 - sinU1 * cosU2 * cosLambda) * RAD_TO_DEG;
    trackFin = Atan2(cosU1 * sinLambda, cosU1 * sinU2 * cosLambda - sinU1 * cosU2) * RAD_TO_DEG;
    trackIni = PositiveTrack(trackIni);
    trackFin = PositiveTrack(trackFin);
}

void GetGCPoint(double lat1, double lon1, double track, double dist, double& lat2, double& lon2) {
    const double d = dist / (10800 / PI_VALUE);
    const double phi1 = lat1 * DEG_TO_RAD;
    const double trk = track * DEG_TO_RAD;
    const double sinPhi1 = std::sin(phi1), cosPhi1 = std::cos(phi1);
    const double sinD = std::sin(d), cosD = std::cos(d);

    const double phi2 = ArcSin(sinPhi1 * cosD + cosPhi1 * sinD * std::cos(trk));
    const double dLon = Atan2(std::sin(trk) * sinD * cosPhi1, cosD - sinPhi1 * std::sin(phi2));

    lat2 = phi2 * RAD_TO_DEG;
    lon2 = NormLongitude((lon1 * DEG_TO_RAD + dLon) * RAD_TO_DEG);
}

void GetSpheroidPoint(double lat1, double lon1, double track, double dist, double& lat2,
                      double& lon2) {
    constexpr double f = WGS84_F;
    const double s = dist * KM_PER_NM;
    const double alpha1 = track * DEG_TO_RAD;
    const double sinAlpha1 = std::sin(alpha1), cosAlpha1 = std::cos(alpha1);

    const double tanU1 = WGS84_ONE_MINUS_F * std::tan(lat1 * DEG_TO_RAD);
    const double cosU1 = 1 / std::sqrt(1 + tanU1 * tanU1);
    const double sinU1 = tanU1 * cosU1;
    const double sigma1 = Atan2(tanU1, cosAlpha1);

    const double sinAlpha = cosU1 * sinAlpha1;
    const double cos2Alpha = 1 - sinAlpha * sinAlpha;
    const double u2 = cos2Alpha * (WGS84_A2 - WGS84_B2) / WGS84_B2;
    double A, B;
    VincentyAB(u2, A, B);

    const double sigma0 = s / (WGS84_B_KM * A);
    double sigma = sigma0;
    double sigmaPrev = PI_VALUE * 2;
    // The values of the last pass, computed from the previous sigma; set from
    // the first sigma too, for the case where no pass is made.
    double sinSigma = std::sin(sigma), cosSigma = std::cos(sigma);
    double cos2SigmaM = std::cos(2 * sigma1 + sigma);
    // The iteration contracts by a factor of about B < 0.002 a pass and
    // settles within a handful; should it ever not, GeographicLib answers.
    int passes = 0;
    while (std::fabs(sigma - sigmaPrev) > 1E-12) {
        if (++passes > kDirectPassLimit) {
            double lat = 0, lon = 0;
            GeographicLib::Geodesic::WGS84().Direct(lat1, lon1, track, dist * KM_PER_NM * 1000,
                                                    lat, lon);
            lat2 = lat;
            lon2 = NormLongitude(lon);
            return;
        }
        cos2SigmaM = std::cos(2 * sigma1 + sigma);
        sinSigma = std::sin(sigma);
        cosSigma = std::cos(sigma);
        sigmaPrev = sigma;
        sigma = sigma0 + VincentyDeltaSigma(B, sinSigma, cosSigma, cos2SigmaM);
    }

    const double t = sinU1 * sinSigma - cosU1 * cosSigma * cosAlpha1;
    double phi2 = Atan2(sinU1 * cosSigma + cosU1 * sinSigma * cosAlpha1,
                        WGS84_ONE_MINUS_F * std::sqrt(sinAlpha * sinAlpha + t * t));
    const double lambda =
        Atan2(sinSigma * sinAlpha1, cosU1 * cosSigma - sinU1 * sinSigma * cosAlpha1);
    const double C = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
    const double L =
        lambda - (1 - C) * f * sinAlpha *
                     (sigma + C * sinSigma *
                                  (cos2SigmaM + C * cosSigma * (2 * cos2SigmaM * cos2SigmaM - 1)));

    if (std::fabs(phi2) < 1E-14) phi2 = 0;
    lat2 = phi2 * RAD_TO_DEG;
    lon2 = NormLongitude((lon1 * DEG_TO_RAD + L) * RAD_TO_DEG);
}

std::string FormatLatLong(double value, bool isLongitude, std::string_view decSep) {
    std::string text;
    if (isLongitude)
        text = value < 0 ? "W" : "E";
    else
        text = value < 0 ? "S" : "N";
    const std::string_view degMask = isLongitude ? "000" : "00";

    double a = std::fabs(value);
    double deg = IntPart(a);
    a = (a - deg) * 60;
    double min = IntPart(a);
    double sec = (a - min) * 60;
    if (sec >= 59.995) {  // would be written as 60.00
        sec = 0;
        min = min + 1;
        if (min == 60) {
            min = 0;
            deg = deg + 1;
        }
    }
    text += FormatMask(deg, degMask, decSep);
    text += ' ';
    text += FormatMask(min, "00", decSep);
    text += ' ';
    text += FormatMask(sec, "00.00", decSep);
    return text;
}

namespace {

// The decimal exponent of a number as written in text ("10.000" 1, "0.012"
// -2); false when the text shows no digit other than 0.
bool ShownExponent(const std::string& text, std::string_view decSep, int& exponent) {
    const std::size_t sep = text.find(decSep);
    const std::string whole = text.substr(0, sep);
    const std::size_t firstWhole = whole.find_first_not_of("-0");
    if (firstWhole != std::string::npos) {
        exponent = static_cast<int>(whole.size() - firstWhole) - 1;
        return true;
    }
    if (sep == std::string::npos) return false;
    const std::string fraction = text.substr(sep + decSep.size());
    const std::size_t firstFraction = fraction.find_first_not_of('0');
    if (firstFraction == std::string::npos) return false;
    exponent = -static_cast<int>(firstFraction) - 1;
    return true;
}

std::string DistanceWithDecimals(double value, int decimals, std::string_view decSep) {
    if (decimals <= 0) return FormatMask(value, "0", decSep);
    std::string mask = "0.";
    mask.append(static_cast<std::size_t>(decimals), '0');
    return FormatMask(value, mask, decSep);
}

}  // namespace

std::string FormatDistance(double value, int sigDigits, int maxDecimals, std::string_view decSep) {
    if (!(value > 0)) return "0";
    // Kept in floating point: an infinite value gives an infinite exponent.
    const double e = IntPart(std::log(value) / std::log(10.0));
    const double first = std::min<double>(sigDigits - e - 1, maxDecimals);
    if (!(first > 0)) return FormatMask(value, "0", decSep);
    // The decimals follow the value as it is shown: rounding can carry into a
    // new leading digit (9.9999 shows as 10.00 like 10 does, not 10.000), and
    // the logarithm can come out just below a whole power of ten.
    int decimals = static_cast<int>(first);
    std::string text = DistanceWithDecimals(value, decimals, decSep);
    for (int pass = 0; pass < 4; ++pass) {
        int shown = 0;
        if (!ShownExponent(text, decSep, shown)) break;
        const int wanted = std::max(0, std::min(sigDigits - shown - 1, maxDecimals));
        if (wanted >= decimals) break;
        decimals = wanted;
        text = DistanceWithDecimals(value, decimals, decSep);
    }
    return text;
}

}  // namespace tirvolo
