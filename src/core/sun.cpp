#include "core/sun.h"

#include <cmath>

#include "core/angles.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr double J2000 = 2451545;
constexpr double DAYS_PER_CENTURY = 36525;

double CenturiesSinceJ2000(double jd) { return (jd - J2000) / DAYS_PER_CENTURY; }

// Hour angle of the event; the clamping ArcCos gives 0 when the Sun never
// reaches the zenith angle and pi when it never descends to it.
double HourAngle(double latitude, double declination, double zenith) {
    double a = std::cos(zenith) / (std::cos(latitude) * std::cos(declination)) -
               std::tan(latitude) * std::tan(declination);
    return ArcCos(a);
}

double MorningTime(double longitude, double hourAngle, double eqTime) {
    return 720 + 4 * RAD_TO_DEG * (-longitude - hourAngle) - eqTime;
}

double EveningTime(double longitude, double hourAngle, double eqTime) {
    return 720 + 4 * RAD_TO_DEG * (-longitude + hourAngle) - eqTime;
}

}  // namespace

double GetJulianDay(int day, int month, int year) {
    if (month < 3) {
        year = year - 1;
        month = month + 12;
    }
    double a = IntPart(year / 100.0);
    double b = 2 - a + IntPart(a / 4);
    return IntPart(365.25 * (year + 4716)) + IntPart(30.6001 * (month + 1)) + day + b - 1524.5;
}

void GetSunPosition(double T, double& declination, double& eqTime) {
    // Angles in degrees unless the name ends in Rad.
    double m = 357.52911 + T * (35999.05029 - 0.0001537 * T);
    double mRad = m * DEG_TO_RAD;
    double c = std::sin(mRad) * (1.914602 - T * (0.004817 + 0.000014 * T)) +
               std::sin(2 * m * DEG_TO_RAD) * (0.019993 - 0.000101 * T) +
               std::sin(3 * m * DEG_TO_RAD) * 0.000289;

    // Reduced by whole turns only while outside 0..360; exactly 360 stays.
    double l0 = 280.46646 + T * (36000.76983 + 0.0003032 * T);
    while (l0 > 360) l0 -= 360;
    while (l0 < 0) l0 += 360;

    double trueLong = l0 + c;
    double omegaRad = (125.04 - 1934.136 * T) * DEG_TO_RAD;
    double lambda = trueLong - 0.00569 - 0.00478 * std::sin(omegaRad);

    double seconds = 21.448 - T * (46.815 + T * (0.00059 - T * 0.001813));
    double eps0 = 23 + (26 + seconds / 60) / 60;
    double eps = eps0 + 0.00256 * std::cos(omegaRad);
    double epsRad = eps * DEG_TO_RAD;

    declination = ArcSin(std::sin(epsRad) * std::sin(lambda * DEG_TO_RAD));

    double e = 0.016708634 - T * (0.000042037 + 0.0000001267 * T);
    double y = std::tan(epsRad / 2);
    y = y * y;

    double sin2L0 = std::sin(2 * l0 * DEG_TO_RAD);
    double cos2L0 = std::cos(2 * l0 * DEG_TO_RAD);
    double sin4L0 = std::sin(4 * l0 * DEG_TO_RAD);
    double sinM = std::sin(mRad);
    double sin2M = std::sin(2 * m * DEG_TO_RAD);
    eqTime = 4 * RAD_TO_DEG *
             (y * sin2L0 - 2 * e * sinM + 4 * e * y * sinM * cos2L0 - 0.5 * y * y * sin4L0 -
              1.25 * e * e * sin2M);
}

void GetRiseDownTime(int day, int month, int year, double latitude, double longitude,
                     double zenith, double& morning, double& evening) {
    double jd = GetJulianDay(day, month, year);
    double declination = 0;
    double eqTime = 0;

    // First estimate with the Sun's position at 0 h UT of the date.
    GetSunPosition(CenturiesSinceJ2000(jd), declination, eqTime);
    double h = HourAngle(latitude, declination, zenith);
    double firstMorning = MorningTime(longitude, h, eqTime);
    double firstEvening = EveningTime(longitude, h, eqTime);

    // One refinement each, both from the first estimate.
    GetSunPosition(CenturiesSinceJ2000(jd + firstMorning / 1440), declination, eqTime);
    h = HourAngle(latitude, declination, zenith);
    morning = MorningTime(longitude, h, eqTime);

    GetSunPosition(CenturiesSinceJ2000(jd + firstEvening / 1440), declination, eqTime);
    h = HourAngle(latitude, declination, zenith);
    evening = EveningTime(longitude, h, eqTime);
}

std::string FormatHourMin(double minutes) {
    int m = static_cast<int>(RoundHalfEven(minutes));
    while (m >= 1440) m -= 1440;
    while (m < 0) m += 1440;
    int hh = m / 60;
    int mm = m - 60 * hh;
    return FormatMask(hh, "00") + ":" + FormatMask(mm, "00");
}

}  // namespace tirvolo
