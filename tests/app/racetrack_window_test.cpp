#include "calculators/racetrack_window.h"

#include <QScrollBar>

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class RacetrackWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    void Enter(const char* tas, const char* outbound, const char* speed, const char* dir) {
        Type(w, "InBox0", tas);
        Type(w, "InBox1", outbound);
        Type(w, "InBox2", speed);
        Type(w, "InBox3", dir);
    }
    QStringList Times() {
        QStringList r;
        for (int i = 0; i < 4; ++i) r << Text(w, QString("DataT%1").arg(i));
        return r;
    }
    QStringList Headings() { return {Text(w, "DataH0"), Text(w, "DataH1")}; }

    RacetrackWindow form;
    QWidget* w = nullptr;
};

TEST_F(RacetrackWindowTest, NoWindThenCrossWind) {
    EXPECT_EQ(w->windowTitle(), "Racetrack calculator");
    EXPECT_TRUE(Child<QRadioButton>(w, "HDTurn0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptTR0")->isChecked());
    EXPECT_FALSE(Child<QScrollBar>(w, "HScrollTP1")->isEnabled());
    EXPECT_EQ(Text(w, "lblmin0"), "1.0");
    Enter("120", "180", "0", "0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Times(), QStringList({"60.0", "60.0", "60.0", "60.0"}));
    EXPECT_EQ(Headings(), QStringList({"180.0", "000.0"}));
    EXPECT_EQ(Text(w, "LblTT"), "04:00");
    EXPECT_EQ(Text(w, "lblError"), "True turn rate: 3.0 deg/s");

    Enter("120", "180", "20", "90");
    EXPECT_EQ(Text(w, "LblTT"), "");  // an edit clears the results
    Click(w, "cmdCalculate");
    EXPECT_EQ(Times(), QStringList({"53.8", "66.9", "66.2", "60.0"}));
    EXPECT_EQ(Headings(), QStringList({"152.2", "009.6"}));
    EXPECT_EQ(Text(w, "LblTT"), "04:07");
    Click(w, "HDTurn1");  // recalculates at once
    EXPECT_EQ(Times(), QStringList({"66.2", "66.9", "53.8", "60.0"}));
    Click(w, "OptTR1");
    EXPECT_TRUE(Child<QScrollBar>(w, "HScrollTP1")->isEnabled());
    EXPECT_FALSE(Child<QScrollBar>(w, "HScrollTP0")->isEnabled());
    Click(w, "HDTurn0");
    EXPECT_EQ(Times(), QStringList({"53.0", "60.0", "67.0", "52.7"}));
    EXPECT_EQ(Text(w, "LblTT"), "03:53");
}

TEST_F(RacetrackWindowTest, LegScrollBarReadsAndRecalculates) {
    Enter("120", "180", "0", "0");
    Click(w, "cmdCalculate");
    auto* bar = Child<QScrollBar>(w, "HScrollTP0");
    bar->setValue(3);
    EXPECT_EQ(Text(w, "lblmin0"), "2.0");
    EXPECT_EQ(Times(), QStringList({"60.0", "120.0", "60.0", "120.0"}));
    bar->setValue(2);
    EXPECT_EQ(Text(w, "lblmin0"), "1.5");
    EXPECT_EQ(Text(w, "LblTT"), "05:00");
}

TEST_F(RacetrackWindowTest, UnableToFlowClearsTheResults) {
    Enter("60", "180", "75", "90");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Unable to flow the pattern");
    QWidget* error = Child<QWidget>(w, "lblError");
    EXPECT_EQ(BackColor(error), QColor(80, 80, 80));
    EXPECT_EQ(TextColor(error), QColor(255, 255, 128));
    EXPECT_EQ(Times(), QStringList({"", "", "", ""}));
    // The flag stays set: an option change recalculates, here with the same failure.
    Click(w, "Optbankinput2");
    EXPECT_EQ(Text(w, "lblError"), "Unable to flow the pattern");
    Type(w, "InBox2", "0");
    EXPECT_EQ(Text(w, "lblError"), "");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "True turn rate: 3.0 deg/s");
    EXPECT_EQ(TextColor(error), QColor(64, 0, 0));
}

}  // namespace
