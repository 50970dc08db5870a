#include "cli/cli.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "calculators/atmosphere_calc.h"
#include "calculators/speed_calc.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

constexpr const char* kProgram = "tirvolo-cli";
// Numbers on the command line are always read and written with a full stop.
constexpr const char* kDecSep = ".";

constexpr int kDeltaIsaMin = -90;
constexpr int kDeltaIsaMax = 40;
constexpr int kMslpHpaMin = 870;
constexpr int kMslpHpaMax = 1084;
constexpr int kMslpInHgMin100 = 2569;  // 25.69 inHg in hundredths
constexpr int kMslpInHgMax100 = 3201;  // 32.01 inHg

const char* const kGeneralHelp =
    "Usage: tirvolo-cli COMMAND [OPTIONS]\n"
    "\n"
    "Commands:\n"
    "  atmosphere   standard atmosphere data at one altitude\n"
    "  speed        CAS, TAS, Mach number, EAS, TAT and dynamic pressure\n"
    "\n"
    "Run 'tirvolo-cli COMMAND --help' for the options of a command.\n"
    "Numbers are read and written with '.' as the decimal separator.\n";

const char* const kAtmosphereHelp =
    "Usage: tirvolo-cli atmosphere --altitude N [OPTIONS]\n"
    "\n"
    "Temperature, pressure, density, speed of sound and the standard ratios\n"
    "theta, delta and sigma at one altitude.\n"
    "\n"
    "Options:\n"
    "  --altitude N                       altitude, whole number (required):\n"
    "                                     ft true -1500 to 282150, ft geopotential -1500 to 278385,\n"
    "                                     m true -500 to 85999, m geopotential -500 to 84852\n"
    "  --altitude-unit ft|m               unit of the altitude (default ft)\n"
    "  --altitude-type true|geopotential  geometric (true) or geopotential altitude (default true)\n"
    "  --units metric|us                  output units (default metric)\n"
    "  --delta-isa N                      temperature deviation from ISA, whole deg C, -90 to 40\n"
    "  --mslp P                           mean sea level pressure: whole hPa 870 to 1084 (metric),\n"
    "                                     inHg 25.69 to 32.01 with at most two decimals (us)\n"
    "                                     (--delta-isa or --mslp selects the non-standard atmosphere)\n"
    "  --scientific                       scientific format for pressure, density and ratios\n"
    "  --json                             print one JSON object\n"
    "  --help                             show this help\n";

const char* const kSpeedHelp =
    "Usage: tirvolo-cli speed (--cas N | --tas N | --mach M) --fl N [OPTIONS]\n"
    "\n"
    "CAS, TAS, Mach number, EAS, total air temperature and dynamic pressure\n"
    "from one given speed at a flight level.\n"
    "\n"
    "Options (exactly one of --cas, --tas, --mach):\n"
    "  --cas N            calibrated air speed, whole kts, 0 to 1500\n"
    "  --tas N            true air speed, whole kts, 0 to 1500\n"
    "  --mach M           Mach number, 0 to 3.00, at most 5 characters\n"
    "  --fl N             flight level, whole number, 0 to 650 (required)\n"
    "  --delta-isa N      temperature deviation from ISA, whole deg C, -90 to 40\n"
    "  --units metric|us  units of TAT and dynamic pressure (default metric)\n"
    "  --json             print one JSON object\n"
    "  --help             show this help\n";

struct OptionSpec {
    std::string name;
    bool takesValue;
};

struct UsageError {
    std::string message;
};

using OptionValues = std::map<std::string, std::string>;

bool IsHelp(const std::string& a) { return a == "--help" || a == "-h"; }

// Reads "--name value", "--name=value" and "--flag" tokens after the command.
std::optional<UsageError> ParseOptions(const std::vector<std::string>& args,
                                       const std::string& command,
                                       const std::vector<OptionSpec>& specs, OptionValues& values) {
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& token = args[i];
        if (token.rfind("--", 0) != 0 || token.size() == 2)
            return UsageError{"unexpected argument '" + token + "' (see tirvolo-cli " + command +
                              " --help)"};
        std::string name = token;
        std::optional<std::string> inlineValue;
        if (auto eq = token.find('='); eq != std::string::npos) {
            name = token.substr(0, eq);
            inlineValue = token.substr(eq + 1);
        }
        auto spec = std::find_if(specs.begin(), specs.end(),
                                 [&](const OptionSpec& s) { return s.name == name; });
        if (spec == specs.end())
            return UsageError{"unknown option '" + name + "' for " + command +
                              " (see tirvolo-cli " + command + " --help)"};
        if (values.count(name)) return UsageError{name + " given more than once"};
        if (!spec->takesValue) {
            if (inlineValue) return UsageError{name + " takes no value"};
            values[name] = "";
            continue;
        }
        if (inlineValue) {
            values[name] = *inlineValue;
            continue;
        }
        if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0)
            return UsageError{name + " needs a value"};
        values[name] = args[++i];
    }
    return std::nullopt;
}

