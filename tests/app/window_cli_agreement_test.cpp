// The windows and tirvolo-cli must show the same texts for the same inputs.
#include <QCheckBox>
#include <QScrollBar>
#include <sstream>

#include "app/datepicker.h"
#include "calculators/atmosphere_window.h"
#include "calculators/changeover_window.h"
#include "calculators/density_altitude_window.h"
#include "calculators/descent_window.h"
#include "calculators/holding_window.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_window.h"
#include "calculators/point_window.h"
#include "calculators/racetrack_window.h"
#include "calculators/speed_window.h"
#include "calculators/stall_window.h"
#include "calculators/tracks_window.h"
#include "calculators/turn_window.h"
#include "calculators/wind_window.h"
#include "calculators/sunrise_window.h"
#include "calculators/tiny_calculator_calc.h"
#include "calculators/tiny_calculator_window.h"
#include "calculators/unit_conversion_window.h"
#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include "cli/cli.h"
#include "cli/coordinate_options.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

// What the command prints: its values in order; for a calculation it refuses
// (status 3) the window's message alone, which it writes to standard error.
QStringList CliValues(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    EXPECT_TRUE(status == 0 || status == 3) << err.str();
    if (status == 3) {
        EXPECT_EQ(out.str(), "") << "a refused calculation prints no results";
        std::string message = err.str();
        const std::string prefix = "tirvolo-cli: ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        message = message.substr(std::min(prefix.size(), message.size()));
        if (!message.empty() && message.back() == '\n') message.pop_back();
        return {QString::fromStdString(message)};
    }
    QStringList values;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) values << QString::fromStdString(line.substr(colon + 2));
    }
    return values;
}

// The window's texts as the command line prints them: results without a text
// left out, a percent sign after a number dropped (the label says "(%)"),
// coordinates written as the options take them; and where the window shows
// an error message, that message alone.
QStringList Printed(const QStringList& shown, const QString& error = QString()) {
    if (!error.isEmpty()) return {error};
    QStringList printed;
    static const QRegularExpression percent(QStringLiteral("^-?[0-9.]+%$"));
    for (QString text : shown) {
        if (text.isEmpty()) continue;
        if (percent.match(text).hasMatch()) text.chop(1);
        printed << QString::fromStdString(cli::CommandLineCoordinate(text.toStdString()));
    }
    return printed;
}

QStringList WindowResults(QWidget* w, int count) {
    QStringList r;
    for (int i = 0; i < count; ++i) r << Text(w, QString("dataR%1").arg(i));
    return r;
}

struct AtmosphereCase {
    const char* altitude;
    int altUnits, altType, units;
    int deltaIsa;       // with nonStandard
    int mslp;           // scroll value
    bool nonStandard, scientific;
    std::vector<std::string> cli;
};

class AtmosphereAgreement : public ::testing::TestWithParam<AtmosphereCase> {};

TEST_P(AtmosphereAgreement, SameTexts) {
    const AtmosphereCase& c = GetParam();
    ResetProgramState();
    AtmosphereWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("OptAltUnits%1").arg(c.altUnits));
    Click(w, QString("OptAlt%1").arg(c.altType));
    Click(w, QString("OptUnits%1").arg(c.units));
    if (c.scientific) Child<QCheckBox>(w, "CheckEDisplay")->click();
    if (c.nonStandard) {
        Child<QCheckBox>(w, "CheckNSA")->click();
        Child<QScrollBar>(w, "DISAScroll")->setValue(c.deltaIsa);
        Child<QScrollBar>(w, "MSLPScroll")->setValue(c.mslp);
    }
    Type(w, "InBox0", c.altitude);
    Click(w, "cmdCalculate");
    const QStringList shown = WindowResults(w, 7);
    ASSERT_NE(shown.front(), "");
    EXPECT_EQ(CliValues(c.cli), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtmosphereAgreement,
    ::testing::Values(
        AtmosphereCase{"11000", 1, 1, 0, 0, 0, false, false,
                       {"atmosphere", "--altitude", "11000", "--altitude-unit", "m", "--altitude-type", "geopotential"}},
        AtmosphereCase{"35000", 0, 0, 1, 0, 0, false, true,
                       {"atmosphere", "--altitude", "35000", "--units", "us", "--scientific"}},
        AtmosphereCase{"-1500", 0, 0, 0, -20, 0, true, false,
                       {"atmosphere", "--altitude", "-1500", "--delta-isa", "-20"}},
        AtmosphereCase{"5000", 0, 1, 0, 15, -30, true, false,
                       {"atmosphere", "--altitude", "5000", "--altitude-type", "geopotential", "--delta-isa", "15", "--mslp", "983"}},
        AtmosphereCase{"2000", 1, 0, 1, 0, 150, true, false,
                       {"atmosphere", "--altitude", "2000", "--altitude-unit", "m", "--units", "us", "--mslp", "31.42"}},
        AtmosphereCase{"85999", 1, 0, 0, 40, 0, true, true,
                       {"atmosphere", "--altitude", "85999", "--altitude-unit", "m", "--delta-isa", "40", "--scientific"}}));

struct SpeedCase {
    int mode;
    const char* speed;
    const char* fl;
    int deltaIsa, units;
    std::vector<std::string> cli;
};

