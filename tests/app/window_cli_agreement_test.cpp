// The windows and tirvolo-cli must show the same texts for the same inputs.
#include <QCheckBox>
#include <QScrollBar>
#include <sstream>

#include "calculators/atmosphere_window.h"
#include "calculators/speed_window.h"
#include "calculators/sunrise_window.h"
#include "app/datepicker.h"
#include <QScrollBar>
#include "calculators/tiny_calculator_calc.h"
#include "calculators/tiny_calculator_window.h"
#include "calculators/unit_conversion_window.h"
#include <QComboBox>
#include <QListWidget>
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
    EXPECT_EQ(CliValues(c.cli), shown);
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
                {"sun", "--lat", "N70", "--lon", "E020", "--date", "2024-12-21", "--local-offset", "+1"}}));

}  // namespace
