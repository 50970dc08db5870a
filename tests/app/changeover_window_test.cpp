#include "calculators/changeover_window.h"

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class ChangeoverWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    bool ErrorShown() {
        auto* error = Child<QLabel>(w, "lblError");
        return error->autoFillBackground() && BackColor(error) == QColor(0x50, 0x50, 0x50);
    }

    FakeHost host;
    ChangeoverWindow form;
    QWidget* w = nullptr;
};

TEST_F(ChangeoverWindowTest, OpensWithItsCaptions) {
    EXPECT_EQ(w->objectName(), "frmData2");
    EXPECT_EQ(w->windowTitle(), "Changeover level");
    EXPECT_EQ(Text(w, "lbldata0"), "IAS (kts)");
    EXPECT_EQ(Text(w, "lbldata1"), "Mach number");
    EXPECT_EQ(Text(w, "lbldata3"), "Pressure Altitude (ft)");
    EXPECT_EQ(Text(w, "lbldata4"), "Flight level");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Indicated air speed (50 to 1500 kts)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->toolTip(), "Mach number (0.05 to 3.00)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->maxLength(), 4);
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->maxLength(), 5);
    EXPECT_FALSE(CalcEnabled());
    EXPECT_FALSE(ErrorShown());
}

TEST_F(ChangeoverWindowTest, TypedIasAndMachGiveAltitudeAndLevel) {
    Type(w, "InBox0", "300");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox1", "0.80");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "30595");
    EXPECT_EQ(Text(w, "dataR1"), "305");
    EXPECT_EQ(Text(w, "lblError"), "");
}

TEST_F(ChangeoverWindowTest, NoChangeoverShowsNAAndTheMessageUntilTheNextEdit) {
    Type(w, "InBox0", "300");
    Type(w, "InBox1", "0.30");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "NA");
    EXPECT_EQ(Text(w, "dataR1"), "NA");
    EXPECT_EQ(Text(w, "lblError"), "No calculable changeover level");
    EXPECT_TRUE(ErrorShown());
    EXPECT_EQ(TextColor(Child<QLabel>(w, "lblError")), QColor(0xFF, 0xFF, 0xC0));
    QTest::keyClick(Child<QLineEdit>(w, "InBox1"), Qt::Key_Backspace);
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_EQ(Text(w, "lblError"), "");
    EXPECT_FALSE(ErrorShown());
}

TEST_F(ChangeoverWindowTest, AboveTwentyThousandMetres) {
    Type(w, "InBox0", "100");
    Type(w, "InBox1", "3.00");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), ">65000");
    EXPECT_EQ(Text(w, "dataR1"), ">650");
}

TEST_F(ChangeoverWindowTest, RangeEnds) {
    Type(w, "InBox1", "0.05");
    Type(w, "InBox0", "49");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "50");
    EXPECT_TRUE(CalcEnabled());
    Type(w, "InBox0", "1501");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox0", "1500");
    Type(w, "InBox1", "0.04");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox1", "3.01");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox1", "3");
    EXPECT_TRUE(CalcEnabled());
}

TEST_F(ChangeoverWindowTest, CommaLocale) {
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    form.Show();
    w = form.Window();
    Type(w, "InBox0", "250");
    Type(w, "InBox1", "0.78");
    EXPECT_EQ(Text(w, "InBox1"), "0,78");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "37426");
    EXPECT_EQ(Text(w, "dataR1"), "375");
}

TEST_F(ChangeoverWindowTest, ExitResetsTheMenuEntry) {
    host.colors[2] = kColorOpen;
    Click(w, "cmdClose");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_EQ(host.colors[2], kColorNormal);
    form.Show();
    w = form.Window();
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_FALSE(Child<QPushButton>(w, "cmdCalculate")->isEnabled());
}

}  // namespace