class SpeedAgreement : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(SpeedAgreement, SameTexts) {
    const SpeedCase& c = GetParam();
    ResetProgramState();
    SpeedWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("Optinput%1").arg(c.mode));
    Click(w, QString("OptUnits%1").arg(c.units));
    Child<QScrollBar>(w, "DISAScroll")->setValue(c.deltaIsa);
    Type(w, "InBox0", c.speed);
    Type(w, "InBox1", c.fl);
    Click(w, "cmdCalculate");
    const QStringList shown = WindowResults(w, 6);
    ASSERT_NE(shown.front(), "");
    EXPECT_EQ(CliValues(c.cli), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpeedAgreement,
    ::testing::Values(
        SpeedCase{0, "280", "350", 0, 0, {"speed", "--cas", "280", "--fl", "350"}},
        SpeedCase{0, "280", "350", 0, 1, {"speed", "--cas", "280", "--fl", "350", "--units", "us"}},
        SpeedCase{1, "450", "390", 12, 0, {"speed", "--tas", "450", "--fl", "390", "--delta-isa", "12"}},
        SpeedCase{2, "0.82", "370", -10, 1, {"speed", "--mach", "0.82", "--fl", "370", "--delta-isa", "-10", "--units", "us"}},
        SpeedCase{2, "2.5", "600", 0, 0, {"speed", "--mach", "2.5", "--fl", "600"}},
        SpeedCase{0, "0", "0", 0, 0, {"speed", "--cas", "0", "--fl", "0"}},
        SpeedCase{0, "1500", "100", 0, 0, {"speed", "--cas", "1500", "--fl", "100"}}));

struct ChangeoverCase {
    const char* ias;
    const char* mach;
};

class ChangeoverAgreement : public ::testing::TestWithParam<ChangeoverCase> {};

