#include "calculators/density_altitude_window.h"

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class DensityAltitudeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.SetHost(&host);
        Open();
    }
    void Open() {
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    QStringList Results() {
        QStringList r;
        for (int i = 0; i < 3; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    QStringList Boxes() {
        QStringList r;
        for (int i = 0; i < 4; ++i) r << Text(w, QString("InBox%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    void TypeAll(const char* alt, const char* q, const char* t, const char* d) {
        Type(w, "InBox0", alt);
        Type(w, "InBox1", q);
        Type(w, "InBox2", t);
        Type(w, "InBox3", d);
    }

    FakeHost host;
    DensityAltitudeWindow form;
    QWidget* w = nullptr;
};

TEST_F(DensityAltitudeWindowTest, OpensInTheDefaultUnits) {
    EXPECT_EQ(w->objectName(), "frmData4");
    EXPECT_EQ(w->windowTitle(), "Density altitude");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptUnits0")->isChecked());
    EXPECT_EQ(Text(w, "lbldata1"), "Alt setting (hPa)");
    EXPECT_EQ(Text(w, "lbldata2"), "Temperature (°C)");
    EXPECT_EQ(Text(w, "lbldata4"), "Pressure (hPa)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->maxLength(), 4);
    EXPECT_FALSE(CalcEnabled());
    form.Unload();
    Settings.DefaultUnitSystem = 1;
    Open();
    EXPECT_TRUE(Child<QRadioButton>(w, "OptUnits1")->isChecked());
    EXPECT_EQ(Text(w, "lbldata1"), "Alt setting (inHg)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->toolTip(), "Altimeter setting (25.69 to 32.01 inHg)");
    EXPECT_EQ(Text(w, "lbldata3"), "Dew point (°F)");
    EXPECT_EQ(Child<QLabel>(w, "dataR0")->toolTip(), "Actual (station) pressure (inHg)");
}

TEST_F(DensityAltitudeWindowTest, TypedExamples) {
    TypeAll("0", "1013", "15", "15");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"1013.0", "100%", "226"}));
    TypeAll("5000", "1013", "30", "10");
    EXPECT_EQ(Text(w, "dataR0"), "");  // every edit clears
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"842.9", "29%", "7989"}));
}

TEST_F(DensityAltitudeWindowTest, DewPointAboveTemperatureIsCorrectedInTheBox) {
    TypeAll("0", "1013", "18", "20");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "InBox3"), "18");
    EXPECT_EQ(Text(w, "dataR1"), "100%");
    EXPECT_EQ(Text(w, "dataR2"), "625");
}

// A switch of units converts each value before the box takes its new length:
// 29.91 inHg keeps both decimals in the box that held four characters.
TEST_F(DensityAltitudeWindowTest, UnitRoundTripKeepsTheValues) {
    TypeAll("0", "1013", "15", "10");
    Click(w, "cmdCalculate");
    Click(w, "OptUnits1");
    EXPECT_EQ(Boxes(), QStringList({"0", "29.91", "59", "50"}));
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->maxLength(), 5);
    EXPECT_TRUE(CalcEnabled());
    // The results had been shown: they are calculated again in the new units.
    EXPECT_EQ(Text(w, "lbldata4"), "Pressure (inHg)");
    EXPECT_EQ(Text(w, "dataR0"), "29.910");  // from 29.91 inHg as now typed
    Click(w, "OptUnits0");
    EXPECT_EQ(Boxes(), QStringList({"0", "1013", "15", "10"}));
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->maxLength(), 4);
    EXPECT_EQ(Text(w, "dataR0"), "1013.0");
    EXPECT_EQ(TextColor(Child<QLineEdit>(w, "InBox1")), QColor(0, 0x80, 0));
}

TEST_F(DensityAltitudeWindowTest, CoarseBoxesAreRevalidatedAndInvalidOnesEmptied) {
    Type(w, "InBox1", "869");  // red: below 870 hPa
    Type(w, "InBox2", "-75");
    Type(w, "InBox3", "55");
    Click(w, "OptUnits1");
    EXPECT_EQ(Text(w, "InBox1"), "");
    EXPECT_EQ(Text(w, "InBox2"), "-103");
    EXPECT_EQ(Text(w, "InBox3"), "131");
    EXPECT_FALSE(CalcEnabled());
    EXPECT_EQ(Text(w, "dataR0"), "");
}

TEST_F(DensityAltitudeWindowTest, UsUnitsTypedWithTheirSeparator) {
    Click(w, "OptUnits1");
    TypeAll("5000", "29.91", "86", "50");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"24.887", "29%", "7993"}));
    Type(w, "InBox1", "25.68");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox2", "-103");
    EXPECT_EQ(Text(w, "InBox2"), "-103");
}

TEST_F(DensityAltitudeWindowTest, CommaLocaleRoundTrip) {
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    Open();
    TypeAll("5000", "1013", "30", "10");
    Click(w, "OptUnits1");
    EXPECT_EQ(Text(w, "InBox1"), "29,91");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "24,887");
    Click(w, "OptUnits0");
    EXPECT_EQ(Text(w, "InBox1"), "1013");
    EXPECT_EQ(Results(), QStringList({"842,9", "29%", "7989"}));
}

// -40 is the same in both scales: the box text does not change, yet the box is
// checked against the new range and the results come back.
TEST_F(DensityAltitudeWindowTest, SameTextInBothUnitsIsStillRevalidated) {
    TypeAll("1000", "1013", "-40", "-40");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"976.9", "100%", "-6111"}));
    Click(w, "OptUnits1");
    EXPECT_EQ(Boxes(), QStringList({"1000", "29.91", "-40", "-40"}));
    EXPECT_TRUE(CalcEnabled());
    EXPECT_EQ(Text(w, "dataR1"), "100%");
    EXPECT_NE(Text(w, "dataR0"), "");
}

}  // namespace
