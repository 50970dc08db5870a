#include "calculators/point_window.h"

#include "app/coordinate_entry.h"
#include "calculators/point_calc.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class PointWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.DistUnit = 0;
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { SetWaypointChooser({}); }
    void Erase(const char* box) {
        Type(w, box, "");
        QTest::keyClick(Child<QLineEdit>(w, box), Qt::Key_Backspace);
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    QStringList Results() { return {Text(w, "dataR0"), Text(w, "dataR1")}; }

    PointWindow form;
    QWidget* w = nullptr;
};

TEST_F(PointWindowTest, WrapsAcrossTheDateLine) {
    EXPECT_EQ(w->objectName(), "frmData8");
    EXPECT_EQ(Text(w, "lbldata1"), "Distance (NM)");
    Type(w, "InBox0", "0");
    Type(w, "InBox3", "179");
    Type(w, "InBox4", "30");
    Type(w, "InBox6", "090");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox8", "60");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"N00 00 00.00", "W179 30 00.00"}));
    Click(w, "Optmodel1");  // recalculates on the spheroid
    EXPECT_EQ(Text(w, "dataR0"), "N00 00 00.00");
    EXPECT_NE(Text(w, "dataR1"), "W179 30 00.00");
}

TEST_F(PointWindowTest, UnitChangeEmptiesTheDistanceAndIsRemembered) {
    Click(w, "OptDist1");
    EXPECT_EQ(Text(w, "lbldata1"), "Distance (km)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox8")->toolTip(), "Distance from origin (up to 10000 km)");
    Type(w, "InBox0", "45");
    Type(w, "InBox3", "0");
    Type(w, "InBox6", "0");
    Type(w, "InBox8", "10000");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox8", "10000.5");
    EXPECT_EQ(Text(w, "InBox8"), "10000");  // no room left for a separator
    Type(w, "InBox8", "10001");
    EXPECT_FALSE(CalcEnabled());
    Click(w, "OptDist2");
    EXPECT_EQ(Text(w, "InBox8"), "");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox8", "1852.5");
    EXPECT_EQ(Text(w, "InBox8"), "18525");  // digits only in metres
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox8", "1852");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"N45 01 00.00", "E000 00 00.00"}));
    form.Unload();
    form.Show();
    w = form.Window();
    EXPECT_EQ(Text(w, "lbldata1"), "Distance (m)");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptDist2")->isChecked());
}

TEST_F(PointWindowTest, AutomaticVariationFollowsTheOrigin) {
    Type(w, "InBox0", "48");
    Type(w, "InBox1", "51");
    Type(w, "InBox3", "2");
    Type(w, "InBox4", "21");
    Type(w, "InBox6", "90");
    Type(w, "InBox8", "100");
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox7")->isEnabled());
    Click(w, "OptTRK1");
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox7")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(w, "LblMV")->isEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "InBox7"), "-1.2");
    EXPECT_EQ(Results(), QStringList({"N48 51 25.79", "E004 52 59.08"}));
    // Another origin: the variation computed for Paris must not be used there.
    Type(w, "InBox0", "40");
    Erase("InBox1");
    Type(w, "InBox3", "74");
    Erase("InBox4");
    Click(w, "OptLngo1");
    EXPECT_EQ(Text(w, "InBox7"), "");
    Click(w, "cmdCalculate");
    const QString newYork = Text(w, "InBox7");
    EXPECT_TRUE(newYork.startsWith("-1")) << newYork.toStdString();  // about 13 degrees west
    EXPECT_NE(newYork, "-1.2");
    // A typed value stays when the origin changes.
    Type(w, "InBox7", "5");
    Type(w, "InBox0", "41");
    EXPECT_EQ(Text(w, "InBox7"), "5");
    // "True" empties and disables the box and recalculates.
    Click(w, "cmdCalculate");
    Click(w, "OptTRK0");
    EXPECT_EQ(Text(w, "InBox7"), "");
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox7")->isEnabled());
    EXPECT_NE(Text(w, "dataR0"), "");
}

TEST_F(PointWindowTest, ImportedOriginDropsTheAutomaticVariation) {
    form.Unload();
    DBState = 0;
    SetWaypointChooser([](QWidget*, std::int32_t& lat, std::int32_t& lon) {
        lat = 40 * 36000;
        lon = -74 * 36000;
        return true;
    });
    form.Show();
    w = form.Window();
    Type(w, "InBox0", "48");
    Type(w, "InBox3", "2");
    Type(w, "InBox6", "90");
    Type(w, "InBox8", "100");
    Click(w, "OptTRK1");
    Click(w, "cmdCalculate");
    const QString paris = Text(w, "InBox7");
    EXPECT_FALSE(paris.isEmpty());
    Click(w, "cmdImportInitial");
    EXPECT_EQ(Text(w, "InBox0"), "40");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLngo1")->isChecked());
    EXPECT_EQ(Text(w, "InBox7"), "");
    EXPECT_EQ(Text(w, "dataR0"), "");
    Click(w, "cmdCalculate");
    EXPECT_NE(Text(w, "InBox7"), paris);
}

TEST_F(PointWindowTest, AutoMVKeepsTheBoxDisabled) {
    form.Unload();
    Settings.AutoMV = 1;
    form.Show();
    w = form.Window();
    Type(w, "InBox0", "0");
    Type(w, "InBox3", "0");
    Type(w, "InBox6", "0");
    Type(w, "InBox8", "60");
    Click(w, "OptTRK1");
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox7")->isEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "InBox7"), "-6.7");
}

TEST_F(PointWindowTest, ZeroDistanceRepeatsTheOrigin) {
    Type(w, "InBox0", "12");
    Type(w, "InBox1", "34");
    Type(w, "InBox2", "56.78");
    Type(w, "InBox3", "98");
    Click(w, "OptLato1");
    Type(w, "InBox6", "123");
    Type(w, "InBox8", "0");
    Click(w, "OptTRK1");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"S12 34 56.78", "E098 00 00.00"}));
    EXPECT_EQ(Text(w, "InBox7"), "");
}

}  // namespace

namespace {

TEST(PointWindowComma, SecondsAndVariationUseTheLocaleSeparator) {
    ResetProgramState(",");
    PointWindow form;
    form.DistUnit = 0;
    form.Show();
    QWidget* w = form.Window();
    Type(w, "InBox0", "48");
    Type(w, "InBox1", "51");
    Type(w, "InBox2", "29.88");
    EXPECT_EQ(Text(w, "InBox2"), "29,88");
    Type(w, "InBox3", "2");
    Type(w, "InBox4", "21");
    Type(w, "InBox6", "90.5");
    Type(w, "InBox8", "100.5");
    Click(w, "OptTRK1");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "InBox7"), "-1,2");
    EXPECT_TRUE(Text(w, "dataR0").startsWith("N48 "));
    EXPECT_NE(Text(w, "dataR0").indexOf(','), -1);
    // The same inputs with "." give the same texts with "." in place of ",".
    PointInput in;
    in.lat = {false, "48", "51", "29.88"};
    in.lon = {false, "2", "21", ""};
    in.trackText = "90.5";
    in.distanceText = "100.5";
    in.magnetic = true;
    const PointOutput dot = CalculatePoint(in);
    EXPECT_EQ(Text(w, "dataR0").replace(',', '.'), QString::fromStdString(dot.dataR[0]));
    EXPECT_EQ(Text(w, "dataR1").replace(',', '.'), QString::fromStdString(dot.dataR[1]));
}

}  // namespace