TEST_P(ChangeoverAgreement, SameTexts) {
    const ChangeoverCase& c = GetParam();
    ResetProgramState();
    ChangeoverWindow form;
    form.Show();
    QWidget* w = form.Window();
    Type(w, "InBox0", c.ias);
    Type(w, "InBox1", c.mach);
    Click(w, "cmdCalculate");
    QStringList shown = WindowResults(w, 2);
    ASSERT_NE(shown.front(), "");
    shown = Printed(shown, Text(w, "lblError"));
    EXPECT_EQ(CliValues({"changeover", "--ias", c.ias, "--mach", c.mach}), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChangeoverAgreement,
                         ::testing::Values(ChangeoverCase{"300", "0.80"}, ChangeoverCase{"250", "0.78"},
                                           ChangeoverCase{"300", "0.30"}, ChangeoverCase{"100", "3.00"},
                                           ChangeoverCase{"1500", "2.5"}, ChangeoverCase{"50", "0.05"}));

struct DescentCase {
    const char* fli;
    const char* flf;
    const char* ias;
    const char* mach;
    const char* wind;  // "" leaves the preset "0"
    int mode, bar, deltaIsa;
    bool limit250;
};

class DescentAgreement : public ::testing::TestWithParam<DescentCase> {};

TEST_P(DescentAgreement, SameTexts) {
    const DescentCase& c = GetParam();
    ResetProgramState();
    DescentWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("CheckDM%1").arg(c.mode));
    SetBarValue(Child<QScrollBar>(w, "RODScroll"), c.bar);
    Child<QScrollBar>(w, "DISAScroll")->setValue(c.deltaIsa);
    if (c.limit250) Click(w, "Check250");
    Type(w, "InBox0", c.fli);
    Type(w, "InBox1", c.flf);
    Type(w, "InBox2", c.ias);
    if (*c.mach) Type(w, "InBox3", c.mach);
    if (*c.wind) Type(w, "InBox4", c.wind);
    Click(w, "cmdCalculate");
    QStringList shown;
    for (const QString& r : WindowResults(w, 4))
        if (!r.isEmpty()) shown << r;
    shown = Printed(shown, Text(w, "lblError"));
    ASSERT_FALSE(shown.isEmpty());

    std::vector<std::string> args = {"descent", "--fl-initial", c.fli, "--fl-final", c.flf, "--ias", c.ias};
    if (*c.mach) args.insert(args.end(), {"--mach", c.mach});
    if (*c.wind) args.insert(args.end(), {"--wind", c.wind});
    if (c.mode == 0)
        args.insert(args.end(), {"--rod", std::to_string(c.bar * 100)});
    else
        args.insert(args.end(), {"--slope", QString::number(c.bar / 10.0, 'f', 1).toStdString()});
    if (c.deltaIsa) args.insert(args.end(), {"--delta-isa", std::to_string(c.deltaIsa)});
    if (c.limit250) args.push_back("--limit-250");
    EXPECT_EQ(CliValues(args), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DescentAgreement,
    ::testing::Values(DescentCase{"100", "0", "250", "", "", 0, 20, 0, false},
                      DescentCase{"350", "0", "280", "0.78", "-30", 1, 30, 12, true},
                      DescentCase{"390", "50", "300", "0.80", "40", 0, 35, -20, true},
                      DescentCase{"650", "600", "50", "0.26", "-149", 1, 15, 0, false},
                      DescentCase{"100", "100", "250", "", "", 0, 20, 0, false},
                      DescentCase{"350", "0", "300", "0.30", "", 1, 75, 0, false},
                      DescentCase{"100", "0", "50", "", "", 0, 50, -90, false},
                      DescentCase{"100", "0", "140", "", "-150", 1, 15, 0, false}));

struct DensityCase {
    const char* altitude;
    const char* altimeter;
    const char* temperature;
    const char* dewPoint;
    int units;
};

class DensityAltitudeAgreement : public ::testing::TestWithParam<DensityCase> {};

TEST_P(DensityAltitudeAgreement, SameTexts) {
    const DensityCase& c = GetParam();
    ResetProgramState();
    DensityAltitudeWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("OptUnits%1").arg(c.units));
    Type(w, "InBox0", c.altitude);
    Type(w, "InBox1", c.altimeter);
    Type(w, "InBox2", c.temperature);
    Type(w, "InBox3", c.dewPoint);
    Click(w, "cmdCalculate");
    QStringList shown = WindowResults(w, 3);
    ASSERT_NE(shown.front(), "");
    // The command line adds the dew point the window wrote into its box.
    if (Text(w, "InBox3") != c.dewPoint) shown << Text(w, "InBox3");
    std::vector<std::string> args = {"density-altitude", "--altitude", c.altitude, "--altimeter",
                                     c.altimeter, "--temperature", c.temperature, "--dew-point", c.dewPoint};
    if (c.units) args.insert(args.end(), {"--units", "us"});
    EXPECT_EQ(CliValues(args), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, DensityAltitudeAgreement,
                         ::testing::Values(DensityCase{"0", "1013", "15", "15", 0},
                                           DensityCase{"5000", "1013", "30", "10", 0},
                                           DensityCase{"0", "1013", "18", "20", 0},
                                           DensityCase{"-1500", "1084", "-75", "-75", 0},
                                           DensityCase{"5000", "29.91", "86", "50", 1},
                                           DensityCase{"15000", "25.69", "131", "131", 1},
                                           DensityCase{"0", "29.92", "-5", "1", 1}));

struct StallCase {
    int mode, units;
    const char* a;
    const char* b;
    const char* altitude;
    const char* weight;
    int bank;
};

class StallAgreement : public ::testing::TestWithParam<StallCase> {};

TEST_P(StallAgreement, SameTexts) {
    const StallCase& c = GetParam();
    ResetProgramState();
    Settings.DefaultUnitSystem = static_cast<std::int16_t>(c.units);
    StallWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("OptRef%1").arg(c.mode));
    Child<QScrollBar>(w, "BAScroll")->setValue(c.bank);
    Type(w, "InBox0", c.a);
    Type(w, "InBox1", c.b);
    Type(w, "InBox2", c.altitude);
    Type(w, "InBox3", c.weight);
    Click(w, "cmdCalculate");
    const QStringList shown = WindowResults(w, 2);
    ASSERT_NE(shown.front(), "");
    std::vector<std::string> args = {"stall"};
    if (c.mode == 1)
        args.insert(args.end(), {"--reference", "--mtow", c.a, "--vs", c.b});
    else
        args.insert(args.end(), {"--clmax", c.a, "--wing-area", c.b});
    args.insert(args.end(), {"--altitude", c.altitude, "--weight", c.weight, "--bank", std::to_string(c.bank)});
    if (c.units) args.insert(args.end(), {"--units", "us"});
    EXPECT_EQ(CliValues(args), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, StallAgreement,
                         ::testing::Values(StallCase{1, 0, "60000", "120", "0", "60000", 0},
                                           StallCase{1, 0, "60000", "120", "0", "60000", 60},
                                           StallCase{0, 0, "1.5", "100", "35000", "50000", 30},
                                           StallCase{0, 1, "1.6", "1300", "20000", "120000", 15},
                                           StallCase{1, 1, "132000", "120", "10000", "100000", 20},
                                           StallCase{0, 0, "0.5", "10", "65000", "700000", 60},
                                           StallCase{0, 0, "2.5", "1000", "0", "500", 7}));
struct WindCase {
    int mode;
    std::array<const char*, 4> boxes;
    std::vector<std::string> cli;
};

class WindAgreement : public ::testing::TestWithParam<WindCase> {};

TEST_P(WindAgreement, SameTexts) {
    const WindCase& c = GetParam();
    ResetProgramState();
    WindWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("Optknown%1").arg(c.mode));
    for (int i = 0; i < 4; ++i)
        if (c.boxes[i][0]) Type(w, QString("InBox%1").arg(i), c.boxes[i]);
    Click(w, "cmdCalculate");
    QStringList shown = {Text(w, "dataR1"), Text(w, "dataR2")};
    if (c.mode != 2) shown << Text(w, "dataR3") << Text(w, "dataR4");
    shown = Printed(shown, Text(w, "lblError"));
    ASSERT_TRUE(shown.front() != "" || shown.back() != "");
    EXPECT_EQ(CliValues(c.cli), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindAgreement,
    ::testing::Values(
        WindCase{0, {"100", "360", "20", "90"}, {"wind", "known", "--tas", "100", "--track", "360", "--wind-speed", "20", "--wind-dir", "90"}},
        WindCase{0, {"450", "275", "150", "10"}, {"wind", "known", "--tas", "450", "--track", "275", "--wind-speed", "150", "--wind-dir", "10"}},
        WindCase{0, {"50", "90", "100", "0"}, {"wind", "known", "--tas", "50", "--track", "90", "--wind-speed", "100", "--wind-dir", "0"}},
        WindCase{1, {"250", "230", "90", "97"}, {"wind", "unknown", "--tas", "250", "--ground-speed", "230", "--track", "90", "--heading", "97"}},
        WindCase{1, {"100", "100", "10", "200"}, {"wind", "unknown", "--tas", "100", "--ground-speed", "100", "--track", "10", "--heading", "200"}},
        WindCase{2, {"", "270", "20", "240"}, {"wind", "runway", "--runway", "270", "--wind-speed", "20", "--wind-dir", "240"}},
        WindCase{2, {"", "36", "35", "300"}, {"wind", "runway", "--runway", "36", "--wind-speed", "35", "--wind-dir", "300"}}));

struct TurnCase {
    const char* tas;
    int bank, rate, unit;
    const char* intercept;
    const char* distance;
    std::vector<std::string> cli;
};

class TurnAgreement : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnAgreement, SameTexts) {
    const TurnCase& c = GetParam();
    ResetProgramState();
    TurnWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("Optbankinput%1").arg(c.bank));
    Click(w, QString("OptTRinput%1").arg(c.rate));
    Click(w, QString("RUnit%1").arg(c.unit));
    Type(w, "InBox0", c.tas);
    if (c.intercept[0]) Type(w, "InBox1", c.intercept);
    if (c.distance[0]) Type(w, "InBox2", c.distance);
    Click(w, "cmdCalculate");
    const QStringList all = WindowResults(w, 6);
    ASSERT_NE(all.front(), "");
    EXPECT_EQ(CliValues(c.cli), Printed(QStringList({all[0], all[1], all[2], all[5], all[3], all[4]})));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnAgreement,
    ::testing::Values(
        TurnCase{"120", 1, 1, 0, "30", "10", {"turn", "--tas", "120", "--intercept", "30", "--distance", "10"}},
        TurnCase{"400", 1, 1, 1, "", "", {"turn", "--tas", "400", "--radius-unit", "m"}},
        TurnCase{"400", 3, 1, 2, "45", "7.5", {"turn", "--tas", "400", "--bank-limit", "none", "--radius-unit", "ft", "--intercept", "45", "--distance", "7.5"}},
        TurnCase{"250", 0, 0, 0, "90", "5", {"turn", "--tas", "250", "--bank-limit", "20", "--rate", "1.5", "--intercept", "90", "--distance", "5"}},
        TurnCase{"1500", 3, 0, 0, "90", "20", {"turn", "--tas", "1500", "--bank-limit", "none", "--rate", "1.5", "--intercept", "90", "--distance", "20"}},
        TurnCase{"50", 2, 1, 1, "10", "", {"turn", "--tas", "50", "--bank-limit", "30", "--radius-unit", "m", "--intercept", "10"}}));

