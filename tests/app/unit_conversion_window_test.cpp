#include "calculators/unit_conversion_window.h"

#include <QComboBox>
#include <QListWidget>

#include "calculators/window_registry.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class UnitConversionWindowTest : public ::testing::Test {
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
    void ChooseType(const QString& name) {
        auto* list = Child<QListWidget>(w, "ListUT");
        const auto items = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        list->scrollToItem(items.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(items.front()).center());
        ASSERT_EQ(list->currentItem(), items.front());
    }
    void ChooseUnit(const QString& combo, const QString& unit) {
        auto* box = Child<QComboBox>(w, combo);
        const int i = box->findText(unit);
        ASSERT_GE(i, 0) << unit.toStdString();
        box->setFocus();
        // Keyboard selection as a user would: Home, then Down to the unit.
        QTest::keyClick(box, Qt::Key_Home);
        for (int k = 0; k < i; ++k) QTest::keyClick(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), i);
    }

    UnitConversionWindow form;
    QWidget* w = nullptr;
};

TEST_F(UnitConversionWindowTest, KnotsToKilometresPerHourFollowTheTyping) {
    EXPECT_EQ(w->findChild<QWidget*>("cmdCalculate"), nullptr) << "no Calculate button";
    ChooseType("Speed");
    EXPECT_EQ(Child<QGroupBox>(w, "FrameUC")->title(), "Speed");
    ChooseUnit("FCmb", "kt");
    ChooseUnit("TCmb", "km/h");
    Type(w, "InBox0", "1");
    EXPECT_EQ(Text(w, "dataR"), "1.852");
    Type(w, "InBox0", "100");
    EXPECT_EQ(Text(w, "dataR"), "185.2");
    ChooseUnit("TCmb", "m/s");
    EXPECT_EQ(Text(w, "dataR"), "51.4444");
    Type(w, "InBox0", "-");
    EXPECT_EQ(Text(w, "dataR"), "");
}

TEST_F(UnitConversionWindowTest, ChangingTheTypeEmptiesValueAndResult) {
    ChooseType("Pressure");
    ChooseUnit("FCmb", "inHg");
    Type(w, "InBox0", "1");
    EXPECT_EQ(Text(w, "dataR"), "33.8639");
    ChooseType("Temperature");
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_EQ(Text(w, "dataR"), "");
    EXPECT_EQ(Child<QComboBox>(w, "FCmb")->currentText(), "°C");
    EXPECT_EQ(Child<QComboBox>(w, "TCmb")->currentText(), "°C");
    Type(w, "InBox0", "100");
    EXPECT_EQ(Text(w, "dataR"), "100");
    ChooseUnit("TCmb", "°F");
    EXPECT_EQ(Text(w, "dataR"), "212");
}

TEST_F(UnitConversionWindowTest, AngleFormsShowAndHideTheirBoxes) {
    Click(w, "OptDin0");
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox1")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox2")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox3")->isVisible());
    EXPECT_EQ(Text(w, "Label2"), "D");
    EXPECT_EQ(Text(w, "Label3"), "D-M");
    EXPECT_EQ(Text(w, "Label4"), "D-M-S");
    Type(w, "InBox1", "12.5");
    EXPECT_EQ(Text(w, "LabelDC1"), "12 30.000000");
    EXPECT_EQ(Text(w, "LabelDC2"), "12 30 0.0000");
    Type(w, "InBox1", "1.2");
    EXPECT_EQ(Text(w, "LabelDC2"), "1 12 0.0000");

    Click(w, "OptDin2");
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox2")->isVisible());
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox3")->isVisible());
    EXPECT_EQ(Text(w, "InBox1"), "");
    EXPECT_EQ(Text(w, "Label3"), "D");
    EXPECT_EQ(Text(w, "Label4"), "D-M");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox3")->toolTip(), "Decimal seconds (0 to 60)");
    Type(w, "InBox1", "10");
    EXPECT_EQ(Text(w, "LabelDC1"), "10.00000000");
    Type(w, "InBox2", "30");
    Type(w, "InBox3", "36");
    EXPECT_EQ(Text(w, "LabelDC1"), "10.51000000");
    EXPECT_EQ(Text(w, "LabelDC2"), "10 30.600000");
    Type(w, "InBox2", "60");
    EXPECT_EQ(Text(w, "LabelDC1"), "");
    Type(w, "InBox2", "5");
    Type(w, "InBox1", "181");
    EXPECT_EQ(Text(w, "LabelDC1"), "");
    // The degree box of the D-M-S form takes digits only, three at most.
    Type(w, "InBox1", "1.5");
    EXPECT_EQ(Text(w, "InBox1"), "15");
}

TEST_F(UnitConversionWindowTest, ReopensOnTheLastTypeAndForm) {
    ChooseType("Weight");
    Click(w, "OptDin1");
    Type(w, "InBox0", "5");
    Type(w, "InBox1", "7");
    Click(w, "cmdClose");
    EXPECT_FALSE(form.IsLoaded());
    Open();
    EXPECT_EQ(Child<QListWidget>(w, "ListUT")->currentRow(), 11);
    EXPECT_EQ(Child<QGroupBox>(w, "FrameUC")->title(), "Weight");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptDin1")->isChecked());
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_EQ(Text(w, "InBox1"), "");
    EXPECT_EQ(Text(w, "Label2"), "D-M");
    EXPECT_TRUE(Child<QLineEdit>(w, "InBox2")->isVisible());
    EXPECT_FALSE(Child<QLineEdit>(w, "InBox3")->isVisible());
}

TEST(MenuEntry12, OpensThisWindow) {
    QObject parent;
    CalcForm* form = CreateCalcForms(&parent)[12];
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormName(), "frmData12");
    EXPECT_EQ(form->Title(), "Unit conversions");
    EXPECT_EQ(form->MenuIndex(), 12);
}

}  // namespace
