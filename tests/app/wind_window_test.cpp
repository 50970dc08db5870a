#include "calculators/wind_window.h"

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class WindWindowTest : public ::testing::Test {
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
        for (int i = 1; i <= 4; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    bool Visible(const char* name) { return Child<QWidget>(w, name)->isVisible(); }

    FakeHost host;
    WindWindow form;
    QWidget* w = nullptr;
};

TEST_F(WindWindowTest, KnownEnrouteWind) {
    EXPECT_EQ(w->windowTitle(), "Wind calculations");
    EXPECT_EQ(Text(w, "lbldata1"), "Route track (°)");
    Type(w, "InBox0", "100");
    Type(w, "InBox1", "360");
    Type(w, "InBox2", "20");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox3", "90");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"98", "012", "+12", "-2"}));
    EXPECT_EQ(Text(w, "lbldata4"), "Ground speed (kts)");
    EXPECT_EQ(Text(w, "lbldata5"), "Aircraft heading (°)");
    Type(w, "InBox2", "2");  // any edit clears the results
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
}

TEST_F(WindWindowTest, TooStrongWindShowsTheMessageOnDarkGrey) {
    Type(w, "InBox0", "50");
    Type(w, "InBox1", "90");
    Type(w, "InBox2", "100");
    Type(w, "InBox3", "0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Too strong wind for course");
    EXPECT_EQ(BackColor(Child<QWidget>(w, "lblError")), QColor(80, 80, 80));
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
    Type(w, "InBox0", "500");
    EXPECT_EQ(Text(w, "lblError"), "");
}

TEST_F(WindWindowTest, UnknownWindInconsistent) {
    Click(w, "Optknown1");
    EXPECT_EQ(Text(w, "lbldata1"), "Ground speed (kts)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox3")->toolTip(), "Current heading (0 to 360°)");
    Type(w, "InBox0", "100");
    Type(w, "InBox1", "100");
    Type(w, "InBox2", "10");
    Type(w, "InBox3", "200");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Inconsistent results, check input");
    Type(w, "InBox3", "10");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"0", "010", "0", "0"}));
}

TEST_F(WindWindowTest, RunwayModeHidesTasAndTheEnrouteRows) {
    Click(w, "Optknown2");
    EXPECT_FALSE(Visible("InBox0"));
    EXPECT_FALSE(Visible("lbldata0"));
    EXPECT_FALSE(Visible("dataR3"));
    EXPECT_FALSE(Visible("lbldata7"));
    EXPECT_EQ(Text(w, "lbldata1"), "Runway heading (°)");
    Type(w, "InBox1", "270");
    Type(w, "InBox2", "20");
    Type(w, "InBox3", "240");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR1"), "-10");
    EXPECT_EQ(Text(w, "dataR2"), "-17");
    EXPECT_EQ(Text(w, "lbldata4"), "Crosswind (kts)");
}

// After the runway mode the boxes are empty already; switching to an enroute
// mode must still count the TAS box as missing.
TEST_F(WindWindowTest, EnrouteModeAfterRunwayNeedsTheTas) {
    Click(w, "Optknown2");
    Click(w, "Optknown0");
    EXPECT_TRUE(Visible("InBox0"));
    Type(w, "InBox1", "360");
    Type(w, "InBox2", "20");
    Type(w, "InBox3", "90");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "100");
    EXPECT_TRUE(CalcEnabled());
    // The same after values were typed in the runway mode.
    Click(w, "Optknown2");
    Type(w, "InBox1", "270");
    Click(w, "Optknown1");
    Type(w, "InBox1", "100");
    Type(w, "InBox2", "10");
    Type(w, "InBox3", "20");
    EXPECT_FALSE(CalcEnabled());
}

TEST_F(WindWindowTest, ReopensInTheLastMode) {
    Click(w, "Optknown1");
    Type(w, "InBox0", "100");
    Click(w, "cmdClose");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(host.colors[5], kColorNormal);
    Open();
    EXPECT_TRUE(Child<QRadioButton>(w, "Optknown1")->isChecked());
    EXPECT_EQ(Text(w, "lbldata1"), "Ground speed (kts)");
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_FALSE(CalcEnabled());
}

}  // namespace