struct RacetrackCase {
    std::array<const char*, 4> boxes;
    bool left;
    int timing, leg, bank, rate;
    std::vector<std::string> cli;
};

class RacetrackAgreement : public ::testing::TestWithParam<RacetrackCase> {};

TEST_P(RacetrackAgreement, SameTexts) {
    const RacetrackCase& c = GetParam();
    ResetProgramState();
    RacetrackWindow form;
    form.Show();
    QWidget* w = form.Window();
    if (c.left) Click(w, "HDTurn1");
    Click(w, QString("OptTR%1").arg(c.timing));
    Child<QScrollBar>(w, QString("HScrollTP%1").arg(c.timing))->setValue(c.leg);
    Click(w, QString("Optbankinput%1").arg(c.bank));
    Click(w, QString("OptTRinput%1").arg(c.rate));
    for (int i = 0; i < 4; ++i) Type(w, QString("InBox%1").arg(i), c.boxes[i]);
    Click(w, "cmdCalculate");
    const QStringList cli = CliValues(c.cli);
    const QString message = Text(w, "lblError");
    ASSERT_NE(message, "");
    if (cli.size() == 1) {  // refused: the window's message
        EXPECT_EQ(cli[0], message);
        EXPECT_EQ(Text(w, "LblTT"), "");
        return;
    }
    ASSERT_EQ(cli.size(), 8);
    QStringList shown;
    for (int i = 0; i < 4; ++i) shown << Text(w, QString("DataT%1").arg(i));
    shown << Text(w, "DataH0") << Text(w, "DataH1") << Text(w, "LblTT");
    EXPECT_EQ(cli.mid(0, 7), shown);
    EXPECT_EQ(message, "True turn rate: " + cli[7] + " deg/s");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RacetrackAgreement,
    ::testing::Values(
        RacetrackCase{{"120", "180", "20", "90"}, false, 0, 1, 1, 1, {"racetrack", "--tas", "120", "--outbound", "180", "--wind-speed", "20", "--wind-dir", "90"}},
        RacetrackCase{{"120", "180", "20", "90"}, true, 1, 1, 1, 1, {"racetrack", "--tas", "120", "--outbound", "180", "--wind-speed", "20", "--wind-dir", "90", "--left", "--timing", "outbound"}},
        RacetrackCase{{"250", "45", "60", "300"}, false, 1, 3, 0, 1, {"racetrack", "--tas", "250", "--outbound", "45", "--wind-speed", "60", "--wind-dir", "300", "--timing", "outbound", "--leg", "2", "--bank-limit", "20"}},
        RacetrackCase{{"90", "360", "35", "180"}, true, 0, 2, 2, 0, {"racetrack", "--tas", "90", "--outbound", "360", "--wind-speed", "35", "--wind-dir", "180", "--left", "--leg", "1.5", "--bank-limit", "30", "--rate", "1.5"}},
        RacetrackCase{{"60", "180", "75", "90"}, false, 0, 1, 1, 1, {"racetrack", "--tas", "60", "--outbound", "180", "--wind-speed", "75", "--wind-dir", "90"}}));