// What the input box's key filter lets through: digits only (kind 0), digits
// and one leading minus (kind 1), digits and one separator (kind 2), and no
// more characters than the box holds.
bool BoxCouldHold(const std::string& text, int kind, size_t maxLength) {
    if (text.size() > maxLength) return false;
    bool seenSep = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '-' && kind == 1 && i == 0) continue;
        if (c == '.' && kind == 2 && !seenSep) {
            seenSep = true;
            continue;
        }
        return false;
    }
    return true;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char* hex = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

void PrintResults(std::ostream& out, bool json, const std::vector<std::string>& labels,
                  const std::vector<std::string>& keys, const std::vector<std::string>& texts) {
    if (json) {
        out << '{';
        for (size_t i = 0; i < texts.size(); ++i) {
            if (i) out << ',';
            out << JsonString(keys[i]) << ':' << JsonString(texts[i]);
        }
        out << "}\n";
        return;
    }
    for (size_t i = 0; i < texts.size(); ++i) out << labels[i] << ": " << texts[i] << '\n';
}

std::optional<UsageError> ReadDeltaIsa(const OptionValues& values, int& deltaIsa) {
    auto it = values.find("--delta-isa");
    if (it == values.end()) return std::nullopt;
    std::string text = it->second;
    // The window's readout writes positive deviations with "+": accept it too.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.erase(0, 1);
    std::int32_t v = 0;
    if (!IntTextAcceptable(text, false, kDeltaIsaMin, kDeltaIsaMax) || !ParseIntText(text, v))
        return UsageError{"--delta-isa must be a whole number from -90 to 40 (°C)"};
    deltaIsa = v;
    return std::nullopt;
}

// --mslp as the window's MSLPScroll value: metric v = P - 1013; US units
// v = (P - 29.92) x 100, taken exactly from the typed hundredths.
std::optional<UsageError> ReadMslp(const std::string& text, int unitSystem, int& scroll) {
    if (unitSystem == 0) {
        std::int32_t p = 0;
        if (!BoxCouldHold(text, 0, text.size()) ||
            !IntTextAcceptable(text, false, kMslpHpaMin, kMslpHpaMax) || !ParseIntText(text, p))
            return UsageError{"--mslp must be a whole number from 870 to 1084 (hPa)"};
        scroll = p - 1013;
        return std::nullopt;
    }
    const UsageError bad{"--mslp must be a number from 25.69 to 32.01 with at most two decimals (inHg)"};
    if (!BoxCouldHold(text, 2, text.size()) ||
        !RealTextAcceptable(text, kDecSep, false, 25.69, 32.01))
        return bad;
    const auto dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const std::string frac = dot == std::string::npos ? "" : text.substr(dot + 1);
    if (frac.size() > 2) return bad;
    int hundredths = 0;
    for (char c : whole) hundredths = hundredths * 10 + (c - '0');
    hundredths *= 100;
    if (!frac.empty()) hundredths += (frac[0] - '0') * 10;
    if (frac.size() == 2) hundredths += frac[1] - '0';
    if (hundredths < kMslpInHgMin100 || hundredths > kMslpInHgMax100) return bad;
    scroll = hundredths - 2992;
    return std::nullopt;
}

std::optional<UsageError> ReadUnits(const OptionValues& values, int& unitSystem) {
    auto it = values.find("--units");
    if (it == values.end()) return std::nullopt;
    if (it->second == "metric")
        unitSystem = 0;
    else if (it->second == "us")
        unitSystem = 1;
    else
        return UsageError{"--units must be metric or us"};
    return std::nullopt;
}

int Fail(std::ostream& err, const UsageError& e) {
    err << kProgram << ": " << e.message << '\n';
    return 2;
}

