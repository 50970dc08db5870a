// The weather fetch of tirvolo-cli without Qt in the program: the fetch
// itself (src/net, the rules the "Airport weather" window follows too) lives
// in the network module, tirvolo-cli-net.so, loaded only when a report is
// asked for. A program that already contains the network code (the tests)
// hands its own fetch in with SetWeatherFetcher instead.
#pragma once

#include <cstddef>
#include <string>

extern "C" {

// What the fetch hands back, field by field (UTF-8 text).
enum TirvoloWeatherField { kTirvoloWeatherRecorded = 0, kTirvoloWeatherReport = 1, kTirvoloWeatherError = 2 };
using TirvoloWeatherPut = void (*)(void* context, int field, const char* text, std::size_t size);

// The module's entry point (named kWeatherFetchSymbol): fetches the METAR
// (taf 0) or TAF (taf 1) of a location. Returns -1 when the location is not
// one the window fetches (nothing is requested then), else the status of the
// fetched report (0 report read, 1 to 5 as the window's error texts), its
// texts given to put.
using TirvoloWeatherFetch = int (*)(const char* icao, int taf, TirvoloWeatherPut put, void* context);

}  // extern "C"

namespace tirvolo::cli {

inline constexpr const char* kWeatherModuleName = "tirvolo-cli-net.so";
inline constexpr const char* kWeatherFetchSymbol = "tirvolo_cli_fetch_weather_v1";

struct WeatherAnswer {
    // -1 location refused; 0 report read; 1 to 5 no report (error says why);
    // kWeatherModuleMissing when the network module could not be loaded.
    int status = 0;
    std::string recorded;
    std::string report;
    std::string error;
};

inline constexpr int kWeatherModuleMissing = 100;

// Fetches through the handed-in fetch, else through the network module.
WeatherAnswer FetchWeatherReport(const std::string& icao, bool taf);

// Replaces the network module by a fetch of this program (nullptr: the module
// again).
void SetWeatherFetcher(TirvoloWeatherFetch fetch);

// Where the network module is looked for, for a program at exePath: the
// installation's module folder (given relative to the program's folder),
// else the program's own folder (a build tree).
std::string WeatherModulePath(const std::string& exePath);

}  // namespace tirvolo::cli