struct HoldingCase {
    const char* outbound;
    const char* track;
    bool left;
    std::vector<std::string> cli;
};

class HoldingAgreement : public ::testing::TestWithParam<HoldingCase> {};

TEST_P(HoldingAgreement, SameTexts) {
    const HoldingCase& c = GetParam();
    ResetProgramState();
    HoldingWindow form;
    form.Show();
    QWidget* w = form.Window();
    if (c.left) Click(w, "HDTurn1");
    Type(w, "InBox0", c.outbound);
    if (c.track[0]) Type(w, "InBox1", c.track);
    QStringList shown, entry;
    for (int k = 0; k < 3; ++k) {
        shown << Text(w, QString("lbllimit%1").arg(k));
        auto* name = Child<QLabel>(w, QString("lbldata%1").arg(k + 2));
        if (name->font().bold()) entry << name->text();
    }
    shown << entry.join(", ");
    EXPECT_EQ(CliValues(c.cli), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HoldingAgreement,
    ::testing::Values(
        HoldingCase{"180", "110", false, {"holding", "--outbound", "180", "--track", "110"}},
        HoldingCase{"180", "", true, {"holding", "--outbound", "180", "--left"}},
        HoldingCase{"70", "180", false, {"holding", "--outbound", "70", "--track", "180"}},
        HoldingCase{"360", "0", true, {"holding", "--outbound", "360", "--track", "0", "--left"}},
        HoldingCase{"25", "300", true, {"holding", "--outbound", "25", "--track", "300", "--left"}}));

}  // namespace

// ---- Search window and tirvolo-cli waypoint -------------------------------------------

#include <QListWidget>

#include "app/conventions.h"
#include "navdb/frmimport.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"

namespace {

// Field 2 or 3 of a record: sign x (|angle| x 256 + byte).
std::int32_t Packed(std::int32_t angle, int byte) { return angle < 0 ? -(-angle * 256 + byte) : angle * 256 + byte; }

TEST(WaypointAgreement, SearchListDetailsAndImportTexts) {
    ResetProgramState();
    TempFolder files;
    const std::int32_t abc = ((11 * 64 + 12) * 64 + 13) * 4096;  // ABC
    const std::vector<RawRecord> records = {
        {abc, Packed(1754105, 0), Packed(85800, 0)},                                        // 48°43'30.5" N
        {static_cast<std::int32_t>(1u << 30 | abc), Packed(-1222502, 11390 >> 8), Packed(-4262450, 11390 & 255)},
        {static_cast<std::int32_t>(2u << 30 | abc), Packed(360000, 3750 >> 8), Packed(720000, 3750 & 255)},
    };
    const std::string db = files.Write("abc.dat", Image(0x19070549, 3, 2, Index({{'A', 1}}), records));
    ASSERT_TRUE(LoadNavDBFile(db));
    DBState = 0;

    FrmImport w;
    w.show();
    Type(&w, "inICAO", "ABC");
    Click(&w, "cmdSearch");
    auto* list = Child<QListWidget>(&w, "ListICAO");
    ASSERT_EQ(list->count(), 3);
    QStringList shown;
    shown << QString::number(list->count());
    for (int i = 0; i < list->count(); ++i) {
        list->setCurrentRow(i);
        shown << list->item(i)->text() << Text(&w, "lblInfo");
        // What an Import writes, with and without seconds, as hemisphere and D:M:S.
        SetImportFromRecord(list->item(i)->data(FrmImport::kRecordRole).toInt());
        for (bool seconds : {true, false}) {
            const WaypointFields f = SetWaypointFields(seconds, ".");
            const QString latSec = seconds ? ":" + QString::fromStdString(f.latSec) : QString();
            const QString lonSec = seconds ? ":" + QString::fromStdString(f.lonSec) : QString();
            shown << QString(f.north ? "N" : "S") + tirvolo::Q(f.latDeg) + ":" + tirvolo::Q(f.latMin) + latSec
                  << QString(f.east ? "E" : "W") + tirvolo::Q(f.lonDeg) + ":" + tirvolo::Q(f.lonMin) + lonSec;
        }
    }
    QStringList cli = CliValues({"waypoint", "--db", db, "abc"});
    // The command prints the seconds pair before the minutes pair per record,
    // as collected above.
    EXPECT_EQ(cli, shown);
    ReleaseNavDB();
    DBState = 1;
}

}  // namespace

// ---- Navigation windows -------------------------------------------------

namespace {

// One user step: type text into a box, or click a control (text empty).
struct Step {
    const char* control;
    const char* text;
};

struct NavCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<Step> steps;
    QStringList shown;  // controls whose texts the command prints, in its order
    std::vector<std::string> cli;
};

class NavigationAgreement : public ::testing::TestWithParam<NavCase> {};

TEST_P(NavigationAgreement, SameTexts) {
    const NavCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    for (const Step& s : c.steps) {
        if (QString(s.control) == "DTPicker")
            Child<DatePicker>(w, s.control)->SetDate(QDate::fromString(s.text, Qt::ISODate));
        else if (*s.text)
            Type(w, s.control, s.text);
        else
            Click(w, s.control);
    }
    Click(w, "cmdCalculate");
    QStringList shown;
    for (const QString& name : c.shown) shown << Text(w, name);
    ASSERT_NE(shown.front(), "") << c.name;
    EXPECT_EQ(CliValues(c.cli), Printed(shown)) << c.name;
}

CalcForm* MakeTracks() { return new TracksWindow; }
CalcForm* MakePoint() {
    auto* form = new PointWindow;
    form->DistUnit = 0;
    return form;
}
CalcForm* MakeIntersection() { return new IntersectionWindow; }
CalcForm* MakeMagVar() { return new MagVarWindow; }

const QStringList kTracksShown = {"dataR0", "dataR1", "dataR2", "dataR3", "dataR4",
                                  "dataR5", "dataR6", "dataR7", "dataR8"};
