// The windows and tirvolo-cli must show the same texts for the same inputs.
#include <QCheckBox>
#include <QScrollBar>
#include <sstream>

#include "app/datepicker.h"
#include "calculators/atmosphere_window.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_window.h"
#include "calculators/point_window.h"
#include "calculators/speed_window.h"
#include "calculators/tracks_window.h"
#include "cli/cli.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

QStringList CliValues(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    EXPECT_EQ(status, 0) << err.str();
    QStringList values;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        const auto colon = line.find(": ");
        if (colon != std::string::npos) values << QString::fromStdString(line.substr(colon + 2));
    }
    return values;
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
    EXPECT_EQ(CliValues(c.cli), shown);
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
    EXPECT_EQ(CliValues(c.cli), shown);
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
    EXPECT_EQ(CliValues(c.cli), shown) << c.name;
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
                {"tracks", "--from", "N48:51:29.88,E002:21", "--to", "N40:38,W073:46", "--magnetic", "--unit", "km"}},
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
                {"point", "--from", "N48:51,E002:21", "--track", "90", "--distance", "100", "--magnetic"}},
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
                 "--magnetic", "--variation2", "1.5"}},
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
                {"magvar", "--lat", "N64:08", "--lon", "W021:56", "--date", "2008-06-15"}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace
