#include "calculators/descent_window.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class DescentWindowTest : public ::testing::Test {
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
        for (int i = 0; i < 4; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }
    QScrollBar* Bar() { return Child<QScrollBar>(w, "RODScroll"); }
    void TypeDescent(const char* fli, const char* flf, const char* ias, const char* mach = "") {
        Type(w, "InBox0", fli);
        Type(w, "InBox1", flf);
        Type(w, "InBox2", ias);
        if (*mach) Type(w, "InBox3", mach);
    }
    // Clicks one end of a horizontal bar: its arrow button there.
    void ClickBarEnd(QScrollBar* bar, bool right) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(right ? bar->width() - 4 : 4, bar->height() / 2));
    }

    FakeHost host;
    DescentWindow form;
    QWidget* w = nullptr;
};

TEST_F(DescentWindowTest, OpensWithItsDesignValues) {
    EXPECT_EQ(w->objectName(), "frmData3");
    EXPECT_EQ(w->windowTitle(), "Descent calculator");
    const char* captions[] = {"FLini", "FLfin", "IAS", "Mach", "ROD (fpm)", "Delta ISA (°C)",
                              "Wind speed (kts)", "Time (h:mm:ss)", "Distance (NM)",
                              "Initial ROD (fpm)", "Final ROD (fpm)"};
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(Text(w, QString("lbldata%1").arg(i)), captions[i]) << i;
    EXPECT_EQ(Child<QLineEdit>(w, "InBox1")->toolTip(), "Final flight level (0 to 650 ; <FLini)");
    EXPECT_EQ(Text(w, "InBox4"), "0");
    EXPECT_EQ(TextColor(Child<QLineEdit>(w, "InBox4")), QColor(0, 0x80, 0));
    EXPECT_EQ(Text(w, "RODData"), "-2000");
    EXPECT_EQ(Child<QLabel>(w, "RODData")->toolTip(), "Rate of descent (fpm; -300 to -5000)");
    EXPECT_EQ(Bar()->minimum(), 3);
    EXPECT_EQ(Bar()->maximum(), 50);
    EXPECT_EQ(BarValue(Bar()), 20);
    EXPECT_TRUE(Child<QRadioButton>(w, "CheckDM0")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(w, "Check250")->isChecked());
    EXPECT_EQ(Text(w, "DISAData"), "0");
    EXPECT_FALSE(CalcEnabled());
    // The Mach box may stay empty and the wind is preset: three boxes to fill.
    TypeDescent("100", "0", "250");
    EXPECT_TRUE(CalcEnabled());
}

TEST_F(DescentWindowTest, FixedRateThenSlopeRecalculatesAtOnce) {
    TypeDescent("100", "0", "250");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"0:05:00", "22.3", "fixed", "fixed"}));
    Click(w, "CheckDM1");
    EXPECT_EQ(Text(w, "lbldata4"), "Slope (°)");
    EXPECT_EQ(Text(w, "RODData"), "3.0");
    EXPECT_EQ(Child<QLabel>(w, "RODData")->toolTip(),
              "Descent slope (degrees relative to ground; 1.5 to 7.5)");
    EXPECT_EQ(Results(), QStringList({"0:07:01", "31.4", "1530", "1325"}));
    Bar()->setValue(15);
    EXPECT_EQ(Text(w, "RODData"), "1.5");
    EXPECT_EQ(Text(w, "dataR1"), "62.9");
}