const QStringList kTwoShown = {"dataR0", "dataR1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, NavigationAgreement,
    ::testing::Values(
        NavCase{"tracks north", MakeTracks,
                {{"InBox0", "45"}, {"InBox3", "0"}, {"InBox6", "46"}, {"InBox9", "0"}}, kTracksShown,
                {"tracks", "--from", "N45:00:00,E000:00:00", "--to", "N46:00:00,E000:00:00"}},
        NavCase{"tracks antipodes", MakeTracks,
                {{"InBox0", "10"}, {"InBox3", "90"}, {"InBox6", "10"}, {"InBox9", "90"}, {"OptLatd1", ""}, {"OptLngd1", ""}},
                kTracksShown, {"tracks", "--from", "N10,E090", "--to", "S10,W090"}},
        NavCase{"tracks magnetic km", MakeTracks,
                {{"InBox0", "48"}, {"InBox1", "51"}, {"InBox2", "29.88"}, {"InBox3", "2"}, {"InBox4", "21"},
                 {"InBox6", "40"}, {"InBox7", "38"}, {"InBox9", "73"}, {"InBox10", "46"}, {"OptLngd1", ""},
                 {"OptTRK1", ""}, {"OptDist1", ""}},
                kTracksShown,
                {"tracks", "--from", "N48:51:29.88,E002:21", "--to", "N40:38,W073:46", "--magnetic", "--unit", "km",
                 "--mv-model", "igrf10", "--mv-year", "2005"}},
        NavCase{"tracks short feet", MakeTracks,
                {{"InBox0", "45"}, {"InBox3", "1"}, {"InBox6", "45"}, {"InBox7", "2"}, {"InBox9", "1"}, {"InBox10", "1"}},
                kTracksShown, {"tracks", "--from", "N45,E001", "--to", "N45:02,E001:01"}},
        NavCase{"point wrap", MakePoint,
                {{"InBox0", "0"}, {"InBox3", "179"}, {"InBox4", "30"}, {"InBox6", "090"}, {"InBox8", "60"}},
                kTwoShown, {"point", "--from", "N00,E179:30", "--track", "090", "--distance", "60"}},
        NavCase{"point spheroid km south", MakePoint,
                {{"OptDist1", ""}, {"InBox0", "33"}, {"InBox1", "56"}, {"InBox3", "151"}, {"InBox4", "10"},
                 {"OptLato1", ""}, {"Optmodel1", ""}, {"InBox6", "225.5"}, {"InBox8", "2500"}},
                kTwoShown,
                {"point", "--from", "S33:56,E151:10", "--track", "225.5", "--distance", "2500", "--unit", "km",
                 "--model", "spheroid"}},
        NavCase{"point magnetic automatic", MakePoint,
                {{"InBox0", "48"}, {"InBox1", "51"}, {"InBox3", "2"}, {"InBox4", "21"}, {"InBox6", "90"},
                 {"InBox8", "100"}, {"OptTRK1", ""}},
                {"dataR0", "dataR1", "InBox7"},
                {"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "100", "--magnetic",
                 "--mv-model", "igrf10", "--mv-year", "2005"}},
        NavCase{"point magnetic typed feet", MakePoint,
                {{"OptDist3", ""}, {"InBox0", "10"}, {"InBox3", "10"}, {"InBox6", "10"}, {"InBox8", "9999"},
                 {"OptTRK1", ""}, {"InBox7", "-4.5"}},
                {"dataR0", "dataR1", "InBox7"},
                {"point", "--from", "N10,E010", "--track", "10", "--distance", "9999", "--unit", "ft",
                 "--magnetic", "--variation", "-4.5"}},
        NavCase{"intersect example", MakeIntersection,
                {{"InBox0", "10"}, {"InBox3", "20"}, {"InBox6", "030"}, {"InBox8", "12"}, {"InBox11", "25"},
                 {"InBox14", "300"}},
                kTwoShown,
                {"intersect", "--from1", "N10,E020", "--track1", "030", "--from2", "N12,E025", "--track2", "300"}},
        NavCase{"intersect head-on", MakeIntersection,
                {{"InBox0", "0"}, {"InBox3", "0"}, {"InBox6", "90"}, {"InBox8", "0"}, {"InBox11", "1"},
                 {"InBox14", "270"}},
                kTwoShown,
                {"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                 "N00:00:00,E001:00:00", "--track2", "270"}},
        NavCase{"intersect magnetic", MakeIntersection,
                {{"InBox0", "50"}, {"InBox3", "8"}, {"InBox6", "45"}, {"InBox8", "51"}, {"InBox11", "10"},
                 {"InBox14", "330"}, {"OptLngd1", ""}, {"OptTRK1", ""}, {"InBox15", "1.5"}},
                kTwoShown,
                {"intersect", "--from1", "N50,E008", "--track1", "45", "--from2", "N51,W010", "--track2", "330",
                 "--magnetic", "--variation2", "1.5", "--mv-model", "igrf10", "--mv-year", "2005"}},
        NavCase{"magvar paris", MakeMagVar,
                {{"InBox0", "48"}, {"InBox1", "51"}, {"InBox2", "2"}, {"InBox3", "21"}}, {"lblMV"},
                {"magvar", "--lat", "N48:51", "--lon", "E002:21", "--altitude", "0", "--date", "2005-01-01",
                 "--model", "igrf10"}},
        NavCase{"magvar south wmm high", MakeMagVar,
                {{"InBox0", "33"}, {"InBox2", "151"}, {"OptLat1", ""}, {"OptModel1", ""}, {"InBox4", "41000"}},
                {"lblMV"},
                {"magvar", "--lat", "S33", "--lon", "E151", "--altitude", "41000", "--model", "wmm2005"}},
        NavCase{"magvar dated", MakeMagVar,
                {{"InBox0", "64"}, {"InBox1", "8"}, {"InBox2", "21"}, {"InBox3", "56"}, {"OptLng1", ""},
                 {"DTPicker", "2008-06-15"}},
                {"lblMV"},
                {"magvar", "--lat", "N64:08", "--lon", "W021:56", "--date", "2008-06-15", "--model", "igrf10"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

struct ConvertCase {
    int type, from, to;
    const char* value;
    std::vector<std::string> cli;
};

class ConvertAgreement : public ::testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertAgreement, SameTexts) {
    const ConvertCase& c = GetParam();
    ResetProgramState();
    UnitConversionWindow form;
    form.Show();
    QWidget* w = form.Window();
    auto* list = Child<QListWidget>(w, "ListUT");
    list->scrollToItem(list->item(c.type));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(c.type)).center());
    Child<QComboBox>(w, "FCmb")->setCurrentIndex(c.from);
    Child<QComboBox>(w, "TCmb")->setCurrentIndex(c.to);
    Type(w, "InBox0", c.value);
    const QString shown = Text(w, "dataR");
    ASSERT_NE(shown, "");
    EXPECT_EQ(CliValues(c.cli), QStringList{shown});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertAgreement,
    ::testing::Values(
        ConvertCase{9, 0, 1, "1", {"convert", "--type", "Speed", "--from", "kt", "--to", "km/h", "1"}},
        ConvertCase{10, 1, 0, "-40", {"convert", "--type", "temperature", "--from", "°F", "--to", "°C", "--", "-40"}},
        ConvertCase{8, 1, 0, "29.92", {"convert", "--type", "pressure", "--from", "inHg", "--to", "hPa", "29.92"}},
        ConvertCase{6, 3, 0, "99999999", {"convert", "--type", "length-distance", "--from", "nm", "--to", "ft", "99999999"}},
        ConvertCase{4, 0, 3, "0.001", {"convert", "--type", "fuel (avgas)", "--from", "usg", "--to", "kg", "0.001"}},
        ConvertCase{2, 0, 1, "123456", {"convert", "--type", "area", "--from", "ft2", "--to", "m2", "123456"}}));

struct AngleCase {
    int form;
    std::vector<const char*> boxes;
    std::vector<std::string> cli;
    std::vector<int> cliIndexes;  // which CLI values the window's two results are
};

class AngleAgreement : public ::testing::TestWithParam<AngleCase> {};

TEST_P(AngleAgreement, SameTexts) {
    const AngleCase& c = GetParam();
    ResetProgramState();
    UnitConversionWindow form;
    form.Show();
    QWidget* w = form.Window();
    Click(w, QString("OptDin%1").arg(c.form));
    for (size_t i = 0; i < c.boxes.size(); ++i) Type(w, QString("InBox%1").arg(i + 1), c.boxes[i]);
    const QStringList shown = {Text(w, "LabelDC1"), Text(w, "LabelDC2")};
    ASSERT_NE(shown.front(), "");
    const QStringList cli = CliValues(c.cli);
    ASSERT_EQ(cli.size(), 3);
    EXPECT_EQ((QStringList{cli[c.cliIndexes[0]], cli[c.cliIndexes[1]]}), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AngleAgreement,
    ::testing::Values(AngleCase{0, {"12.5"}, {"angle", "--d", "12.5"}, {1, 2}},
                      AngleCase{0, {"1.2"}, {"angle", "--d", "1.2"}, {1, 2}},
                      AngleCase{0, {"179.99999999"}, {"angle", "--d", "179.99999999"}, {1, 2}},
                      AngleCase{1, {"45", "59.999999"}, {"angle", "--dm", "45", "59.999999"}, {0, 2}},
                      AngleCase{1, {"7"}, {"angle", "--dm", "7"}, {0, 2}},
                      AngleCase{2, {"10", "30", "36"}, {"angle", "--dms", "10", "30", "36"}, {0, 1}},
                      AngleCase{2, {"0", "", "59.99"}, {"angle", "--dms", "0", "", "59.99"}, {0, 1}}));

class CalcAgreement : public ::testing::TestWithParam<std::vector<std::string>> {};

// The same keys by their captions: the window's buttons clicked, and tirvolo-cli calc.
TEST_P(CalcAgreement, SameTexts) {
    const std::vector<std::string>& keys = GetParam();
    ResetProgramState();
    TinyCalculatorWindow form;
    form.Show();
    QWidget* w = form.Window();
    for (const std::string& key : keys) {
        const std::string name = TinyCalculatorKeyName(key);
        ASSERT_FALSE(name.empty()) << key;
        auto* button = Child<QPushButton>(w, QString::fromStdString(name));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    const QStringList shown = {Text(w, "lblResult"), Text(w, "LblE"), Text(w, "lblMContent")};
    std::vector<std::string> args = {"calc"};
    args.insert(args.end(), keys.begin(), keys.end());
    const QStringList cli = CliValues(args);
    if (cli.size() == 1) {  // refused: the display holds the error text
        EXPECT_EQ(cli[0], shown[0]);
        return;
    }
    ASSERT_GE(cli.size(), 3);
    EXPECT_EQ(cli.mid(0, 3), shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalcAgreement,
    ::testing::Values(std::vector<std::string>{"1", "/", "3", "="},
                      std::vector<std::string>{"2", "0", "10^X", "+/-"},
                      std::vector<std::string>{"2", "ASIN"},
                      std::vector<std::string>{"1", "/", "0", "=", "SIN", "+/-", "7"},
                      std::vector<std::string>{"1", "2", ".", "5", "STO", "C", "RCL", "3", "M+"},
                      std::vector<std::string>{"9", "SQRT", "X", "Pi", "=", "LN"},
                      std::vector<std::string>{"+/-", "5", "--", "3", "=", "<--", "CE"}));

struct SunCase {
    bool south, west;
    const char *latDeg, *latMin, *lonDeg, *lonMin;
    QDate date;
    int twilight;
    int offset;  // with "LT" when not 99
    std::vector<std::string> cli;
};

class SunAgreement : public ::testing::TestWithParam<SunCase> {};

TEST_P(SunAgreement, SameTexts) {
    const SunCase& c = GetParam();
    ResetProgramState();
    SunriseWindow form;
    form.Show();
    QWidget* w = form.Window();
    if (c.south) Click(w, "OptLat1");
    if (c.west) Click(w, "OptLng1");
    Type(w, "InBox0", c.latDeg);
    Type(w, "InBox1", c.latMin);
    Type(w, "InBox2", c.lonDeg);
    Type(w, "InBox3", c.lonMin);
    Child<DatePicker>(w, "DTPicker")->SetDate(c.date);
    Child<QComboBox>(w, "TWCombo")->setCurrentIndex(c.twilight);
    if (c.offset != 99) {
        Click(w, "TTOpt1");
        Child<QScrollBar>(w, "LTOff")->setValue(c.offset);
    }
    Click(w, "cmdCalculate");
    QStringList shown = WindowResults(w, 4);
    shown << Text(w, "lblError");
    ASSERT_NE(shown.front(), "");
    EXPECT_EQ(CliValues(c.cli), Printed(shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SunAgreement,
    ::testing::Values(
        SunCase{false, false, "89", "", "0", "", QDate(2005, 6, 21), 0, 99,
                {"sun", "--lat", "N89", "--lon", "E000", "--date", "2005-06-21"}},
        SunCase{false, false, "48", "51", "2", "21", QDate(2024, 6, 21), 1, 2,
                {"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2024-06-21", "--twilight", "nautical",
                 "--local-offset", "2"}},
        SunCase{true, true, "33", "56", "151", "10", QDate(1950, 1, 1), 2, 99,
                {"sun", "--lat", "S33:56", "--lon", "W151:10", "--date", "1950-01-01", "--twilight", "astronomical"}},
        SunCase{false, false, "10", "", "179", "", QDate(2050, 12, 31), 0, -12,
                {"sun", "--lat", "N10", "--lon", "E179", "--date", "2050-12-31", "--local-offset", "-12"}},
        SunCase{false, false, "70", "", "20", "", QDate(2024, 12, 21), 0, 1,
                {"sun", "--lat", "N70", "--lon", "E020", "--date", "2024-12-21", "--local-offset", "1"}}));

}  // namespace
