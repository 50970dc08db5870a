#include "core/geomag.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "core/angles.h"

namespace tirvolo {

namespace {

// Reference radius of the harmonic expansion, km.
constexpr double kMagRefRadius = 6371.2;
// WGS 84: squared semi-axes and their difference, km^2.
constexpr double kA2 = 40680631.59076899;
constexpr double kB2 = 40408299.98408706;
constexpr double kC2 = 272331.60668194084;
constexpr double kDaysPerYear = 365.25;
constexpr int kN = kMagMaxDegree + 1;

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

long long Ordinal(const CalendarDate& d) {
    return d.year * 10000LL + d.month * 100LL + d.day;
}

}  // namespace

// Builds the model values from the generated tables.
struct MagModelBuilder {
    static MagModel Build(const magdata::MagModelData& data) {
        MagModel model;
        model.name_ = data.name;
        model.epochYear_ = data.epochYear;
        model.mainDegree_ = data.mainDegree;
        model.secularDegree_ = data.secularDegree;
        model.firstYear_ = data.firstYear;
        model.lastYear_ = data.lastYear;
        model.time_ = data.time;
        for (int i = 0; i < data.mainCount; ++i) {
            const auto& c = data.main[i];
            model.g_[c.n][c.m] = c.g;
            model.h_[c.n][c.m] = c.h;
        }
        for (int i = 0; i < data.secularCount; ++i) {
            const auto& c = data.secular[i];
            model.gdot_[c.n][c.m] = c.g;
            model.hdot_[c.n][c.m] = c.h;
        }
        return model;
    }
};

namespace {

const std::vector<MagModel>& Models() {
    static const std::vector<MagModel> models = [] {
        std::vector<MagModel> list;
        for (int i = 0; i < magdata::ModelCount; ++i)
            list.push_back(MagModelBuilder::Build(magdata::Models[i]));
        return list;
    }();
    return models;
}

}  // namespace

bool DateBefore(const CalendarDate& a, const CalendarDate& b) { return Ordinal(a) < Ordinal(b); }

int DaysFrom2005(const CalendarDate& date) {
    return static_cast<int>(DaysFromCivil(date.year, date.month, date.day) -
                            DaysFromCivil(2005, 1, 1));
}

std::string MagModel::Word() const {
    std::string word;
    for (char c : name_)
        if (c != '-') word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return word;
}

bool MagModel::Offers(const CalendarDate& date) const {
    return !DateBefore(date, FirstDate()) && !DateBefore(LastDate(), date);
}

CalendarDate MagModel::InitialDate(const CalendarDate& today) const {
    return Offers(today) ? today : FirstDate();
}

std::string MagModel::YearsText() const {
    return std::to_string(firstYear_) + "-" + std::to_string(lastYear_);
}

double MagModel::YearsFromEpoch(const CalendarDate& date) const {
    const long long epochDay = DaysFromCivil(epochYear_, 1, 1);
    const long long days = DaysFromCivil(date.year, date.month, date.day) - epochDay;
    if (days <= 0) return 0;
    if (time_ == MagTime::DaysOver365_25) return days / kDaysPerYear;
    const long long yearStart = DaysFromCivil(date.year, 1, 1);
    const long long yearLength = DaysFromCivil(date.year + 1LL, 1, 1) - yearStart;
    const double fraction = static_cast<double>(DaysFromCivil(date.year, date.month, date.day) -
                                                yearStart) /
                            static_cast<double>(yearLength);
    return static_cast<double>(date.year - epochYear_) + fraction;
}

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

double MagModel::Declination(double lat, double lon, double alt, double years) const {
    const int maxN = mainDegree_;

    // The coefficients at the date, in a copy: the model itself never changes.
    double g[kN][kN], h[kN][kN];
    std::copy(&g_[0][0], &g_[0][0] + kN * kN, &g[0][0]);
    std::copy(&h_[0][0], &h_[0][0] + kN * kN, &h[0][0]);
    if (years > 0) {
        const double t = years;
        for (int n = 1; n <= secularDegree_; ++n) {
            for (int m = 0; m <= n; ++m) {
                g[n][m] = g[n][m] + t * gdot_[n][m];
                h[n][m] = h[n][m] + t * hdot_[n][m];
            }
        }
    }

    // Recursion factors of the Schmidt semi-normalised Legendre functions.
    double k[kN] = {};
    double A[kN][kN] = {};
    double B[kN][kN] = {};
    for (int n = 2; n <= maxN; ++n) k[n] = std::sqrt((2.0 * n - 1) / (2.0 * n));
    for (int m = 0; m <= maxN; ++m) {
        for (int n = std::max(m + 1, 2); n <= maxN; ++n) {
            A[n][m] = std::sqrt(static_cast<double>((n - 1) * (n - 1) - m * m));
            B[n][m] = 1 / std::sqrt(static_cast<double>(n * n - m * m));
        }
    }

    double r, cosTheta, sinTheta, theta;
    GeodeticToGeocentric(lat, alt, r, cosTheta, sinTheta, theta);

    double P[kN][kN] = {};
    double dP[kN][kN] = {};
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

    double s[kN] = {};
    double c[kN] = {};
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
            const double tnm = h[n][m] * s[m] + g[n][m] * c[m];
            sumR += tnm * P[n][m];
            sumTheta += tnm * dP[n][m];
            sumPhi += m * (g[n][m] * s[m] - h[n][m] * c[m]) * P[n][m];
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

int MagModelCount() { return static_cast<int>(Models().size()); }

const MagModel& MagModelAt(int index) { return Models().at(static_cast<std::size_t>(index)); }

const MagModel& MagModelOf(int flag) {
    if (flag >= 0 && flag < MagModelCount()) return Models()[static_cast<std::size_t>(flag)];
    return Models()[kMagWMM2005];
}

int NewestMagModel() { return MagModelCount() - 1; }

int DefaultMagYear(int model, int currentYear) {
    const MagModel& m = MagModelOf(model);
    if (&m != &MagModelAt(NewestMagModel())) return m.FirstYear();
    return std::clamp(currentYear, m.FirstYear(), m.LastYear());
}

bool AnyMagModelOffersYear(int year) {
    for (const MagModel& m : Models())
        if (m.OffersYear(year)) return true;
    return false;
}

double GetMagVar(double lat, double lon, double alt, const CalendarDate& date, int model) {
    return MagModelOf(model).Declination(lat, lon, alt, date);
}

}  // namespace tirvolo
