// The network part of tirvolo-cli: the airport-weather fetch of src/net (the
// window's own rules: limits, time-out, proxy, redirects), behind a plain C
// entry point. Built as the module tirvolo-cli-net.so, which the program
// loads only for the weather command, so that no other command loads Qt.
#include <QCoreApplication>
#include <memory>

#include "cli/weather_fetch.h"
#include "net/weather.h"

namespace {

void PutText(TirvoloWeatherPut put, void* context, int field, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    put(context, field, utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int tirvolo_cli_fetch_weather_v1(const char* icao, int taf,
                                                                                    TirvoloWeatherPut put,
                                                                                    void* context) {
    const QString location = QString::fromUtf8(icao);
    if (!tirvolo::WeatherLocationAccepted(location)) return -1;

    // The transfer runs on an event loop, which needs an application object.
    std::unique_ptr<QCoreApplication> app;
    static int argc = 1;
    static char name[] = "tirvolo-cli";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);

    const tirvolo::WeatherReport report = tirvolo::FetchWeather(location, taf != 0);
    PutText(put, context, kTirvoloWeatherRecorded, report.recorded);
    PutText(put, context, kTirvoloWeatherReport, report.report);
    PutText(put, context, kTirvoloWeatherError, report.error);
    return report.status;
}
