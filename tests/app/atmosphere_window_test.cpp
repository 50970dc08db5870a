#include "calculators/atmosphere_window.h"

#include <QCheckBox>
#include <QScrollBar>

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class AtmosphereWindowTest : public ::testing::Test {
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
        for (int i = 0; i < 7; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }

    FakeHost host;
    AtmosphereWindow form;
    QWidget* w = nullptr;
};

TEST_F(AtmosphereWindowTest, OpensEmptyWithCalculateDisabled) {
    EXPECT_EQ(w->windowTitle(), "Atmosphere data");
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_FALSE(CalcEnabled());
    EXPECT_EQ(Text(w, "lbldata0"), "Altitude (ft)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Geometric altitude (-1500 to 282150 ft)");
    EXPECT_EQ(Text(w, "lbldata1"), "Temperature (°C)");
    EXPECT_EQ(Text(w, "MSLPData"), "Std");
    EXPECT_FALSE(Child<QScrollBar>(w, "DISAScroll")->isEnabled());
}

TEST_F(AtmosphereWindowTest, SeaLevelStandard) {
    Type(w, "InBox0", "0");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"15.0", "1013.250", "1.224999", "1225.1", "1.0000000",
                                      "1.0000000", "1.0000000"}));
}

TEST_F(AtmosphereWindowTest, TropopauseInGeopotentialMetres) {
    Click(w, "OptAltUnits1");
    Click(w, "OptAlt1");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Geopotential altitude (-500 to 84852 m)");
    Type(w, "InBox0", "11000");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"-56.5", "226.321", "0.363918", "1062.3", "0.7518653",
                                      "0.2233611", "0.2970759"}));
}

TEST_F(AtmosphereWindowTest, RangeEndsFollowUnitAndKind) {
    Click(w, "OptAltUnits1");
    Type(w, "InBox0", "85999");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox0", "86000");
    EXPECT_FALSE(CalcEnabled());
    Click(w, "OptAlt1");
    Type(w, "InBox0", "84852");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox0", "84853");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "-");
    EXPECT_FALSE(CalcEnabled());
}

TEST_F(AtmosphereWindowTest, SwitchingUnitKeepsTheNumberAndRecalculates) {
    Type(w, "InBox0", "30000");
    Click(w, "cmdCalculate");
    const QString feetTemperature = Text(w, "dataR0");
    Click(w, "OptAltUnits1");
    EXPECT_EQ(Text(w, "InBox0"), "30000");
    EXPECT_NE(Text(w, "dataR0"), "");
    EXPECT_NE(Text(w, "dataR0"), feetTemperature);
    EXPECT_EQ(Text(w, "lbldata0"), "Altitude (m)");
}

TEST_F(AtmosphereWindowTest, AnEditClearsResults) {
    Type(w, "InBox0", "0");
    Click(w, "cmdCalculate");
    QTest::keyClick(Child<QLineEdit>(w, "InBox0"), '1');
    EXPECT_EQ(Text(w, "dataR0"), "");
}

TEST_F(AtmosphereWindowTest, MslpReadoutAndStandardPressure) {
    Type(w, "InBox0", "0");
    Click(w, "cmdCalculate");
    Child<QCheckBox>(w, "CheckNSA")->click();
    auto* mslp = Child<QScrollBar>(w, "MSLPScroll");
    EXPECT_TRUE(mslp->isEnabled());
    mslp->setValue(1);
    EXPECT_EQ(Text(w, "MSLPData"), "1014");
    EXPECT_EQ(Text(w, "dataR1"), "1014.000");
    mslp->setValue(0);
    EXPECT_EQ(Text(w, "MSLPData"), "Std");
    EXPECT_EQ(Text(w, "dataR1"), "1013.250");
    Child<QScrollBar>(w, "DISAScroll")->setValue(10);
    EXPECT_EQ(Text(w, "DISAData"), "+10");
    EXPECT_EQ(Text(w, "dataR0"), "25.0");
    // Clearing the box puts both bars back to 0 and recalculates once.
    Child<QCheckBox>(w, "CheckNSA")->click();
    EXPECT_EQ(Child<QScrollBar>(w, "DISAScroll")->value(), 0);
    EXPECT_EQ(Text(w, "dataR0"), "15.0");
    EXPECT_FALSE(Child<QScrollBar>(w, "DISAScroll")->isEnabled());
}

TEST_F(AtmosphereWindowTest, UsUnitsAndScientificFormat) {
    Type(w, "InBox0", "0");
    Click(w, "cmdCalculate");
    Child<QCheckBox>(w, "CheckEDisplay")->click();
    EXPECT_EQ(Text(w, "dataR2"), "1.2250E+0");
    Click(w, "OptUnits1");
    EXPECT_EQ(Text(w, "lbldata1"), "Temperature (°F)");
    EXPECT_EQ(Text(w, "lbldata9"), "MSLP (inHg)");
    EXPECT_EQ(Text(w, "dataR0"), "59.0");
    EXPECT_EQ(Child<QScrollBar>(w, "MSLPScroll")->minimum(), -423);
    EXPECT_EQ(Child<QScrollBar>(w, "MSLPScroll")->maximum(), 209);
}

TEST_F(AtmosphereWindowTest, ReopeningKeepsChoicesButNotInputs) {
    Click(w, "OptAltUnits1");
    Type(w, "InBox0", "100");
    Child<QPushButton>(w, "cmdClose")->click();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(host.colors[0], kColorNormal);
    EXPECT_EQ(CurrentCalc, -1);
    Open();
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_FALSE(CalcEnabled());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptAltUnits1")->isChecked());
    EXPECT_EQ(Text(w, "lbldata0"), "Altitude (m)");
}

TEST_F(AtmosphereWindowTest, CloseBoxAndEscapeUnloadLikeExit) {
    host.colors[0] = kColorOpen;
    CurrentCalc = 0;
    w->close();
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(host.colors[0], kColorNormal);
    EXPECT_EQ(CurrentCalc, -1);
    Open();
    QTest::keyClick(Child<QLineEdit>(w, "InBox0"), Qt::Key_Escape);
    EXPECT_FALSE(form.IsLoaded());
}

TEST_F(AtmosphereWindowTest, DefaultUnitSystemSelectedAtLoad) {
    form.Unload();
    Settings.DefaultUnitSystem = 1;
    Open();
    EXPECT_TRUE(Child<QRadioButton>(w, "OptUnits1")->isChecked());
    EXPECT_EQ(Text(w, "lbldata2"), "Pressure (inHg)");
}

}  // namespace