// The rate-of-descent bar chosen again after the slope runs and reads as at
// load: 300 fpm at the left, the right arrow adding 100 fpm, one tool tip.
TEST_F(DescentWindowTest, RateBarChosenAgainRunsAsAtLoad) {
    ClickBarEnd(Bar(), true);
    EXPECT_EQ(Text(w, "RODData"), "-2100");
    const QString loadTip = Child<QLabel>(w, "RODData")->toolTip();
    EXPECT_EQ(loadTip, "Rate of descent (fpm; -300 to -5000)");
    Click(w, "CheckDM1");
    Bar()->setValue(20);  // 2.0 degrees: the rate mode must not keep this readout
    Click(w, "CheckDM0");
    EXPECT_EQ(Text(w, "RODData"), "-2000");
    EXPECT_EQ(Child<QLabel>(w, "RODData")->toolTip(), loadTip);
    EXPECT_EQ(BarValue(Bar()), 20);
    ClickBarEnd(Bar(), true);
    EXPECT_EQ(Text(w, "RODData"), "-2100");
    ClickBarEnd(Bar(), false);
    ClickBarEnd(Bar(), false);
    EXPECT_EQ(Text(w, "RODData"), "-1900");
    // The far left is 300 fpm, the far right 5000 fpm; both ends are reached.
    SetBarValue(Bar(), 3);
    EXPECT_EQ(Bar()->value(), Bar()->minimum());
    EXPECT_EQ(Text(w, "RODData"), "-300");
    SetBarValue(Bar(), 50);
    EXPECT_EQ(Bar()->value(), Bar()->maximum());
    EXPECT_EQ(Text(w, "RODData"), "-5000");
    // Where the thumb sits: 5000 fpm at the right end of the groove.
    QStyleOptionSlider opt;
    opt.initFrom(Bar());
    opt.orientation = Qt::Horizontal;
    opt.minimum = Bar()->minimum();
    opt.maximum = Bar()->maximum();
    opt.sliderPosition = opt.sliderValue = Bar()->value();
    opt.pageStep = Bar()->pageStep();
    opt.singleStep = Bar()->singleStep();
    const QRect thumb = Bar()->style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                       QStyle::SC_ScrollBarSlider, Bar());
    EXPECT_GT(thumb.center().x(), Bar()->width() / 2);
    // The calculation takes the value the bar stands for.
    TypeDescent("100", "0", "250");
    SetBarValue(Bar(), 20);
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "0:05:00");
}

TEST_F(DescentWindowTest, MessagesOnDarkGreyAndNoResults) {
    TypeDescent("100", "100", "250");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Invalid FL data (FLf >= FLi)");
    EXPECT_EQ(BackColor(Child<QLabel>(w, "lblError")), QColor(80, 80, 80));
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
    Type(w, "InBox1", "0");
    EXPECT_EQ(Text(w, "lblError"), "");
    Type(w, "InBox0", "350");
    Type(w, "InBox2", "300");
    Type(w, "InBox3", "0.30");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Invalid changeover data");
}

TEST_F(DescentWindowTest, FailedRecalculationKeepsRecalculating) {
    TypeDescent("100", "0", "50");
    SetBarValue(Bar(), 50);
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "0:02:00");
    auto* disa = Child<QScrollBar>(w, "DISAScroll");
    disa->setValue(-90);
    EXPECT_EQ(Text(w, "DISAData"), "-90");
    EXPECT_EQ(Text(w, "lblError"), "Too low speed for ROD");
    EXPECT_EQ(Text(w, "dataR0"), "");
    disa->setValue(0);
    EXPECT_EQ(Text(w, "lblError"), "");
    EXPECT_EQ(Text(w, "dataR0"), "0:02:00");
}

TEST_F(DescentWindowTest, LimitAndTemperatureRecalculateTypingClears) {
    TypeDescent("350", "0", "280", "0.78");
    Click(w, "CheckDM1");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"0:18:09", "109.9", "2383", "1484"}));
    Click(w, "Check250");
    EXPECT_EQ(Results(), QStringList({"0:19:07", "109.9", "2383", "1325"}));
    Child<QScrollBar>(w, "DISAScroll")->setValue(10);
    EXPECT_EQ(Text(w, "DISAData"), "+10");
    EXPECT_NE(Text(w, "dataR2"), "2383");
    Type(w, "InBox4", "-20");
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
    // No automatic recalculation until Calculate is pressed again.
    Child<QScrollBar>(w, "DISAScroll")->setValue(0);
    EXPECT_EQ(Text(w, "dataR0"), "");
}

TEST_F(DescentWindowTest, EnterMovesOnAndNeverCalculates) {
    TypeDescent("100", "0", "250");
    auto* box = Child<QLineEdit>(w, "InBox2");
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(Text(w, "dataR0"), "");
    EXPECT_FALSE(box->hasFocus() && QApplication::focusWidget() == box);
}

TEST_F(DescentWindowTest, CommaLocaleAndReopening) {
    Click(w, "CheckDM1");
    Click(w, "Check250");
    form.Unload();
    ResetProgramState(QStringLiteral(","));
    Open();
    // Controls start from their design values again.
    EXPECT_TRUE(Child<QRadioButton>(w, "CheckDM0")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(w, "Check250")->isChecked());
    EXPECT_EQ(Text(w, "RODData"), "-2000");
    TypeDescent("350", "0", "280", "0.78");
    EXPECT_EQ(Text(w, "InBox3"), "0,78");
    Click(w, "CheckDM1");
    EXPECT_EQ(Text(w, "RODData"), "3,0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"0:18:09", "109,9", "2383", "1484"}));
}

}  // namespace
