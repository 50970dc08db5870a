// Every input box and scroll bar of the windows accepts and refuses the same
// texts as the command-line option made from the same input table.
#include <QScrollBar>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "calculators/atmosphere_calc.h"
#include "calculators/atmosphere_window.h"
#include "calculators/changeover_calc.h"
#include "calculators/changeover_window.h"
#include "calculators/density_altitude_calc.h"
#include "calculators/density_altitude_window.h"
#include "calculators/descent_calc.h"
#include "calculators/descent_window.h"
#include "calculators/common_inputs.h"
#include "calculators/intersection_calc.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_calc.h"
#include "calculators/magvar_window.h"
#include "calculators/point_calc.h"
#include "calculators/point_window.h"
#include "calculators/speed_calc.h"
#include "calculators/speed_window.h"
#include "calculators/holding_calc.h"
#include "calculators/holding_window.h"
#include "calculators/racetrack_calc.h"
#include "calculators/racetrack_window.h"
#include "calculators/stall_calc.h"
#include "calculators/stall_window.h"
#include "calculators/sunrise_calc.h"
#include "calculators/sunrise_window.h"
#include "calculators/tracks_calc.h"
#include "calculators/tracks_window.h"
#include "calculators/turn_calc.h"
#include "calculators/turn_window.h"
#include "calculators/unit_conversion_calc.h"
#include "calculators/unit_conversion_window.h"
#include "calculators/weather_window.h"
#include "calculators/wind_calc.h"
#include "calculators/wind_window.h"
#include "cli/cli.h"
#include "core/numtext.h"
#include "support/net_fakes.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

bool CliAccepts(std::vector<std::string> args, const std::string& option, const std::string& text) {
    if (!option.empty()) args.push_back("--" + option + "=" + text);
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    // 3: the inputs were taken, and the calculation refused as the window does.
    EXPECT_TRUE(status == 0 || status == 2 || status == 3) << err.str();
    return status != 2;
}

// Texts around the box's range and its key filter.
std::vector<std::string> Probes(const InputSpec& s) {
    std::vector<std::string> texts = {"", "-", "0", "-0", "00", "1.5", "1,5", ".5", "5.", "+5",
                                      "1e3", "abc", " 5", "5 ", "--5"};
    const double step = s.real ? 0.01 : 1;
    for (double v : {s.min, s.max, s.min - step, s.max + step, s.min + step, s.max - step}) {
        texts.push_back(NumberText(v));
        texts.push_back(s.real ? FormatMask(v, "0.00") : FormatMask(v, "0"));
    }
    texts.push_back(std::string(static_cast<size_t>(s.maxLength), '1'));
    texts.push_back(std::string(static_cast<size_t>(s.maxLength) + 1, '1'));
    texts.push_back("0" + NumberText(s.max));
    return texts;
}

// Types each probe text into the window's box spec.index key by key, as a user
// would, and expects the window to accept it (the box holds exactly that text
// and counts it valid) exactly when cliAccepts does. Returns how many the
// window accepted.
int CompareProbes(QWidget* w, const InputSpec& spec, const std::string& name,
                  const std::function<bool(const std::string&)>& cliAccepts) {
    const QString boxName = QString("InBox%1").arg(spec.index);
    auto* box = Child<QLineEdit>(w, boxName);
    if (!box) return 0;
    int accepted = 0;
    for (const std::string& text : Probes(spec)) {
        box->clear();
        Type(w, boxName, QString::fromStdString(text));
        const bool windowAccepts =
            box->text().toStdString() == text && InputValid.at(static_cast<size_t>(spec.index));
        EXPECT_EQ(cliAccepts(text), windowAccepts) << name << " '" << text << "'";
        accepted += windowAccepts;
    }
    return accepted;
}

struct BoxCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;  // options chosen before typing
    std::function<InputSpec()> spec;
    std::vector<std::string> cli;     // the command with every other required input
};

