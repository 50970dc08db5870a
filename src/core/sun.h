// Times at which the centre of the Sun crosses a given zenith angle in the
// morning and in the evening of one date at one position (NOAA solar
// calculator method): sunrise and sunset, and civil, nautical and astronomical
// dawn and dusk.
#pragma once

#include <string>

namespace tirvolo {

// Zenith angles of the events in radians (degrees times DEG_TO_RAD).
inline constexpr double ZENITH_SUNRISE = 1.5853349194640078;       // 90.833 deg
inline constexpr double ZENITH_CIVIL = 1.6755160819145547;         // 96 deg
inline constexpr double ZENITH_NAUTICAL = 1.7802358370342144;      // 102 deg
inline constexpr double ZENITH_ASTRONOMICAL = 1.884955592153874;   // 108 deg

// Julian day of 0 h UT of a Gregorian date (Meeus' rule; January and February
// count as months 13 and 14 of the previous year).
double GetJulianDay(int day, int month, int year);

// Declination (radians) and equation of time (minutes) of the Sun for T in
// Julian centuries since J2000.0.
void GetSunPosition(double T, double& declination, double& eqTime);

// Morning and evening crossing of the zenith angle (radians) for a date and a
// position (radians, north and east positive), in minutes after 0 h UTC of the
// date. A first estimate is made with the Sun's position at 0 h UT; the morning
// and the evening time are then each refined once, both starting from that first
// estimate. The results may be negative (previous UTC day) or 1440 and more
// (next UTC day).
// When the Sun never reaches the zenith angle that day both times fall on solar
// noon (morning == evening); when it never descends to it the times fall on
// solar midnight and evening exceeds morning by about 1440 minutes.
void GetRiseDownTime(int day, int month, int year, double latitude, double longitude,
                     double zenith, double& morning, double& evening);

// Minutes as "hh:mm": rounded to whole minutes with halves to the even
// neighbour, then wrapped into one day (1440 is subtracted while the value is
// 1440 or more, so 1439.5 gives "00:00"). A value still negative after rounding
// is wrapped the same way by adding 1440 until it is 0 or more (-5 gives
// "23:55"), so every finite input within the int range yields a valid time of day.
std::string FormatHourMin(double minutes);

}  // namespace tirvolo
