#include "calculators/turn_window.h"

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class TurnWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        Open();
    }
    void Open() {
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    QStringList Results() {
        QStringList r;
        for (int i = 0; i < 6; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }

    TurnWindow form;
    QWidget* w = nullptr;
};

TEST_F(TurnWindowTest, StandardRateWithAnticipation) {
    EXPECT_EQ(w->windowTitle(), "Turn parameters");
    EXPECT_TRUE(Child<QRadioButton>(w, "Optbankinput1")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptTRinput1")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "RUnit0")->isChecked());
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "120");
    ASSERT_TRUE(CalcEnabled());  // the anticipation inputs are optional
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"18.2", "3.00", "0.637", "", "", "1.05"}));
    Type(w, "InBox1", "30");
    Type(w, "InBox2", "10");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"18.2", "3.00", "0.637", "0.5", "9.7", "1.05"}));
    // The distance clears only the anticipation results.
    Type(w, "InBox2", "12");
    EXPECT_EQ(Results(), QStringList({"18.2", "3.00", "0.637", "", "", "1.05"}));
    // A bad intercept angle does not stop the turn results.
    Type(w, "InBox1", "5");
    EXPECT_TRUE(CalcEnabled());
}

TEST_F(TurnWindowTest, OptionsRecalculateShownResults) {
    Type(w, "InBox0", "400");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "25.0");
    EXPECT_EQ(Text(w, "dataR1"), "1.27");
    Click(w, "Optbankinput3");
    EXPECT_EQ(Text(w, "dataR0"), "47.7");
    EXPECT_EQ(Text(w, "dataR1"), "3.00");
    Click(w, "RUnit1");
    EXPECT_EQ(Text(w, "lbldata5"), "Radius (m)");
    EXPECT_EQ(Text(w, "dataR2"), "3930");
    Type(w, "InBox0", "40");  // the airspeed clears everything, g-load included
    EXPECT_EQ(Results(), QStringList({"", "", "", "", "", ""}));
    Click(w, "Optbankinput2");  // no results shown: nothing calculated
    EXPECT_EQ(Text(w, "dataR0"), "");
}

TEST_F(TurnWindowTest, CommaLocaleDistance) {
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    Open();
    Type(w, "InBox0", "120");
    Type(w, "InBox1", "30");
    Type(w, "InBox2", "10.5");
    EXPECT_EQ(Text(w, "InBox2"), "10,5");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR2"), "0,637");
    EXPECT_EQ(Text(w, "dataR5"), "1,05");
    // x = tan 15 * 0.6366 * 0.5 / 10.5; final distance (sin(30 - A) - x) * 21.
    EXPECT_EQ(Text(w, "dataR3"), "0,5");
    EXPECT_EQ(Text(w, "dataR4"), "10,2");
}

TEST_F(TurnWindowTest, ReopeningKeepsBankAndRateButNotTheUnit) {
    Click(w, "Optbankinput2");
    Click(w, "OptTRinput0");
    Click(w, "RUnit2");
    Click(w, "cmdClose");
    Open();
    EXPECT_TRUE(Child<QRadioButton>(w, "Optbankinput2")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptTRinput0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "RUnit0")->isChecked());
    EXPECT_EQ(Text(w, "lbldata5"), "Radius (NM)");
    EXPECT_EQ(Text(w, "InBox0"), "");
}

}  // namespace
