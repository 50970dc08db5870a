/*
 * Drives the radial intersection form through its widgets, as a user would: points and tracks are
 * typed in, buttons are clicked, and the text of the result boxes is compared. Every test starts
 * from a window shown by the fixture and fills both points before calculating. Beyond the computed
 * positions, the tests pin down when results must vanish, when no crossing is reported, and which
 * magnetic variations survive an edit.
 */
#include "calculators/intersection_window.h"

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class IntersectionWindowTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture, and so a new form, for each test. A fatal failure here
    // skips the test body, so no test dereferences a null window.
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    QStringList Results() { return {Text(w, "dataR0"), Text(w, "dataR1")}; }
    // Leaves the variation boxes InBox7 and InBox15 alone and does not calculate.
    void Points(const char* lat1, const char* lon1, const char* trk1, const char* lat2,
                const char* lon2, const char* trk2) {
        Type(w, "InBox0", lat1);
        Type(w, "InBox3", lon1);
        Type(w, "InBox6", trk1);
        Type(w, "InBox8", lat2);
        Type(w, "InBox11", lon2);
        Type(w, "InBox14", trk2);
    }

    IntersectionWindow form;
    QWidget* w = nullptr;
};

TEST_F(IntersectionWindowTest, TwoRadialsCross) {
    EXPECT_EQ(w->objectName(), "frmData9");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox8")->toolTip(), "2nd point latitude degrees (0 to 89)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox15")->toolTip(),
              "Magnetic variation at 2nd point (° ; E is positive) - Leave blank for automatic calculation");
    Points("10", "20", "030", "12", "25", "");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox14", "300");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"N13 35 30.98", "E022 08 11.94"}));
    // An out-of-range track must both disable the button and blank the earlier answer.
    Type(w, "InBox14", "3000");
    EXPECT_FALSE(CalcEnabled());
    EXPECT_EQ(Results(), QStringList({"", ""}));
}

TEST_F(IntersectionWindowTest, HeadOnRadialsAreNotCalculable) {
    // Both tracks run along the equator, so they share one great circle and have no single
    // crossing.
    Points("0", "0", "090", "0", "1", "270");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"Not calculable", "Not calculable"}));
    // By symmetry the crossing lies at 0.5° east; its latitude is atan(sin 0.5°), just under 30
    // minutes.
    Type(w, "InBox14", "315");
    Type(w, "InBox6", "045");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"N00 29 59.93", "E000 30 00.00"}));
    // One track now heads north of the equator and the other south.
    Type(w, "InBox14", "135");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"Not calculable", "Not calculable"}));
}

TEST_F(IntersectionWindowTest, AutomaticVariationsBelongToTheirPoints) {
    Points("10", "20", "030", "12", "25", "300");
    Click(w, "OptTRK1");
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox7")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(w, "lblMV1")->isEnabled());
    // Only InBox7 is left blank, so only the first point's variation is computed.
    Type(w, "InBox15", "-3");
    Click(w, "cmdCalculate");
    const QString first = Text(w, "InBox7");
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(Text(w, "InBox15"), "-3");
    EXPECT_NE(Text(w, "dataR0"), "");
    // Moving the first point far away drops its computed variation only.
    Type(w, "InBox3", "120");
    EXPECT_EQ(Text(w, "InBox7"), "");
    EXPECT_EQ(Text(w, "InBox15"), "-3");
    Type(w, "InBox11", "125");
    EXPECT_EQ(Text(w, "InBox15"), "-3");  // typed: stays
    Click(w, "cmdCalculate");
    EXPECT_NE(Text(w, "InBox7"), first);
    // "True" empties both boxes and shows true results again.
    Click(w, "OptTRK0");
    EXPECT_EQ(Text(w, "InBox7"), "");
    EXPECT_EQ(Text(w, "InBox15"), "");
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox15")->isEnabled());
    EXPECT_NE(Text(w, "dataR0"), "");
}

TEST_F(IntersectionWindowTest, HemisphereChangeClears) {
    Points("10", "20", "030", "12", "25", "300");
    Click(w, "cmdCalculate");
    Click(w, "OptLatd1");
    EXPECT_EQ(Results(), QStringList({"", ""}));
}

}  // namespace
