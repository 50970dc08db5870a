#include "calculators/sunrise_window.h"

#include <QApplication>
#include <QLayout>
#include <vector>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QScrollBar>

#include "app/datepicker.h"
#include "calculators/window_registry.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class SunriseWindowTest : public ::testing::Test {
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
    void SetDate(int y, int m, int d) { Child<DatePicker>(w, "DTPicker")->SetDate(QDate(y, m, d)); }
    QStringList Results() {
        QStringList r;
        for (int i = 0; i < 4; ++i) r << Text(w, QString("dataR%1").arg(i));
        return r;
    }
    bool CalcEnabled() { return Child<QPushButton>(w, "cmdCalculate")->isEnabled(); }

    SunriseWindow form;
    QWidget* w = nullptr;
};

TEST_F(SunriseWindowTest, StartsAsDesigned) {
    EXPECT_EQ(w->windowTitle(), "Sunrise and sunset");
    EXPECT_EQ(Child<DatePicker>(w, "DTPicker")->Date(), QDate::currentDate());
    EXPECT_EQ(Child<DatePicker>(w, "DTPicker")->Minimum(), QDate(1950, 1, 1));
    EXPECT_EQ(Child<DatePicker>(w, "DTPicker")->Maximum(), QDate(2050, 12, 31));
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLat0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "OptLng0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(w, "TTOpt0")->isChecked());
    EXPECT_EQ(Child<QComboBox>(w, "TWCombo")->currentText(), "Civil time (aero)");
    EXPECT_FALSE(Child<QPushButton>(w, "cmdImportInitial")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(w, "cmdImportInitial")->toolTip(), "Import from database");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->toolTip(), "Latitude degrees (0 to 89)");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox2")->toolTip(), "Longitude degrees (0 to 179)");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "Sunrise/Sunset (UTC)");
    EXPECT_EQ(Text(w, "LTOffsetLbl"), "0");
    EXPECT_FALSE(CalcEnabled());
    EXPECT_NE(w->findChild<QGroupBox*>("FrameLat"), nullptr);
    EXPECT_NE(w->findChild<QGroupBox*>("FrameLng"), nullptr);
}

TEST_F(SunriseWindowTest, PermanentDayAt89North) {
    SetDate(2005, 6, 21);
    Type(w, "InBox0", "89");
    EXPECT_FALSE(CalcEnabled());
    Type(w, "InBox2", "0");
    ASSERT_TRUE(CalcEnabled());
    Click(w, "cmdCalculate");
    EXPECT_EQ(Results(), QStringList({"None", "None", "None", "None"}));
    EXPECT_EQ(Text(w, "lblError"), "Permanent day/night");
    // Editing a box clears it all.
    Type(w, "InBox1", "3");
    EXPECT_EQ(Results(), QStringList({"", "", "", ""}));
    EXPECT_EQ(Text(w, "lblError"), "");
}

// The message line keeps its room when it empties: the result frames and the
// window keep their heights, as the window's size follows its content.
TEST_F(SunriseWindowTest, FramesKeepTheirHeightWhenTheMessageEmpties) {
    const auto heights = [this] {
        QApplication::processEvents();
        if (w->layout()) w->layout()->activate();
        return std::vector<int>{Child<QGroupBox>(w, "FrameResults")->height(),
                                Child<QGroupBox>(w, "FrameTwilight")->height(), w->height()};
    };
    SetDate(2005, 6, 21);
    Type(w, "InBox0", "89");
    Type(w, "InBox2", "0");
    const std::vector<int> empty = heights();
    Click(w, "cmdCalculate");
    ASSERT_EQ(Text(w, "lblError"), "Permanent day/night");
    EXPECT_EQ(heights(), empty);
    Type(w, "InBox1", "3");
    ASSERT_EQ(Text(w, "lblError"), "");
    EXPECT_EQ(heights(), empty);
}

TEST_F(SunriseWindowTest, ParisInLocalTimeAndTheRecalculationRules) {
    Settings.LTOffset = 2;
    Click(w, "cmdClose");
    Open();
    EXPECT_EQ(Text(w, "LTOffsetLbl"), "+2");
    SetDate(2024, 6, 21);
    Type(w, "InBox0", "48");
    Type(w, "InBox1", "51");
    Type(w, "InBox2", "2");
    Type(w, "InBox3", "21");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "03:47");
    EXPECT_EQ(Text(w, "dataR1"), "19:58");
    // The offset alone changes nothing while UTC is selected.
    Child<QScrollBar>(w, "LTOff")->setValue(3);
    EXPECT_EQ(Text(w, "LTOffsetLbl"), "+3");
    EXPECT_EQ(Text(w, "dataR0"), "03:47");
    Child<QScrollBar>(w, "LTOff")->setValue(2);
    Click(w, "TTOpt1");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameResults")->title(), "Sunrise/Sunset (Local time)");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameTwilight")->title(), "Twilight (Local time)");
    EXPECT_EQ(Text(w, "dataR0"), "05:47");
    EXPECT_EQ(Text(w, "dataR1"), "21:58");
    const QString civilDusk = Text(w, "dataR3");
    Child<QComboBox>(w, "TWCombo")->setCurrentIndex(1);
    EXPECT_GT(Text(w, "dataR3"), civilDusk);
    // An offset that moves sunset past midnight.
    Child<QScrollBar>(w, "LTOff")->setValue(5);
    EXPECT_EQ(Text(w, "dataR1"), "00:58");
    EXPECT_EQ(Text(w, "lblError"), "Sunset next day");
    Click(w, "OptLat1");  // 48 51 S: a short winter day
    EXPECT_EQ(Text(w, "lblError"), "");
    SetDate(2024, 12, 21);  // summer in the south
    EXPECT_EQ(Text(w, "lblError"), "Sunset next day");
}

TEST_F(SunriseWindowTest, PolarNightShowsTheTwilight) {
    SetDate(2024, 12, 21);
    Type(w, "InBox0", "70");
    Type(w, "InBox2", "0");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "dataR0"), "None");
    EXPECT_EQ(Text(w, "dataR1"), "None");
    EXPECT_EQ(Text(w, "lblError"), "Permanent day/night");
    EXPECT_NE(Text(w, "dataR2"), "None");
    EXPECT_NE(Text(w, "dataR3"), "None");
}

TEST_F(SunriseWindowTest, TheDatePickerRecalculatesShownResults) {
    auto* picker = Child<DatePicker>(w, "DTPicker");
    picker->SetDate(QDate(1949, 12, 31));
    EXPECT_EQ(picker->Date(), QDate(1950, 1, 1));
    picker->SetDate(QDate(2051, 1, 1));
    EXPECT_EQ(picker->Date(), QDate(2050, 12, 31));
    picker->SetDate(QDate(2024, 3, 20));
    Type(w, "InBox0", "60");
    Type(w, "InBox2", "0");
    Click(w, "cmdCalculate");
    const QString march20 = Text(w, "dataR1");
    ASSERT_NE(march20, "");
    // The user steps the date on with the arrow keys of the picker's edit: near
    // the equinox at 60 N sunset comes about four minutes later each day.
    auto* edit = Child<QDateEdit>(w, "DTPickerEdit");
    edit->setFocus();
    edit->setCurrentSection(QDateTimeEdit::DaySection);
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_EQ(picker->Date(), QDate(2024, 3, 21));
    const QString march21 = Text(w, "dataR1");
    EXPECT_GT(march21, march20);
}

TEST_F(SunriseWindowTest, ImportButtonFollowsTheDatabase) {
    Click(w, "cmdClose");
    DBState = 0;
    Open();
    EXPECT_TRUE(Child<QPushButton>(w, "cmdImportInitial")->isEnabled());
}

TEST(MenuEntry11, OpensThisWindow) {
    QObject parent;
    CalcForm* form = CreateCalcForms(&parent)[11];
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormName(), "frmData11");
    EXPECT_EQ(form->Title(), "Sunrise and sunset");
    EXPECT_EQ(form->MenuIndex(), 11);
}

}  // namespace
