// Magnetic variation (declination) from the spherical-harmonic geomagnetic
// models IGRF-10 and WMM2005, both for epoch 1 January 2005.
#pragma once

namespace tirvolo {

// A plain Gregorian calendar date; the time of day never matters here.
struct CalendarDate {
    int year;
    int month;  // 1..12
    int day;    // 1..31
};

// Whole days from 1 January 2005 to the date (negative for earlier dates).
// The date is taken as a valid Gregorian date.
int DaysFrom2005(const CalendarDate& date);

// Program-wide coefficient tables, indexed [n][m] (degree, order), refilled by
// GetMagVar at every call and then advanced to the call's date in place.
// MagG, MagH: main field in nT for n = 1..13, m = 0..n (MagH[n][0] is 0).
// MagGdot, MagHdot: secular variation in nT per year for n = 1..8, m = 0..n.
// Entries with m > n are never written and stay 0.
extern double MagG[14][14];
extern double MagH[14][14];
extern double MagGdot[9][9];
extern double MagHdot[9][9];

// Store one model's coefficients in the four tables: IGRF-10 writes main field
// degrees 1..13 and WMM2005 degrees 1..12, both secular variation degrees
// 1..8. Nothing else is touched, so after LoadWMM2005 the degree-13 entries
// still hold whatever was there before (the WMM2005 synthesis never reads them).
void LoadIGRF10();
void LoadWMM2005();

// Geodetic latitude (radians) and height above the WGS 84 ellipsoid (km) to
// the geocentric radius r (km), the sine and cosine of the geocentric latitude
// and the geocentric colatitude theta (radians).
void GeodeticToGeocentric(double lat, double alt, double& r, double& sinPhi, double& cosPhi,
                          double& theta);

// Magnetic variation in degrees, east positive, in (-180, 180].
// lat, lon: geodetic latitude and longitude in radians (north and east
// positive), latitude strictly between the poles (at a pole the east
// component divides by zero). alt: height above the WGS 84 ellipsoid in km.
// model: 0 selects IGRF-10, any other value WMM2005. The secular variation is
// applied for dates after 1 January 2005 only; earlier dates use the epoch
// coefficients unchanged.
double GetMagVar(double lat, double lon, double alt, const CalendarDate& date, int model);

// Coefficient rows of the published model files, generated at build time from
// data/IGRF10.COF and data/WMM2005.COF. For the secular arrays g and h hold
// g-dot and h-dot.
namespace magdata {
struct MagCoefficient {
    int n;
    int m;
    double g;
    double h;
};
extern const MagCoefficient IGRF10Main[104];     // degrees 1..13
extern const MagCoefficient IGRF10Secular[44];   // degrees 1..8
extern const MagCoefficient WMM2005Main[90];     // degrees 1..12
extern const MagCoefficient WMM2005Secular[44];  // degrees 1..8
}  // namespace magdata

}  // namespace tirvolo
