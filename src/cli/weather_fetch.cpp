#include "cli/weather_fetch.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

namespace tirvolo::cli {

namespace {

TirvoloWeatherFetch gFetcher = nullptr;

void Put(void* context, int field, const char* text, std::size_t size) {
    auto* answer = static_cast<WeatherAnswer*>(context);
    std::string value(text, size);
    switch (field) {
        case kTirvoloWeatherRecorded: answer->recorded = std::move(value); break;
        case kTirvoloWeatherReport: answer->report = std::move(value); break;
        case kTirvoloWeatherError: answer->error = std::move(value); break;
        default: break;
    }
}

std::string ExecutablePath() {
    std::array<char, 4096> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<std::size_t>(n)) : std::string();
}

bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The module's fetch, loaded once; on failure error says why.
TirvoloWeatherFetch LoadModule(std::string* error) {
    static TirvoloWeatherFetch loaded = nullptr;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const std::string exe = ExecutablePath();
        const std::string path = exe.empty() ? std::string() : WeatherModulePath(exe);
        if (path.empty()) {
            failure = std::string("the network module ") + kWeatherModuleName + " was not found";
        } else if (void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            // Kept loaded to the end: the Qt libraries it brings cannot be unloaded safely.
            loaded = reinterpret_cast<TirvoloWeatherFetch>(dlsym(handle, kWeatherFetchSymbol));
            if (!loaded) failure = "the network module " + path + " has no " + kWeatherFetchSymbol;
        } else {
            const char* why = dlerror();
            failure = "the network module cannot be loaded: " + std::string(why ? why : path.c_str());
        }
    }
    if (!loaded) *error = failure;
    return loaded;
}

}  // namespace

void SetWeatherFetcher(TirvoloWeatherFetch fetch) { gFetcher = fetch; }

std::string WeatherModulePath(const std::string& exePath) {
    const std::size_t slash = exePath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string(".") : exePath.substr(0, slash);
#ifdef TIRVOLO_CLI_MODULE_FROM_BINDIR
    const std::string installed = dir + "/" + TIRVOLO_CLI_MODULE_FROM_BINDIR + "/" + kWeatherModuleName;
    if (IsFile(installed)) return installed;
#endif
    const std::string beside = dir + "/" + kWeatherModuleName;
    return IsFile(beside) ? beside : std::string();
}

WeatherAnswer FetchWeatherReport(const std::string& icao, bool taf) {
    WeatherAnswer answer;
    // The entry point takes a C string: a location with a zero byte is none.
    if (icao.find('\0') != std::string::npos) {
        answer.status = -1;
        return answer;
    }
    TirvoloWeatherFetch fetch = gFetcher;
    if (!fetch) fetch = LoadModule(&answer.error);
    if (!fetch) {
        answer.status = kWeatherModuleMissing;
        return answer;
    }
    answer.status = fetch(icao.c_str(), taf ? 1 : 0, &Put, &answer);
    return answer;
}

}  // namespace tirvolo::cli
