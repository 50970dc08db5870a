// The weather server's address settings, without Qt: the command line's help
// names them without loading the network part.
#pragma once

namespace tirvolo {

// The server's base address: everything before "/observations/" or
// "/forecasts/". The environment variable TIRVOLO_WEATHER_URL replaces it.
inline constexpr const char* kDefaultWeatherBaseUrl = "https://tgftp.nws.noaa.gov/data";
inline constexpr const char* kWeatherUrlVariable = "TIRVOLO_WEATHER_URL";

}  // namespace tirvolo
