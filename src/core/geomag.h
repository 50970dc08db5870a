// Magnetic variation (declination) from spherical-harmonic geomagnetic models:
// IGRF-10 and WMM2005 (epoch 2005.0) and WMM2025 (epoch 2025.0). Each model is
// a value holding its coefficients, built once from the tables generated from
// the published coefficient files; evaluating it changes nothing, so models
// and calls never disturb each other.
#pragma once

#include <string>

namespace tirvolo {

// A plain Gregorian calendar date; the time of day never matters here.
struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// Whether a comes before b.
bool DateBefore(const CalendarDate& a, const CalendarDate& b);

// Whole days from 1 January 2005 to the date (negative for earlier dates).
// The date is taken as a valid Gregorian date.
int DaysFrom2005(const CalendarDate& date);

// How a model counts the time of its secular variation.
enum class MagTime {
    // Whole days from 1 January of the epoch year, over 365.25 (IGRF-10, WMM2005).
    DaysOver365_25,
    // The date as a decimal year (the year plus the elapsed days of that year
    // over its length: 2025-07-02 is 2025 + 182/365) minus the epoch, as the
    // World Magnetic Model's report defines it (WMM2025).
    DecimalYear,
};

// The largest degree any model may have.
inline constexpr int kMagMaxDegree = 13;

// Places of the models in the list, as the settings DefMVModel and the model
// options number them.
inline constexpr int kMagIGRF10 = 0;
inline constexpr int kMagWMM2005 = 1;
inline constexpr int kMagWMM2025 = 2;

class MagModel {
public:
    // "IGRF-10", "WMM2005", "WMM2025".
    const std::string& Name() const { return name_; }
    // The name as a command-line word: lower case without hyphen ("igrf10").
    std::string Word() const;
    int EpochYear() const { return epochYear_; }
    int MainDegree() const { return mainDegree_; }
    int SecularDegree() const { return secularDegree_; }
    MagTime Time() const { return time_; }
    // The dates the model is offered for: 1 January of its first year to
    // 31 December of its last (its validity: epoch to epoch + 5 years).
    CalendarDate FirstDate() const { return {firstYear_, 1, 1}; }
    CalendarDate LastDate() const { return {lastYear_, 12, 31}; }
    int FirstYear() const { return firstYear_; }
    int LastYear() const { return lastYear_; }
    bool Offers(const CalendarDate& date) const;
    bool OffersYear(int year) const { return year >= firstYear_ && year <= lastYear_; }
    // The date a date choice starts at: today when the model is offered for
    // it, else the model's first date.
    CalendarDate InitialDate(const CalendarDate& today) const;
    // "2025-2029".
    std::string YearsText() const;

    // Coefficients at the epoch, nT, and their secular variation, nT per
    // year; 0 outside the model's degrees (and h(n, 0) is 0).
    double G(int n, int m) const { return g_[n][m]; }
    double H(int n, int m) const { return h_[n][m]; }
    double Gdot(int n, int m) const { return gdot_[n][m]; }
    double Hdot(int n, int m) const { return hdot_[n][m]; }

    // Years of secular change from the epoch to the date, by the model's own
    // count; 0 up to the epoch (no back-extrapolation), no upper limit.
    double YearsFromEpoch(const CalendarDate& date) const;

    // Declination in degrees, east positive, in (-180, 180]. lat, lon:
    // geodetic latitude and longitude in radians, the latitude strictly
    // between the poles; alt: height above the WGS 84 ellipsoid in km; years:
    // time from the epoch (taken as 0 when not above 0).
    double Declination(double lat, double lon, double alt, double years) const;
    double Declination(double lat, double lon, double alt, const CalendarDate& date) const {
        return Declination(lat, lon, alt, YearsFromEpoch(date));
    }

private:
    friend struct MagModelBuilder;
    MagModel() = default;

    std::string name_;
    int epochYear_ = 0;
    int mainDegree_ = 0;
    int secularDegree_ = 0;
    int firstYear_ = 0;
    int lastYear_ = 0;
    MagTime time_ = MagTime::DaysOver365_25;
    double g_[kMagMaxDegree + 1][kMagMaxDegree + 1] = {};
    double h_[kMagMaxDegree + 1][kMagMaxDegree + 1] = {};
    double gdot_[kMagMaxDegree + 1][kMagMaxDegree + 1] = {};
    double hdot_[kMagMaxDegree + 1][kMagMaxDegree + 1] = {};
};

// The models the program offers, in their settings order.
int MagModelCount();
const MagModel& MagModelAt(int index);  // 0 <= index < MagModelCount()
// The model a flag selects as GetMagVar reads it: a model's place selects it,
// 0 IGRF-10, 2 WMM2025; any other value WMM2005.
const MagModel& MagModelOf(int flag);

// The model a new user starts with: the newest, the last of the list.
int NewestMagModel();
// The year of automatic variations when none is chosen for the model (yet):
// for the newest model the current year brought into its years, for the
// others their first year (2005).
int DefaultMagYear(int model, int currentYear);
// Whether some model is offered for the year (the years DefMVYear takes).
bool AnyMagModelOffersYear(int year);

// Geodetic latitude (radians) and height above the WGS 84 ellipsoid (km) to
// the geocentric radius r (km), the sine and cosine of the geocentric latitude
// and the geocentric colatitude theta (radians).
void GeodeticToGeocentric(double lat, double alt, double& r, double& sinPhi, double& cosPhi,
                          double& theta);

// Magnetic variation in degrees, east positive, in (-180, 180], from the model
// MagModelOf(model) on the date; see MagModel::Declination.
double GetMagVar(double lat, double lon, double alt, const CalendarDate& date, int model);

// The tables generated at build time from the coefficient files in data/ and
// the model list of cmake/CoreData.cmake. For the secular arrays g and h hold
// g-dot and h-dot.
namespace magdata {
struct MagCoefficient {
    int n;
    int m;
    double g;
    double h;
};
struct MagModelData {
    const char* name;
    int epochYear;
    int mainDegree;
    int secularDegree;
    int firstYear;
    int lastYear;
    MagTime time;
    const MagCoefficient* main;
    int mainCount;
    const MagCoefficient* secular;
    int secularCount;
};
extern const MagModelData Models[];
extern const int ModelCount;
}  // namespace magdata

}  // namespace tirvolo
