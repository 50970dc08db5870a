#include "calculators/stall_window.h"

#include <QScrollBar>

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class StallWindowTest : public ::testing::Test {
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
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    void TypeAll(const char* a, const char* b, const char* altitude, const char* weight) {
        Type(w, "InBox0", a);
        Type(w, "InBox1", b);
        Type(w, "InBox2", altitude);
        Type(w, "InBox3", weight);
    }

    FakeHost host;
    StallWindow form;
    QWidget* w = nullptr;
};

TEST_F(StallWindowTest, OpensInAerodynamicMode) {
    EXPECT_EQ(w->objectName(), "frmData13");
    EXPECT_EQ(w->windowTitle(), "Stall speed calculation");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptRef0")->isChecked());
    EXPECT_EQ(Text(w, "lbldata0"), "CL max");
    EXPECT_EQ(Text(w, "lbldata1"), "Wing area (m2)");
    EXPECT_EQ(Text(w, "lbldata3"), "Weight (kg)");
    EXPECT_EQ(Text(w, "BAData"), "0");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->maxLength(), 5);
    EXPECT_EQ(Text(w, "lblHelp"),
              "Stall speed calculated from Vs at sea level, standard, MTOW or  from aerodynamical "
              "data (CL max and reference wing area)");
    EXPECT_FALSE(CalcEnabled());
}

TEST_F(StallWindowTest, ReferenceDataTypedAndBankRecalculates) {
    Click(w, "OptRef1");
    EXPECT_EQ(Text(w, "lbldata0"), "MTOW (kg)");
    EXPECT_EQ(Text(w, "lbldata1"), "Vs (KCAS)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Maximum takeoff weight (500 to 700 000 kg)");
    TypeAll("60000", "120", "0", "60000");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "120.0");
    EXPECT_EQ(Text(w, "dataR1"), "120.0");
    Child<QScrollBar>(w, "BAScroll")->setValue(60);
    EXPECT_EQ(Text(w, "BAData"), "60");
    EXPECT_EQ(Text(w, "dataR0"), "169.7");
    EXPECT_EQ(Text(w, "dataR1"), "169.7");
    Type(w, "InBox2", "100");
    EXPECT_EQ(Text(w, "dataR0"), "");
}

// A weight above the MTOW: both boxes are acceptable on their own, but
// Calculate is refused, the weight box shows the invalid colour and the
// error label says why, for as long as the weight stays above the MTOW,
// whichever box is edited.
TEST_F(StallWindowTest, WeightAboveMtowIsRefusedAndSaysWhy) {
    const QColor invalid(0xC0, 0, 0), valid(0, 0x80, 0);
    const QString message = "The weight is above the maximum takeoff weight";
    const auto expectRefused = [&](bool refused, const char* step) {
        SCOPED_TRACE(step);
        EXPECT_TRUE(InputValid[0] && InputValid[1] && InputValid[2] && InputValid[3]);
        EXPECT_EQ(CalcEnabled(), !refused);
        EXPECT_EQ(TextColor(Child<QLineEdit>(w, "InBox3")), refused ? invalid : valid);
        EXPECT_EQ(Text(w, "lblError"), refused ? message : QString());
        if (refused) {
            EXPECT_EQ(BackColor(Child<QPushButton>(w, "cmdCalculate")),
                      QApplication::palette().color(QPalette::Button));
            EXPECT_EQ(BackColor(Child<QLabel>(w, "lblError")), QColor(0x50, 0x50, 0x50));
        }
    };
    Click(w, "OptRef1");
    EXPECT_EQ(Text(w, "lblError"), "");
    TypeAll("60000", "120", "0", "60000");
    expectRefused(false, "weight at the MTOW");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "120.0");
    Type(w, "InBox3", "60001");
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_EQ(Text(w, "dataR1"), "");
    expectRefused(true, "weight 1 kg above the MTOW");
    Type(w, "InBox0", "70000");
    expectRefused(false, "a larger MTOW");
    Type(w, "InBox0", "50000");
    expectRefused(true, "a smaller MTOW");
    Type(w, "InBox2", "10000");  // another box edited: the refusal stays
    expectRefused(true, "altitude edited");
    Type(w, "InBox3", "50000");
    expectRefused(false, "weight down to the MTOW");
    Type(w, "InBox3", "50001");
    expectRefused(true, "weight above it again");
    // Aerodynamic data has no MTOW: the weight is only checked against its range.
    Click(w, "OptRef0");
    EXPECT_EQ(Text(w, "lblError"), "");
    EXPECT_EQ(TextColor(Child<QLineEdit>(w, "InBox3")), valid);
    EXPECT_TRUE(InputValid[3]);
}

TEST_F(StallWindowTest, SwitchingModesEmptiesTheFirstTwoBoxesAndIsRemembered) {
    TypeAll("1.5", "100", "35000", "50000");
    Child<QScrollBar>(w, "BAScroll")->setValue(30);
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "273.8");
    EXPECT_EQ(Text(w, "dataR1"), "155.9");
    Click(w, "OptRef1");
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_EQ(Text(w, "InBox1"), "");
    EXPECT_EQ(Text(w, "InBox2"), "35000");
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_FALSE(CalcEnabled());
    form.Unload();
    Open();
    EXPECT_TRUE(Child<QRadioButton>(w, "OptRef1")->isChecked());
    EXPECT_EQ(Text(w, "lbldata0"), "MTOW (kg)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->maxLength(), 7);
}

TEST_F(StallWindowTest, SupersonicStallShowsNA) {
    TypeAll("0.5", "10", "65000", "700000");
    Child<QScrollBar>(w, "BAScroll")->setValue(60);
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "NA");
    EXPECT_EQ(Text(w, "dataR1"), "NA");
    // No results are shown: the bar does not calculate again.
    Child<QScrollBar>(w, "BAScroll")->setValue(0);
    EXPECT_EQ(Text(w, "dataR0"), "NA");
}

TEST_F(StallWindowTest, UsUnitsFromTheDefaultsAndCommaLocale) {
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    Settings.DefaultUnitSystem = 1;
    Open();
    Click(w, "OptRef0");
    EXPECT_EQ(Text(w, "lbldata1"), "Wing area (sqft)");
    EXPECT_EQ(Text(w, "lbldata3"), "Weight (lb)");
    TypeAll("1.6", "1300", "20000", "120000");
    EXPECT_EQ(Text(w, "InBox0"), "1,6");
    Child<QScrollBar>(w, "BAScroll")->setValue(15);
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "181,9");
    EXPECT_EQ(Text(w, "dataR1"), "133,6");
}

TEST_F(StallWindowTest, UnitsAreTakenWhenTheWindowLoads) {
    Settings.DefaultUnitSystem = 1;  // changed while the window is open
    Type(w, "InBox3", "600");       // 600 kg is acceptable, 600 lb is not
    EXPECT_TRUE(InputValid[3]);
    EXPECT_EQ(Text(w, "lbldata3"), "Weight (kg)");
    form.Unload();
    Open();
    EXPECT_EQ(Text(w, "lbldata3"), "Weight (lb)");
    Type(w, "InBox3", "600");
    EXPECT_FALSE(InputValid[3]);
}

}  // namespace