class BoxAgreement : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxAgreement, SameTextsAcceptedAndRefused) {
    const BoxCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const InputSpec spec = c.spec();
    ASSERT_NE(Child<QLineEdit>(w, QString("InBox%1").arg(spec.index)), nullptr);
    const int accepted = CompareProbes(w, spec, c.name, [&](const std::string& text) {
        // A box that may stay empty is the option left out: the command line has no empty values.
        return text.empty() && spec.mayBeEmpty ? CliAccepts(c.cli, {}, {})
                                               : CliAccepts(c.cli, spec.option, text);
    });
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewAtmosphere() { return new AtmosphereWindow; }
CalcForm* NewSpeed() { return new SpeedWindow; }
CalcForm* NewChangeover() { return new ChangeoverWindow; }
CalcForm* NewDescent() { return new DescentWindow; }
CalcForm* NewDensityAltitude() { return new DensityAltitudeWindow; }
CalcForm* NewStall() { return new StallWindow; }
// The stall window follows the default unit system.
CalcForm* NewStallUs() {
    Settings.DefaultUnitSystem = 1;
    return new StallWindow;
}
CalcForm* NewWind() { return new WindWindow; }
CalcForm* NewTurn() { return new TurnWindow; }
CalcForm* NewRacetrack() { return new RacetrackWindow; }
CalcForm* NewHolding() { return new HoldingWindow; }

// The wind command of a mode with every used box but one filled.
std::vector<std::string> WindCli(int mode, int without) {
    const char* const names[3] = {"known", "unknown", "runway"};
    const char* const values[4] = {"200", "100", "90", "45"};
    std::vector<std::string> args = {"wind", names[mode]};
    for (int i = 0; i < 4; ++i)
        if (i != without && WindInputUsed(mode, i)) {
            args.push_back("--" + WindInput(mode, i).option);
            args.push_back(values[i]);
        }
    return args;
}

std::vector<std::string> RacetrackCli(int without) {
    const char* const values[4] = {"120", "180", "20", "90"};
    std::vector<std::string> args = {"racetrack"};
    for (int i = 0; i < 4; ++i)
        if (i != without) {
            args.push_back("--" + RacetrackInput(i).option);
            args.push_back(values[i]);
        }
    return args;
}

std::vector<BoxCase> PatternBoxes() {
    std::vector<BoxCase> cases;
    static const char* const windNames[3][4] = {
        {"wind known tas", "wind known track", "wind known speed", "wind known direction"},
        {"wind unknown tas", "wind unknown ground speed", "wind unknown track", "wind unknown heading"},
        {"", "wind runway heading", "wind runway speed", "wind runway direction"}};
    static const char* const modeButtons[3] = {"Optknown0", "Optknown1", "Optknown2"};
    for (int mode = 0; mode < 3; ++mode)
        for (int i = 0; i < 4; ++i)
            if (WindInputUsed(mode, i))
                cases.push_back({windNames[mode][i], NewWind, {modeButtons[mode]},
                                 [mode, i] { return WindInput(mode, i); }, WindCli(mode, i)});
    cases.push_back({"turn tas", NewTurn, {}, TurnTasInput, {"turn"}});
    cases.push_back({"turn intercept", NewTurn, {}, TurnInterceptInput, {"turn", "--tas", "120", "--distance", "10"}});
    cases.push_back({"turn distance", NewTurn, {}, TurnDistanceInput, {"turn", "--tas", "120", "--intercept", "30"}});
    static const char* const raceNames[4] = {"racetrack tas", "racetrack outbound", "racetrack wind speed",
                                             "racetrack wind direction"};
    for (int i = 0; i < 4; ++i)
        cases.push_back({raceNames[i], NewRacetrack, {}, [i] { return RacetrackInput(i); }, RacetrackCli(i)});
    cases.push_back({"holding outbound", NewHolding, {}, [] { return HoldingInput(0); }, {"holding", "--track", "110"}});
    cases.push_back({"holding outbound left", NewHolding, {"HDTurn1"}, [] { return HoldingInput(0); },
                     {"holding", "--left"}});
    cases.push_back({"holding track", NewHolding, {}, [] { return HoldingInput(1); }, {"holding", "--outbound", "180"}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(PatternWindows, BoxAgreement, ::testing::ValuesIn(PatternBoxes()));

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxAgreement,
    ::testing::Values(
        BoxCase{"altitude ft true", NewAtmosphere, {"OptAltUnits0", "OptAlt0"},
                [] { return AtmosphereAltitudeInput(0, 0); }, {"atmosphere"}},
        BoxCase{"altitude ft geopotential", NewAtmosphere, {"OptAltUnits0", "OptAlt1"},
                [] { return AtmosphereAltitudeInput(0, 1); },
                {"atmosphere", "--altitude-type", "geopotential"}},
        BoxCase{"altitude m true", NewAtmosphere, {"OptAltUnits1", "OptAlt0"},
                [] { return AtmosphereAltitudeInput(1, 0); }, {"atmosphere", "--altitude-unit", "m"}},
        BoxCase{"altitude m geopotential", NewAtmosphere, {"OptAltUnits1", "OptAlt1"},
                [] { return AtmosphereAltitudeInput(1, 1); },
                {"atmosphere", "--altitude-unit", "m", "--altitude-type", "geopotential"}},
        BoxCase{"cas", NewSpeed, {"Optinput0"}, [] { return SpeedValueInput(0); },
                {"speed", "--fl", "350"}},
        BoxCase{"tas", NewSpeed, {"Optinput1"}, [] { return SpeedValueInput(1); },
                {"speed", "--fl", "350"}},
        BoxCase{"mach", NewSpeed, {"Optinput2"}, [] { return SpeedValueInput(2); },
                {"speed", "--fl", "350"}},
        BoxCase{"flight level", NewSpeed, {"Optinput0"}, [] { return FlightLevelInput(); },
                {"speed", "--cas", "280"}},
        BoxCase{"changeover ias", NewChangeover, {}, ChangeoverIasInput,
                {"changeover", "--mach", "0.8"}},
        BoxCase{"changeover mach", NewChangeover, {}, ChangeoverMachInput,
                {"changeover", "--ias", "300"}},
        BoxCase{"descent initial level", NewDescent, {}, [] { return DescentInput(0); },
                {"descent", "--fl-final", "0", "--ias", "250", "--rod", "2000"}},
        BoxCase{"descent final level", NewDescent, {}, [] { return DescentInput(1); },
                {"descent", "--fl-initial", "100", "--ias", "250", "--rod", "2000"}},
        BoxCase{"descent ias", NewDescent, {}, [] { return DescentInput(2); },
                {"descent", "--fl-initial", "100", "--fl-final", "0", "--rod", "2000"}},
        BoxCase{"descent mach", NewDescent, {}, [] { return DescentInput(3); },
                {"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod", "2000"}},
        BoxCase{"descent wind", NewDescent, {}, [] { return DescentInput(4); },
                {"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod", "2000"}},
        BoxCase{"density altitude", NewDensityAltitude, {}, [] { return DensityAltitudeInput(0, 0); },
                {"density-altitude", "--altimeter", "1013", "--temperature", "15", "--dew-point", "10"}},
        BoxCase{"altimeter hPa", NewDensityAltitude, {"OptUnits0"}, [] { return DensityAltitudeInput(1, 0); },
                {"density-altitude", "--altitude", "0", "--temperature", "15", "--dew-point", "10"}},
        BoxCase{"altimeter inHg", NewDensityAltitude, {"OptUnits1"}, [] { return DensityAltitudeInput(1, 1); },
                {"density-altitude", "--altitude", "0", "--temperature", "59", "--dew-point", "50",
                 "--units", "us"}},
        BoxCase{"temperature C", NewDensityAltitude, {"OptUnits0"}, [] { return DensityAltitudeInput(2, 0); },
                {"density-altitude", "--altitude", "0", "--altimeter", "1013", "--dew-point", "10"}},
        BoxCase{"temperature F", NewDensityAltitude, {"OptUnits1"}, [] { return DensityAltitudeInput(2, 1); },
                {"density-altitude", "--altitude", "0", "--altimeter", "29.92", "--dew-point", "50",
                 "--units", "us"}},
        BoxCase{"dew point C", NewDensityAltitude, {"OptUnits0"}, [] { return DensityAltitudeInput(3, 0); },
                {"density-altitude", "--altitude", "0", "--altimeter", "1013", "--temperature", "15"}},
        BoxCase{"dew point F", NewDensityAltitude, {"OptUnits1"}, [] { return DensityAltitudeInput(3, 1); },
                {"density-altitude", "--altitude", "0", "--altimeter", "29.92", "--temperature", "59",
                 "--units", "us"}},
        BoxCase{"clmax", NewStall, {"OptRef0"}, [] { return StallInput(0, 0, 0); },
                {"stall", "--wing-area", "100", "--altitude", "0", "--weight", "50000"}},
        BoxCase{"wing area m2", NewStall, {"OptRef0"}, [] { return StallInput(1, 0, 0); },
                {"stall", "--clmax", "1.5", "--altitude", "0", "--weight", "50000"}},
        BoxCase{"wing area sqft", NewStallUs, {"OptRef0"}, [] { return StallInput(1, 0, 1); },
                {"stall", "--clmax", "1.5", "--altitude", "0", "--weight", "50000", "--units", "us"}},
        BoxCase{"mtow kg", NewStall, {"OptRef1"}, [] { return StallInput(0, 1, 0); },
                {"stall", "--reference", "--vs", "120", "--altitude", "0", "--weight", "500"}},
        BoxCase{"mtow lb", NewStallUs, {"OptRef1"}, [] { return StallInput(0, 1, 1); },
                {"stall", "--reference", "--vs", "120", "--altitude", "0", "--weight", "1000",
                 "--units", "us"}},
        BoxCase{"reference vs", NewStall, {"OptRef1"}, [] { return StallInput(1, 1, 0); },
                {"stall", "--reference", "--mtow", "60000", "--altitude", "0", "--weight", "60000"}},
        BoxCase{"stall altitude", NewStall, {"OptRef0"}, [] { return StallInput(2, 0, 0); },
                {"stall", "--clmax", "1.5", "--wing-area", "100", "--weight", "50000"}},
        BoxCase{"weight kg", NewStall, {"OptRef0"}, [] { return StallInput(3, 0, 0); },
                {"stall", "--clmax", "1.5", "--wing-area", "100", "--altitude", "0"}},
        BoxCase{"weight lb", NewStallUs, {"OptRef0"}, [] { return StallInput(3, 0, 1); },
                {"stall", "--clmax", "1.5", "--wing-area", "100", "--altitude", "0", "--units", "us"}}));

// Boxes whose command-line value is not a single "--option=value": the
// command line is built around the text by args.
struct ArgsCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;
    std::function<InputSpec()> spec;
    std::function<std::vector<std::string>(const std::string&)> args;
};

class ArgsAgreement : public ::testing::TestWithParam<ArgsCase> {};

TEST_P(ArgsAgreement, SameTextsAcceptedAndRefused) {
    const ArgsCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const InputSpec spec = c.spec();
    ASSERT_NE(Child<QLineEdit>(w, QString("InBox%1").arg(spec.index)), nullptr);
    const int accepted = CompareProbes(w, spec, c.name, [&](const std::string& text) {
        std::ostringstream out, err;
        const int status = RunCli(c.args(text), out, err);
        EXPECT_TRUE(status == 0 || status == 2) << err.str();
        return status == 0;
    });
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewUnitConversion() { return new UnitConversionWindow; }
CalcForm* NewSunrise() { return new SunriseWindow; }

std::vector<std::string> SunArgs(const std::string& lat, const std::string& lon) {
    return {"sun", "--lat", lat, "--lon", lon, "--date", "2024-06-21"};
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ArgsAgreement,
    ::testing::Values(
        ArgsCase{"conversion value", NewUnitConversion, {}, ConversionValueInput,
                 [](const std::string& t) {
                     return std::vector<std::string>{"convert", "--type", "speed", "--from", "kt",
                                                     "--to", "km/h", "--", t};
                 }},
        ArgsCase{"angle D", NewUnitConversion, {"OptDin0"}, [] { return AngleInputs(kAngleD)[0]; },
                 [](const std::string& t) { return std::vector<std::string>{"angle", "--d=" + t}; }},
        ArgsCase{"angle D-M degrees", NewUnitConversion, {"OptDin1"},
                 [] { return AngleInputs(kAngleDM)[0]; },
                 [](const std::string& t) { return std::vector<std::string>{"angle", "--dm", t, "30"}; }},
        ArgsCase{"angle D-M minutes", NewUnitConversion, {"OptDin1"},
                 [] { return AngleInputs(kAngleDM)[1]; },
                 [](const std::string& t) { return std::vector<std::string>{"angle", "--dm", "10", t}; }},
        ArgsCase{"angle D-M-S degrees", NewUnitConversion, {"OptDin2"},
                 [] { return AngleInputs(kAngleDMS)[0]; },
                 [](const std::string& t) {
                     return std::vector<std::string>{"angle", "--dms", t, "30", "15"};
                 }},
        ArgsCase{"angle D-M-S minutes", NewUnitConversion, {"OptDin2"},
                 [] { return AngleInputs(kAngleDMS)[1]; },
                 [](const std::string& t) {
                     return std::vector<std::string>{"angle", "--dms", "10", t, "15"};
                 }},
        ArgsCase{"sun latitude degrees", NewSunrise, {}, [] { return SunriseInputs().lat.parts[0]; },
                 [](const std::string& t) { return SunArgs("N" + t + ":30", "E002:21"); }},
        ArgsCase{"sun latitude minutes", NewSunrise, {}, [] { return SunriseInputs().lat.parts[1]; },
                 [](const std::string& t) { return SunArgs("S48:" + t, "E002:21"); }},
        ArgsCase{"sun longitude degrees", NewSunrise, {}, [] { return SunriseInputs().lon.parts[0]; },
                 [](const std::string& t) { return SunArgs("N48:51", "W" + t + ":21"); }},
        ArgsCase{"sun longitude minutes", NewSunrise, {}, [] { return SunriseInputs().lon.parts[1]; },
                 [](const std::string& t) { return SunArgs("N48:51", "E002:" + t); }},
        ArgsCase{"angle D-M-S seconds", NewUnitConversion, {"OptDin2"},
                 [] { return AngleInputs(kAngleDMS)[2]; },
                 [](const std::string& t) {
                     return std::vector<std::string>{"angle", "--dms", "10", "30", t};
                 }}));

struct ScrollCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;
    std::function<ScrollSpec()> spec;
    std::vector<std::string> cli;
};

class ScrollAgreement : public ::testing::TestWithParam<ScrollCase> {};

// The command line takes the value a bar position stands for; it accepts
// exactly the values of the bar's positions.
TEST_P(ScrollAgreement, SameRange) {
    const ScrollCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    const ScrollSpec spec = c.spec();
    auto* bar = Child<QScrollBar>(w, QString::fromStdString(spec.name));
    ASSERT_NE(bar, nullptr);
    const std::string mask = spec.decimals ? "0." + std::string(spec.decimals, '0') : "0";
    for (int v = bar->minimum() - 2; v <= bar->maximum() + 2; ++v) {
        const double shown = (spec.origin + v) / std::pow(10.0, spec.decimals);
        const bool onBar = v >= bar->minimum() && v <= bar->maximum();
        EXPECT_EQ(CliAccepts(c.cli, spec.option, FormatMask(shown, mask)), onBar) << c.name << " " << v;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ScrollAgreement,
    ::testing::Values(
        ScrollCase{"atmosphere delta ISA", NewAtmosphere, {"CheckNSA"}, DeltaIsaScroll,
                   {"atmosphere", "--altitude", "0"}},
        ScrollCase{"mslp hPa", NewAtmosphere, {"CheckNSA", "OptUnits0"}, [] { return MslpScroll(0); },
                   {"atmosphere", "--altitude", "0"}},
        ScrollCase{"mslp inHg", NewAtmosphere, {"CheckNSA", "OptUnits1"}, [] { return MslpScroll(1); },
                   {"atmosphere", "--altitude", "0", "--units", "us"}},
        ScrollCase{"speed delta ISA", NewSpeed, {}, DeltaIsaScroll,
                   {"speed", "--cas", "280", "--fl", "350"}},
        ScrollCase{"sun local offset", NewSunrise, {"TTOpt1"}, LocalOffsetScroll,
                   {"sun", "--lat", "N48", "--lon", "E002", "--date", "2024-06-21"}},
        ScrollCase{"descent slope", NewDescent, {"CheckDM1"}, DescentSlopeScroll,
                   {"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250"}},
        ScrollCase{"descent delta ISA", NewDescent, {}, DeltaIsaScroll,
                   {"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod", "2000"}},
        ScrollCase{"stall bank", NewStall, {}, StallBankScroll,
                   {"stall", "--clmax", "1.5", "--wing-area", "100", "--altitude", "0", "--weight", "50000"}}));

// The rate-of-descent bar stands for 100 fpm a step; --rod takes the same rates
// (positive, in fpm) and nothing between them.
TEST(RodBarAgreement, SameRates) {
    ResetProgramState();
    DescentWindow form;
    form.Show();
    QWidget* w = form.Window();
    // At load, and chosen again after the slope (the bar then runs the other way).
    for (const std::vector<const char*>& clicks : {std::vector<const char*>{},
                                                    std::vector<const char*>{"CheckDM1", "CheckDM0"}}) {
        for (const char* option : clicks) Click(w, option);
        auto* bar = Child<QScrollBar>(w, "RODScroll");
        ASSERT_NE(bar, nullptr);
        const std::vector<std::string> cli = {"descent", "--fl-initial", "100", "--fl-final", "0",
                                              "--ias", "250"};
        for (int fpm = 100; fpm <= 5200; fpm += 50) {
            const int v = fpm / 100;
            const bool onBar = fpm % 100 == 0 && v >= bar->minimum() && v <= bar->maximum();
            EXPECT_EQ(CliAccepts(cli, "rod", std::to_string(fpm)), onBar) << fpm;
        }
    }
}

// The weather location: the window's "Get Data" is enabled after typing the
// text (small letters shown as capitals) exactly when the command takes it as
// its ICAO argument. Offline, so the command fetches nothing: status 1 for a
// location it takes, 2 for one it refuses.
TEST(WeatherLocationAgreement, SameTextsAcceptedAndRefused) {
    ResetProgramState();
    FakeOnline offline(false);
    WeatherWindow form;
    form.Show();
    QWidget* w = form.Window();
    auto* box = Child<QLineEdit>(w, "inboxICAO");
    auto* get = Child<QPushButton>(w, "CmdGetWeather");
    ASSERT_TRUE(box && get);
    int accepted = 0;
    for (const char* probe : {"", "L", "LFP", "LFPG", "lfpg", "LfPg", "zzzz", "LFPGX", "LF1G", "1234", "LF G",
                              "LF-G", "LF.G", "LF/G", " LFPG", "LFPG ", "\xc3\x89GLL"}) {
        const QString text = QString::fromUtf8(probe);
        box->clear();
        Type(w, "inboxICAO", text);
        const bool windowAccepts = box->text() == text.toUpper() && get->isEnabled();
        std::ostringstream out, err;
        const int status = RunCli({"weather", probe}, out, err);
        EXPECT_TRUE(status == 1 || status == 2) << probe << err.str();
        EXPECT_EQ(status == 1, windowAccepts) << "'" << probe << "'";
        accepted += windowAccepts;
    }
    EXPECT_EQ(accepted, 4);
}

}  // namespace

// ---- The search window's identifier box and tirvolo-cli waypoint IDENT ----------------

#include "navdb/frmimport.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"

namespace {

class IdentAgreement : public ::testing::TestWithParam<std::string> {};

TEST_P(IdentAgreement, SameIdentifiersAcceptedAndRefused) {
    const std::string& text = GetParam();
    ResetProgramState();
    TempFolder files;
    // One airport, LFPG (key 373400640), so that the command has a database to search.
    const std::string db = files.Write(
        "one.dat", Image(0x19070549, 1, 1, Index({{'L', 1}}), {RawRecord{373400640, 49 * 36000 * 256, 0}}));

    FrmImport w;
    w.show();
    Type(&w, "inICAO", QString::fromStdString(text));
    // The window takes a text when every key went in (small letters as
    // capitals) and the search can run.
    const bool windowAccepts = Text(&w, "inICAO") == QString::fromStdString(text).toUpper() &&
                               Child<QPushButton>(&w, "cmdSearch")->isEnabled();
    std::ostringstream out, err;
    const int status = RunCli({"waypoint", "--db", db, text}, out, err);
    EXPECT_TRUE(status == 0 || status == 2) << err.str();
    EXPECT_EQ(status == 0, windowAccepts) << "'" << text << "' " << err.str();
}

INSTANTIATE_TEST_SUITE_P(Texts, IdentAgreement,
                         ::testing::Values("LFPG", "lfpg", "A", "1", "K1X2Z", "k1x2z", "LFPGXY", "LF-PG", "LF PG",
                                           " LFPG", "", "LFPG.", "#", "_"));

}  // namespace
// ---- Navigation windows: coordinate parts, tracks, distances, variations ----


namespace {

using CliFor = std::function<std::vector<std::string>(const std::string& text)>;

struct NavBoxCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;
    InputSpec spec;
    CliFor cli;  // the command line with the text in place of the box
};

class NavBoxAgreement : public ::testing::TestWithParam<NavBoxCase> {};

bool CliTakes(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    // 3: the inputs were taken, and the calculation refused as the window does.
    EXPECT_TRUE(status == 0 || status == 2 || status == 3) << err.str();
    return status != 2;
}

TEST_P(NavBoxAgreement, SameTextsAcceptedAndRefused) {
    const NavBoxCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const char* option : c.clicks) Click(w, option);
    ASSERT_NE(Child<QLineEdit>(w, QString("InBox%1").arg(c.spec.index)), nullptr);
    const int accepted =
        CompareProbes(w, c.spec, c.name, [&](const std::string& text) { return CliTakes(c.cli(text)); });
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewTracks() { return new TracksWindow; }
CalcForm* NewPoint() {
    auto* w = new PointWindow;
    w->DistUnit = 0;
    return w;
}
CalcForm* NewIntersection() { return new IntersectionWindow; }
CalcForm* NewMagVar() { return new MagVarWindow; }

// A point "N<d>:<m>:<s>,E<d>:<m>:<s>" with one part replaced by text.
std::string PointWith(int part, const std::string& text) {
    std::string p[6] = {"45", "30", "15", "002", "20", "10"};
    p[part] = text;
    return "N" + p[0] + ":" + p[1] + ":" + p[2] + ",E" + p[3] + ":" + p[4] + ":" + p[5];
}

std::vector<NavBoxCase> NavBoxCases() {
    std::vector<NavBoxCase> cases;
    const PointInputs from = TracksOriginInputs(), to = TracksDestinationInputs();
    const std::vector<InputSpec> fromBoxes = AllBoxes(from), toBoxes = AllBoxes(to);
    for (int part = 0; part < 6; ++part) {
        cases.push_back({"tracks origin part", NewTracks, {}, fromBoxes[part], [part](const std::string& t) {
                             return std::vector<std::string>{"tracks", "--from", PointWith(part, t), "--to", "N1,E1"};
                         }});
        cases.push_back({"tracks destination part", NewTracks, {}, toBoxes[part], [part](const std::string& t) {
                             return std::vector<std::string>{"tracks", "--from", "N1,E1", "--to", PointWith(part, t)};
                         }});
        cases.push_back({"point origin part", NewPoint, {}, AllBoxes(PointOriginInputs())[part],
                         [part](const std::string& t) {
                             return std::vector<std::string>{"point", "--from", PointWith(part, t), "--track", "1", "--distance", "1"};
                         }});
        cases.push_back({"intersection second point part", NewIntersection, {},
                         AllBoxes(IntersectionPointInputs(1))[part], [part](const std::string& t) {
                             return std::vector<std::string>{"intersect", "--from1", "N0,E0", "--track1", "45",
                                                             "--from2", PointWith(part, t), "--track2", "300"};
                         }});
    }
    const std::vector<InputSpec> mv = AllBoxes(MagVarPointInputs());
    for (int part = 0; part < 4; ++part) {
        cases.push_back({"magvar coordinate part", NewMagVar, {}, mv[part], [part](const std::string& t) {
                             std::string p[4] = {"48", "51", "002", "21"};
                             p[part] = t;
                             return std::vector<std::string>{"magvar", "--lat", "N" + p[0] + ":" + p[1],
                                                             "--lon", "E" + p[2] + ":" + p[3]};
                         }});
    }
    cases.push_back({"magvar altitude", NewMagVar, {}, MagVarAltitudeInput(), [](const std::string& t) {
                         return std::vector<std::string>{"magvar", "--lat", "N1", "--lon", "E1", "--altitude=" + t};
                     }});
    cases.push_back({"point track", NewPoint, {}, PointTrackInput(), [](const std::string& t) {
                         return std::vector<std::string>{"point", "--from", "N1,E1", "--track=" + t, "--distance", "1"};
                     }});
    cases.push_back({"point variation", NewPoint, {"OptTRK1"}, PointVariationInput(), [](const std::string& t) {
                         // An empty box is the option left out.
                         std::vector<std::string> a = {"point", "--from", "N1,E1", "--track", "1", "--distance", "1", "--magnetic"};
                         if (!t.empty()) a.push_back("--variation=" + t);
                         return a;
                     }});
    const char* units[4] = {"nm", "km", "m", "ft"};
    const char* clicks[4] = {"OptDist0", "OptDist1", "OptDist2", "OptDist3"};
    for (int u = 0; u < 4; ++u) {
        const std::string unit = units[u];
        cases.push_back({"point distance", NewPoint, {clicks[u]}, PointDistanceInput(u), [unit](const std::string& t) {
                             return std::vector<std::string>{"point", "--from", "N1,E1", "--track", "1",
                                                             "--unit", unit, "--distance=" + t};
                         }});
    }
    for (int p = 0; p < 2; ++p) {
        cases.push_back({"intersection track", NewIntersection, {}, IntersectionTrackInput(p), [p](const std::string& t) {
                             std::vector<std::string> a = {"intersect", "--from1", "N0,E0", "--from2", "N1,E1"};
                             a.push_back(p == 0 ? "--track2" : "--track1");
                             a.push_back("300");
                             a.push_back((p == 0 ? "--track1=" : "--track2=") + t);
                             return a;
                         }});
        cases.push_back({"intersection variation", NewIntersection, {"OptTRK1"}, IntersectionVariationInput(p),
                         [p](const std::string& t) {
                             std::vector<std::string> a = {"intersect", "--from1", "N0,E0", "--track1", "45", "--from2",
                                                           "N1,E1", "--track2", "300", "--magnetic"};
                             if (!t.empty()) a.push_back((p == 0 ? "--variation1=" : "--variation2=") + t);
                             return a;
                         }});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Navigation, NavBoxAgreement, ::testing::ValuesIn(NavBoxCases()));

}  // namespace