int RunAtmosphere(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::vector<OptionSpec> specs = {
        {"--altitude", true}, {"--altitude-unit", true}, {"--altitude-type", true},
        {"--units", true},    {"--delta-isa", true},     {"--mslp", true},
        {"--scientific", false}, {"--json", false}};
    OptionValues values;
    if (auto e = ParseOptions(args, "atmosphere", specs, values)) return Fail(err, *e);

    AtmosphereInput in;
    in.decSep = kDecSep;
    if (auto it = values.find("--altitude-unit"); it != values.end()) {
        if (it->second == "ft")
            in.altUnits = 0;
        else if (it->second == "m")
            in.altUnits = 1;
        else
            return Fail(err, {"--altitude-unit must be ft or m"});
    }
    if (auto it = values.find("--altitude-type"); it != values.end()) {
        if (it->second == "true")
            in.altType = 0;
        else if (it->second == "geopotential")
            in.altType = 1;
        else
            return Fail(err, {"--altitude-type must be true or geopotential"});
    }
    if (auto e = ReadUnits(values, in.unitSystem)) return Fail(err, *e);

    auto alt = values.find("--altitude");
    if (alt == values.end()) return Fail(err, {"--altitude is required (see tirvolo-cli atmosphere --help)"});
    const AltitudeSpec spec = AtmosphereAltitudeSpec(in.altUnits, in.altType);
    if (!BoxCouldHold(alt->second, 1, 6) ||
        !IntTextAcceptable(alt->second, false, spec.range.min, spec.range.max))
        return Fail(err, {"--altitude must be a whole number from " + std::to_string(spec.range.min) +
                              " to " + std::to_string(spec.range.max) + " (" + spec.unit + ", " +
                              (in.altType == 1 ? "geopotential" : "true") + " altitude)"});
    in.altitudeText = alt->second;

    if (auto e = ReadDeltaIsa(values, in.deltaIsa)) return Fail(err, *e);
    if (auto it = values.find("--mslp"); it != values.end())
        if (auto e = ReadMslp(it->second, in.unitSystem, in.mslp)) return Fail(err, *e);
    in.nonStandard = values.count("--delta-isa") || values.count("--mslp");
    in.scientific = values.count("--scientific") > 0;

    const AtmosphereOutput result = CalculateAtmosphere(in);
    if (!result.calculated) return Fail(err, {"the atmosphere could not be calculated"});

    const AtmosphereCaptions captions = AtmosphereUnitCaptions(in.unitSystem);
    std::vector<std::string> labels(captions.results.begin(), captions.results.end());
    labels.insert(labels.end(), {"Temperature ratio (theta)", "Pressure ratio (delta)",
                                 "Density ratio (sigma)"});
    PrintResults(out, values.count("--json") > 0, labels,
                 {"temperature", "pressure", "density", "speed_of_sound", "theta", "delta", "sigma"},
                 {result.dataR.begin(), result.dataR.end()});
    return 0;
}

int RunSpeed(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::vector<OptionSpec> specs = {{"--cas", true},   {"--tas", true},
                                           {"--mach", true},  {"--fl", true},
                                           {"--delta-isa", true}, {"--units", true},
                                           {"--json", false}};
    OptionValues values;
    if (auto e = ParseOptions(args, "speed", specs, values)) return Fail(err, *e);

    const char* const modes[3] = {"--cas", "--tas", "--mach"};
    int given = 0;
    SpeedInput in;
    in.decSep = kDecSep;
    for (int m = 0; m < 3; ++m)
        if (values.count(modes[m])) {
            ++given;
            in.inputMode = m;
        }
    if (given != 1) return Fail(err, {"give exactly one of --cas, --tas, --mach (see tirvolo-cli speed --help)"});
    if (auto e = ReadUnits(values, in.unitSystem)) return Fail(err, *e);

    const SpeedBoxSpec box = SpeedInputSpec(in.inputMode);
    const std::string& speedText = values.at(modes[in.inputMode]);
    const bool speedOk =
        BoxCouldHold(speedText, box.keyKind, static_cast<size_t>(box.maxLength)) &&
        (box.real ? RealTextAcceptable(speedText, kDecSep, false, box.min, box.max)
                  : IntTextAcceptable(speedText, false, static_cast<std::int32_t>(box.min),
                                      static_cast<std::int32_t>(box.max)));
    if (!speedOk) {
        if (in.inputMode == 2)
            return Fail(err, {"--mach must be a number from 0 to 3.00 (at most 5 characters)"});
        return Fail(err, {std::string(modes[in.inputMode]) + " must be a whole number from 0 to 1500 (kts)"});
    }
    in.speedText = speedText;

    auto fl = values.find("--fl");
    if (fl == values.end()) return Fail(err, {"--fl is required (see tirvolo-cli speed --help)"});
    if (!BoxCouldHold(fl->second, 0, 3) ||
        !IntTextAcceptable(fl->second, false, kFlightLevelMin, kFlightLevelMax))
        return Fail(err, {"--fl must be a whole number from 0 to 650 (flight level)"});
    in.flightLevelText = fl->second;

    if (auto e = ReadDeltaIsa(values, in.deltaIsa)) return Fail(err, *e);

    const SpeedOutput result = CalculateSpeed(in);
    if (!result.calculated) return Fail(err, {"the speeds could not be calculated"});

    const SpeedUnitTexts unitTexts = SpeedUnitCaptions(in.unitSystem);
    PrintResults(out, values.count("--json") > 0,
                 {"CAS (kts)", "TAS (kts)", "Mach number", "EAS (kts)", unitTexts.tatCaption,
                  unitTexts.qCaption},
                 {"cas", "tas", "mach", "eas", "tat", "dynamic_pressure"},
                 {result.dataR.begin(), result.dataR.end()});
    return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kProgram << ": no command given\n\n" << kGeneralHelp;
        return 2;
    }
    const std::string& command = args[0];
    const bool help = std::any_of(args.begin() + 1, args.end(), IsHelp);
    if (IsHelp(command)) {
        out << kGeneralHelp;
        return 0;
    }
    if (command == "atmosphere") {
        if (help) {
            out << kAtmosphereHelp;
            return 0;
        }
        return RunAtmosphere(args, out, err);
    }
    if (command == "speed") {
        if (help) {
            out << kSpeedHelp;
            return 0;
        }
        return RunSpeed(args, out, err);
    }
    err << kProgram << ": unknown command '" << command << "' (see tirvolo-cli --help)\n";
    return 2;
}

}  // namespace tirvolo
