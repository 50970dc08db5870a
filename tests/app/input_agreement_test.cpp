// Every input box and scroll bar of the windows accepts and refuses the same
// texts as the command-line option made from the same input table.
#include <QScrollBar>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>

#include "calculators/atmosphere_calc.h"
#include "calculators/atmosphere_window.h"
#include "calculators/common_inputs.h"
#include "calculators/speed_calc.h"
#include "calculators/speed_window.h"
#include "calculators/sunrise_calc.h"
#include "calculators/sunrise_window.h"
#include "calculators/unit_conversion_calc.h"
#include "calculators/unit_conversion_window.h"
#include "cli/cli.h"
#include "core/numtext.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

bool CliAccepts(std::vector<std::string> args, const std::string& option, const std::string& text) {
    args.push_back("--" + option + "=" + text);
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    EXPECT_TRUE(status == 0 || status == 2) << err.str();
    return status == 0;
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
    const QString boxName = QString("InBox%1").arg(spec.index);
    auto* box = Child<QLineEdit>(w, boxName);
    ASSERT_NE(box, nullptr);
    int accepted = 0;
    for (const std::string& text : Probes(spec)) {
        box->clear();
        Type(w, boxName, QString::fromStdString(text));
        const bool windowAccepts =
            box->text().toStdString() == text && InputValid.at(static_cast<size_t>(spec.index));
        EXPECT_EQ(CliAccepts(c.cli, spec.option, text), windowAccepts) << c.name << " '" << text << "'";
        accepted += windowAccepts;
    }
    EXPECT_GE(accepted, 3) << "the probes must reach inside the range";
}

CalcForm* NewAtmosphere() { return new AtmosphereWindow; }
CalcForm* NewSpeed() { return new SpeedWindow; }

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
                {"speed", "--cas", "280"}}));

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
    const QString boxName = QString("InBox%1").arg(spec.index);
    auto* box = Child<QLineEdit>(w, boxName);
    ASSERT_NE(box, nullptr);
    int accepted = 0;
    for (const std::string& text : Probes(spec)) {
        box->clear();
        Type(w, boxName, QString::fromStdString(text));
        const bool windowAccepts =
            box->text().toStdString() == text && InputValid.at(static_cast<size_t>(spec.index));
        std::ostringstream out, err;
        const int status = RunCli(c.args(text), out, err);
        EXPECT_TRUE(status == 0 || status == 2) << err.str();
        EXPECT_EQ(status == 0, windowAccepts) << c.name << " '" << text << "' " << err.str();
        accepted += windowAccepts;
    }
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
                   {"sun", "--lat", "N48", "--lon", "E002", "--date", "2024-06-21"}}));

}  // namespace
