#include "core/geomag.h"

#include <algorithm>
#include <cmath>

#include "core/angles.h"

namespace tirvolo {

double MagG[14][14];
double MagH[14][14];
double MagGdot[9][9];
double MagHdot[9][9];

namespace {

// Reference radius of the harmonic expansion, km.
constexpr double kMagRefRadius = 6371.2;
// WGS 84: squared semi-axes and their difference, km^2.
constexpr double kA2 = 40680631.59076899;
constexpr double kB2 = 40408299.98408706;
constexpr double kC2 = 272331.60668194084;
constexpr double kDaysPerYear = 365.25;
constexpr int kSecularDegree = 8;

// Days since 1 January 1970 of a proleptic Gregorian date. Years are counted
// from 1 March so that the leap day is the last day of its year; 400-year eras
// of 146097 days keep the arithmetic on non-negative numbers.
long long DaysFromCivil(long long y, int m, int d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;                                // 0..399
    const long long doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // 0..365
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;        // 0..146096
    return era * 146097 + doe - 719468;
}

template <int MainRows>
void LoadModel(const magdata::MagCoefficient (&main)[MainRows],
               const magdata::MagCoefficient (&secular)[44]) {
    for (const auto& c : main) {
        MagG[c.n][c.m] = c.g;
        MagH[c.n][c.m] = c.h;
    }
    for (const auto& c : secular) {
        MagGdot[c.n][c.m] = c.g;
        MagHdot[c.n][c.m] = c.h;
    }
}

}  // namespace

int DaysFrom2005(const CalendarDate& date) {
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) -
                            DaysFromCivil(2005, 1, 1));
}

void LoadIGRF10() { LoadModel(magdata::IGRF10Main, magdata::IGRF10Secular); }

void LoadWMM2005() { LoadModel(magdata::WMM2005Main, magdata::WMM2005Secular); }

void GeodeticToGeocentric(double lat, double alt, double& r, double& sinPhi, double& cosPhi,
                          double& theta) {
    const double sinLat = std::sin(lat);
    const double cosLat = std::cos(lat);
    const double sin2 = sinLat * sinLat;
    const double a4 = kA2 * kA2;
    const double a4MinusB4 = (kA2 - kB2) * (kA2 + kB2);

    const double d2 = kA2 - kC2 * sin2;
    const double d = std::sqrt(d2);
    const double r2 = alt * alt + 2 * alt * d + (a4 - a4MinusB4 * sin2) / d2;
    r = std::sqrt(r2);
    const double ca = (alt + d) / r;
    const double sa = kC2 * sinLat * cosLat / (d * r);
    sinPhi = sinLat * ca - cosLat * sa;
    cosPhi = cosLat * ca + sinLat * sa;
    theta = Atan2(cosPhi, sinPhi);
}

double GetMagVar(double lat, double lon, double alt, const CalendarDate& date, int model) {
    int maxN;
    if (model == 0) {
        maxN = 13;
        LoadIGRF10();
    } else {
        maxN = 12;
        LoadWMM2005();
    }

    const int days = DaysFrom2005(date);
    if (days > 0) {
        const double t = days / kDaysPerYear;
        for (int n = 1; n <= kSecularDegree; ++n) {
            for (int m = 0; m <= n; ++m) {
                MagG[n][m] = MagG[n][m] + t * MagGdot[n][m];
                MagH[n][m] = MagH[n][m] + t * MagHdot[n][m];
            }
        }
    }

    // Recursion factors of the Schmidt semi-normalised Legendre functions.
    double k[14] = {};
    double A[14][14] = {};
    double B[14][14] = {};
    for (int n = 2; n <= maxN; ++n) k[n] = std::sqrt((2.0 * n - 1) / (2.0 * n));
    for (int m = 0; m <= maxN; ++m) {
        for (int n = std::max(m + 1, 2); n <= maxN; ++n) {
            A[n][m] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
            B[n][m] = 1 / std::sqrt(static_cast<double>(n * n - m * m));
        }
    }

    double r, cosTheta, sinTheta, theta;
    GeodeticToGeocentric(lat, alt, r, cosTheta, sinTheta, theta);

    double P[14][14] = {};
    double dP[14][14] = {};
    P[0][0] = 1;
    dP[0][0] = 0;
    P[1][0] = cosTheta;
    dP[1][0] = -sinTheta;
    P[1][1] = sinTheta;
    dP[1][1] = cosTheta;
    for (int n = 2; n <= maxN; ++n) {
        P[n][n] = sinTheta * P[n - 1][n - 1] * k[n];
        dP[n][n] = (cosTheta * P[n - 1][n - 1] + sinTheta * dP[n - 1][n - 1]) * k[n];
    }
    for (int m = 0; m <= maxN; ++m) {
        for (int n = std::max(m + 1, 2); n <= maxN; ++n) {
            P[n][m] = ((2 * n - 1) * cosTheta * P[n - 1][m] - A[n][m] * P[n - 2][m]) * B[n][m];
            dP[n][m] = ((2 * n - 1) * (cosTheta * dP[n - 1][m] - sinTheta * P[n - 1][m]) -
                        A[n][m] * dP[n - 2][m]) *
                       B[n][m];
        }
    }

    double s[14] = {};
    double c[14] = {};
    s[0] = 0;
    c[0] = 1;
    s[1] = std::sin(lon);
    c[1] = std::cos(lon);
    for (int m = 2; m <= maxN; ++m) {
        s[m] = s[m - 1] * c[1] + c[m - 1] * s[1];
        c[m] = c[m - 1] * c[1] - s[m - 1] * s[1];
    }

    const double q = kMagRefRadius / r;
    double f = q * q;
    double br = 0, bTheta = 0, bPhi = 0;
    for (int n = 1; n <= maxN; ++n) {
        f = f * q;
        double sumR = 0, sumTheta = 0, sumPhi = 0;
        for (int m = 0; m <= maxN; ++m) {
            const double tnm = MagH[n][m] * s[m] + MagG[n][m] * c[m];
            sumR += tnm * P[n][m];
            sumTheta += tnm * dP[n][m];
            sumPhi += m * (MagG[n][m] * s[m] - MagH[n][m] * c[m]) * P[n][m];
        }
        br = br + (n + 1) * f * sumR;
        bTheta = bTheta - f * sumTheta;
        bPhi = bPhi + f * sumPhi;
    }
    bPhi = bPhi / sinTheta;

    // The geodetic minus the geocentric latitude.
    const double psi = theta + lat - PI_VALUE / 2;
    const double x = -bTheta * std::cos(psi) - br * std::sin(psi);
    const double y = bPhi;
    return Atan2(y, x) * RAD_TO_DEG;
}

}  // namespace tirvolo
