#include "net/weather.h"

#include <QDateTime>
#include <QStringList>

#include "net/webaccess.h"
#include "weather/report_age.h"

namespace tirvolo {

QString WeatherBaseUrl() {
    QString base = qEnvironmentVariable(kWeatherUrlVariable).trimmed();
    if (base.isEmpty()) base = QString::fromLatin1(kDefaultWeatherBaseUrl);
    while (base.endsWith(u'/')) base.chop(1);
    return base;
}

QString WeatherReportUrl(const QString& base, const QString& icao, bool taf) {
    return base + (taf ? QStringLiteral("/forecasts/taf/stations/")
                       : QStringLiteral("/observations/metar/stations/")) +
           icao.toUpper() + QStringLiteral(".TXT");
}

QString WeatherReportUrl(const QString& icao, bool taf) {
    return WeatherReportUrl(WeatherBaseUrl(), icao, taf);
}

InputSpec WeatherLocationInput() {
    InputSpec s;
    s.index = 0;
    s.option = "icao";
    s.caption = "ICAO location";
    s.maxLength = 4;
    s.kind = kKindLetters;
    s.capitals = true;
    s.note = "ICAO location";
    return s;
}

bool WeatherLocationAccepted(const QString& text) {
    if (text.size() != 4) return false;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))) return false;
    }
    return true;
}

QString WeatherErrorText(std::int16_t status) {
    switch (status) {
        case kWebOk: return QString();
        case kWebOffline: return QStringLiteral("No Internet connection");
        case kWebNoHandle: return QStringLiteral("Unable to open an Internet connection");
        case kWebNotOpened: return QStringLiteral("Invalid URL");
        case kWebReadError: return QStringLiteral("Read data error");
        default:
            return QStringLiteral("Unable to get weather data") + QStringLiteral("\r\n") +
                   QStringLiteral("(unknown location or no available weather data)");
    }
}

QString WeatherErrorText(std::int16_t status, const WebResult& fetch) {
    const QString named = WebFailureText(fetch);
    if (status == kWeatherNoReport) {
        // The server answered; with an error status that status is named.
        const QString base = WeatherErrorText(status);
        if (fetch.failure != WebFailure::None || named.isEmpty()) return base;
        const QString answered = named.left(1).toLower() + named.mid(1);  // "the server answered 404 Not Found"
        const QString why = fetch.httpStatus == 404 || fetch.httpStatus == 410
                                ? QStringLiteral("unknown location or no available weather data; ") + answered
                                : answered;
        return QStringLiteral("Unable to get weather data\r\n(") + why + u')';
    }
    if (status == kWebOk || status == kWebOffline || named.isEmpty()) return WeatherErrorText(status);
    return named;
}

WeatherReport ReadWeatherFile(const WebResult& fetch, const QString& text, int currentYear) {
    WeatherReport r = ReadWeatherFile(fetch.status, text, currentYear);
    r.error = WeatherErrorText(r.status, fetch);
    return r;
}

WeatherReport ReadWeatherFile(std::int16_t fetchStatus, const QString& text, int currentYear) {
    WeatherReport r;
    r.status = fetchStatus;
    if (fetchStatus == kWebOk) {
        const QString year = text.left(4);
        const bool recent = year == QString::number(currentYear) ||
                            year == QString::number(currentYear - 1);
        r.status = kWeatherNoReport;
        if (recent) {
            const QStringList lines = text.split(u'\n');
            QStringList report;
            for (qsizetype i = 1; i < lines.size(); ++i) {
                const QString line = lines[i].trimmed();
                if (!line.isEmpty()) report << line;
            }
            if (!report.isEmpty()) {
                r.status = kWebOk;
                r.recorded = lines.front().trimmed();
                r.report = report.join(u' ');
            }
        }
    }
    r.error = WeatherErrorText(r.status);
    return r;
}

WeatherReport FetchWeather(const QString& icao, bool taf) {
    QString text;
    WebResult fetch;
    GetUrlText(WeatherReportUrl(icao, taf), text, &fetch);
    return ReadWeatherFile(fetch, text, weather::UtcYear(weather::Clock().NowUtc()));
}

}  // namespace tirvolo
