#include "app/variation_box.h"

#include <QLineEdit>

#include "app/datepicker.h"
#include "core/coordinate_inputs.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

TEST(CalendarDateOf, TakesTheDateFieldsNotAText) {
    const CalendarDate d = CalendarDateOf(QDate(2007, 12, 31));
    EXPECT_EQ(d.year, 2007);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 31);
}

TEST(AutomaticVariationSetting, UsesFirstOfJanuaryOfTheYearAndTheModel) {
    ResetProgramState();
    Settings.DefMVYear = 2008;
    Settings.DefMVModel = 1;
    EXPECT_EQ(AutomaticVariation(48.85, 2.35), AutomaticMagVar(48.85, 2.35, {2008, 1, 1}, 1));
    Settings.DefMVYear = 2005;
    Settings.DefMVModel = 0;
    EXPECT_NEAR(AutomaticVariation(48.85, 2.35), -1.23, 0.01);
}

TEST(VariationBoxTest, KnowsTypedFromAutomatic) {
    ResetProgramState(",");
    QLineEdit edit;
    VariationBox box(&edit);
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.IsAutomatic());
    box.SetAutomatic(-1.234);
    EXPECT_EQ(edit.text(), "-1,2");
    EXPECT_TRUE(box.IsAutomatic());
    box.PointChanged();
    EXPECT_TRUE(box.IsEmpty());
    EXPECT_FALSE(box.IsAutomatic());

    QTest::keyClicks(&edit, "3");
    EXPECT_FALSE(box.IsAutomatic());
    box.PointChanged();
    EXPECT_EQ(edit.text(), "3");  // typed: stays

    box.SetAutomatic(0.04);
    EXPECT_EQ(edit.text(), "0,0");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClicks(&edit, "0");  // retyped to the same text: now the user's value
    EXPECT_EQ(edit.text(), "0,0");
    EXPECT_FALSE(box.IsAutomatic());
    box.PointChanged();
    EXPECT_EQ(edit.text(), "0,0");

    box.SetAutomatic(2);
    edit.setText("5");  // any other writer
    EXPECT_FALSE(box.IsAutomatic());
}

TEST(DatePickerTest, RangeInitialAndChange) {
    DatePicker picker(nullptr, "DTPicker", QDate(2005, 1, 1), QDate(2009, 12, 31), QDate(2005, 1, 1));
    EXPECT_EQ(picker.objectName(), "DTPicker");
    EXPECT_EQ(picker.Date(), QDate(2005, 1, 1));
    EXPECT_EQ(picker.Minimum(), QDate(2005, 1, 1));
    EXPECT_EQ(picker.Maximum(), QDate(2009, 12, 31));
    QDate seen;
    QObject::connect(&picker, &DatePicker::DateChanged, [&](const QDate& d) { seen = d; });
    picker.SetDate(QDate(2007, 6, 15));
    EXPECT_EQ(seen, QDate(2007, 6, 15));
    picker.SetDate(QDate(2011, 1, 1));
    EXPECT_EQ(picker.Date(), QDate(2009, 12, 31));
    picker.SetDate(QDate(2001, 1, 1));
    EXPECT_EQ(picker.Date(), QDate(2005, 1, 1));
}

}  // namespace
