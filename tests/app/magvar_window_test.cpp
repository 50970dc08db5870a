#include "calculators/magvar_window.h"

#include <QGroupBox>
#include <algorithm>

#include "app/datepicker.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class MagVarWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }

    MagVarWindow form;
    QWidget* w = nullptr;
};

TEST_F(MagVarWindowTest, ParisIn2005) {
    EXPECT_EQ(w->objectName(), "frmData10");
    EXPECT_EQ(Text(w, "InBox4"), "0");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "IGRF-10");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptModel0")->isChecked());
    auto* picker = Child<DatePicker>(w, "DTPicker");
    EXPECT_EQ(picker->Date(), QDate(2005, 1, 1));
    EXPECT_EQ(picker->Minimum(), QDate(2005, 1, 1));
    EXPECT_EQ(picker->Maximum(), QDate(2009, 12, 31));
    Type(w, "InBox0", "48");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox1", "51");
    Type(w, "InBox2", "002");
    Type(w, "InBox3", "21");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblMV"), "W1.2");
    Click(w, "OptModel1");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "WMM2005");
    EXPECT_EQ(Text(w, "lblMV"), "W1.2");
    // Hemisphere and date recompute at once; typing clears.
    Click(w, "OptLat1");
    const QString south = Text(w, "lblMV");
    EXPECT_NE(south, "W1.2");
    EXPECT_FALSE(south.isEmpty());
    picker->SetDate(QDate(2009, 12, 31));
    EXPECT_NE(Text(w, "lblMV"), south);
    Type(w, "InBox4", "1");
    EXPECT_EQ(Text(w, "lblMV"), "");
}

TEST_F(MagVarWindowTest, AltitudeBoxAndModelFromTheSettings) {
    Type(w, "InBox0", "0");
    Type(w, "InBox2", "0");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox4", "65000");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox4", "65001");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox4", "");
    QTest::keyClick(Child<QLineEdit>(w, "InBox4"), Qt::Key_Backspace);
    EXPECT_EQ(Text(w, "InBox4"), "");
    EXPECT_FALSE(CalcEnabled());
    form.Unload();
    Settings.DefMVModel = 1;
    form.Show();
    w = form.Window();
    EXPECT_TRUE(Child<QRadioButton>(w, "OptModel1")->isChecked());
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "WMM2005");
    Type(w, "InBox0", "0");
    Type(w, "InBox2", "0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblMV"), "W6.7");
}

TEST_F(MagVarWindowTest, ModelChangeWithoutResultOnlyRetitles) {
    Click(w, "OptModel1");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "WMM2005");
    EXPECT_EQ(Text(w, "lblMV"), "");
}

TEST_F(MagVarWindowTest, WMM2025ForToday) {
    form.Unload();
    Settings.DefMVModel = 2;
    form.Show();
    w = form.Window();
    EXPECT_TRUE(Child<QRadioButton>(w, "OptModel2")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(w, "OptModel2")->text(), "WMM2025");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "WMM2025");
    auto* picker = Child<DatePicker>(w, "DTPicker");
    EXPECT_EQ(picker->Minimum(), QDate(2025, 1, 1));
    EXPECT_EQ(picker->Maximum(), QDate(2029, 12, 31));
    const QDate today = QDate::currentDate();
    EXPECT_EQ(picker->Date(), std::clamp(today, QDate(2025, 1, 1), QDate(2029, 12, 31)));
    picker->SetDate(QDate(2026, 12, 18));
    Type(w, "InBox0", "48");
    Type(w, "InBox1", "51");
    Type(w, "InBox2", "002");
    Type(w, "InBox3", "21");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblMV"), "E2.1");
    EXPECT_EQ(Text(w, "lblModel"), "WMM2025 for 2026-12-18");
    // An older model: its dates (the date goes to the nearer end), and a
    // warning that it no longer holds today.
    Click(w, "OptModel0");
    EXPECT_EQ(picker->Minimum(), QDate(2005, 1, 1));
    EXPECT_EQ(picker->Maximum(), QDate(2009, 12, 31));
    EXPECT_EQ(picker->Date(), QDate(2009, 12, 31));
    EXPECT_EQ(Text(w, "lblModel"),
              "IGRF-10 for 2009-12-31\nValid 2005-2009 only: not today's variation");
    EXPECT_FALSE(Text(w, "lblMV").isEmpty());
    Click(w, "OptModel2");
    EXPECT_EQ(picker->Date(), QDate(2025, 1, 1));
    EXPECT_EQ(Text(w, "lblModel"), "WMM2025 for 2025-01-01");
    Type(w, "InBox4", "1");
    EXPECT_EQ(Text(w, "lblModel"), "");
}

}  // namespace
