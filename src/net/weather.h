// Airport weather: the current METAR or TAF report of one ICAO location from
// the NOAA weather server, fetched and read into the texts the "Airport
// weather" window and `tirvolo-cli weather` show.
#pragma once

#include <QString>
#include <cstdint>

#include "core/inputspec.h"
#include "net/webaccess.h"
#include "net/weather_server.h"

namespace tirvolo {

// TIRVOLO_WEATHER_URL when set and not empty, else the default; without a
// trailing "/".
QString WeatherBaseUrl();

// base + "/observations/metar/stations/XXXX.TXT" or
// base + "/forecasts/taf/stations/XXXX.TXT", the location in capitals.
QString WeatherReportUrl(const QString& base, const QString& icao, bool taf);
QString WeatherReportUrl(const QString& icao, bool taf);  // on WeatherBaseUrl()

// The location box "inboxICAO": four letters, small letters typed as capitals.
// The command line takes it as its argument ICAO.
InputSpec WeatherLocationInput();
// Whether a text is a location the window fetches: exactly four letters A to Z
// (small letters stand for their capitals).
bool WeatherLocationAccepted(const QString& text);

// Status 5: the server answered, but not with a report of this or last year.
inline constexpr std::int16_t kWeatherNoReport = 5;

// The window's error text for a status 1 to 5 (empty for 0).
QString WeatherErrorText(std::int16_t status);
// The error text for a status 1 to 5 that names what failed in the transfer:
// the server that cannot be reached and why, a time-out, an untrusted
// certificate, a file too large; for status 5 after an HTTP error answer the
// answer's status in the second line's brackets. Lines are separated by "\r\n".
QString WeatherErrorText(std::int16_t status, const WebResult& fetch);

struct WeatherReport {
    std::int16_t status = 0;  // 0 report read; 1 to 4 as GetUrlText; 5 no report
    QString recorded;         // first line of the file: the date and time of the report
    QString report;           // the report's lines, each trimmed, joined by one space
    QString error;            // WeatherErrorText(status)
    bool Ok() const { return status == 0; }
};

// Reads a fetched file: its first line starts with the four-digit year of
// the report, the report follows on the next lines. A report of currentYear
// or the year before (the latest report just after New Year) is accepted.
WeatherReport ReadWeatherFile(std::int16_t fetchStatus, const QString& text, int currentYear);
// The same for a transfer's whole outcome: the error names what failed.
WeatherReport ReadWeatherFile(const WebResult& fetch, const QString& text, int currentYear);

// Fetches and reads the report of a location (GetUrlText on
// WeatherReportUrl), the year taken from the UTC date of weather::Clock();
// the error names what failed.
WeatherReport FetchWeather(const QString& icao, bool taf);

}  // namespace tirvolo
