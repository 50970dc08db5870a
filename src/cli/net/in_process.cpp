// Linked into a program that contains the network code itself (the tests):
// tirvolo-cli's weather command then fetches in this process, with its
// limits and online test, instead of loading the network module.
#include "cli/weather_fetch.h"

extern "C" int tirvolo_cli_fetch_weather_v1(const char* icao, int taf, TirvoloWeatherPut put, void* context);

namespace {

[[maybe_unused]] const bool kRegistered = (tirvolo::cli::SetWeatherFetcher(&tirvolo_cli_fetch_weather_v1), true);

}  // namespace
