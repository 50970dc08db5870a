#include "calculators/tiny_calculator_window.h"

#include <QGroupBox>

#include "calculators/window_registry.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

class TinyCalculatorWindowTest : public ::testing::Test {
protected:
    void SetUp() override { Open(); }
    void Open(const QString& decSep = ".") {
        ResetProgramState(decSep);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    void Keys(const QStringList& names) {
        for (const QString& name : names) Click(w, name);
    }
    bool Enabled(const QString& name) { return Child<QWidget>(w, name)->isEnabled(); }
    // Where typed keys go: the focused control, or the window when a disabled
    // key took the focus with it.
    QWidget* Focus() { return w->focusWidget() ? w->focusWidget() : w; }

    TinyCalculatorWindow form;
    QWidget* w = nullptr;
};

TEST_F(TinyCalculatorWindowTest, OneThirdByTheButtons) {
    EXPECT_EQ(Text(w, "lblResult"), "0");
    EXPECT_EQ(Text(w, "LblE"), "E+00");
    EXPECT_FALSE(Enabled("cmdResult"));
    EXPECT_EQ(Child<QPushButton>(w, "cmdop2")->text(), "--");
    EXPECT_EQ(Child<QPushButton>(w, "cmdfct13")->text(), "10^X");
    Keys({"cmdnb1", "cmdop0"});
    EXPECT_TRUE(Enabled("cmdResult"));
    EXPECT_FALSE(Enabled("cmdop3"));
    Keys({"cmdnb3", "cmdResult"});
    EXPECT_EQ(Text(w, "lblResult"), "0.333333333333333");
    EXPECT_EQ(Text(w, "LblE"), "E+00");
    EXPECT_TRUE(Enabled("cmdop3"));
    EXPECT_FALSE(Enabled("cmdResult"));
}

TEST_F(TinyCalculatorWindowTest, DivisionByZeroLocksTheKeysUntilADigit) {
    Keys({"cmdnb1", "cmdop0", "cmdnb0", "cmdResult"});
    EXPECT_EQ(Text(w, "lblResult"), "Division by zero");
    for (const char* name : {"cmdop0", "cmdop1", "cmdop2", "cmdop3", "cmdResult", "cmdchgsign", "cback",
                             "Frame2", "Frame3"})
        EXPECT_FALSE(Enabled(name)) << name;
    EXPECT_FALSE(Child<QPushButton>(w, "cmdfct0")->isEnabled());
    EXPECT_TRUE(Enabled("cmdnb5"));
    EXPECT_TRUE(Enabled("cmdCLEAR"));
    Keys({"cmdnb5"});
    EXPECT_EQ(Text(w, "lblResult"), "5");
    for (const char* name : {"cmdop0", "cmdchgsign", "cback", "Frame2", "Frame3"}) EXPECT_TRUE(Enabled(name)) << name;
    EXPECT_FALSE(Enabled("cmdResult"));
}

TEST_F(TinyCalculatorWindowTest, ExponentDisplayAndMemory) {
    Keys({"cmdnb2", "cmdnb0", "cmdfct13"});
    EXPECT_EQ(Text(w, "lblResult"), "1");
    EXPECT_EQ(Text(w, "LblE"), "E+20");
    Keys({"cmdchgsign", "cmdSTO"});
    EXPECT_EQ(Text(w, "lblResult"), "-1");
    EXPECT_EQ(Text(w, "lblMContent"), "-1E+20");
    Keys({"cmdCLEAR"});
    EXPECT_EQ(Text(w, "lblMContent"), "-1E+20");
    Keys({"cmdCLEARALL"});
    EXPECT_EQ(Text(w, "lblMContent"), "0");
    Keys({"cmdnb2", "cmdfct3"});
    EXPECT_EQ(Text(w, "lblResult"), "Invalid argument");
}

TEST_F(TinyCalculatorWindowTest, TheKeyboardTypesNumbers) {
    Child<QPushButton>(w, "cmdop0")->setFocus();
    QTest::keyClicks(Focus(), "12.5");
    EXPECT_EQ(Text(w, "lblResult"), "12.5");
    QTest::keyClick(Focus(), Qt::Key_Backspace);
    EXPECT_EQ(Text(w, "lblResult"), "12.");
    QTest::keyClicks(Focus(), "-");
    EXPECT_EQ(Text(w, "lblResult"), "-12.");
    // Operators and "=" have no keys.
    QTest::keyClicks(Focus(), "+*=/");
    EXPECT_EQ(Text(w, "lblResult"), "-12.");
    EXPECT_FALSE(Enabled("cmdResult"));
    QTest::keyClicks(Focus(), "1234567890123456");
    EXPECT_EQ(Text(w, "lblResult"), "-12.1234567890123") << "fifteen digits at most";
    // In the error state backspace and "-" do nothing.
    Keys({"cmdCLEAR", "cmdfct8"});
    EXPECT_EQ(Text(w, "lblResult"), "Division by zero");
    QTest::keyClick(Focus(), Qt::Key_Backspace);
    QTest::keyClicks(Focus(), "-");
    EXPECT_EQ(Text(w, "lblResult"), "Division by zero");
    QTest::keyClicks(Focus(), ",5");
    EXPECT_EQ(Text(w, "lblResult"), ".5");
}

TEST_F(TinyCalculatorWindowTest, CommaSeparatorAndAFreshStateOnReopening) {
    Keys({"cmdnb7", "cmdSTO"});
    Click(w, "cmdClose");
    Open(",");
    EXPECT_EQ(Child<QPushButton>(w, "cmdPoint")->text(), ",");
    EXPECT_EQ(Text(w, "lblMContent"), "0");
    Child<QPushButton>(w, "cmdnb1")->setFocus();
    QTest::keyClicks(Focus(), "1.5");
    Keys({"cmdop1", "cmdnb3", "cmdResult"});
    EXPECT_EQ(Text(w, "lblResult"), "4,5");
}

TEST(MenuEntry16, OpensThisWindow) {
    QObject parent;
    CalcForm* form = CreateCalcForms(&parent)[16];
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->FormName(), "frmData16");
    EXPECT_EQ(form->Title(), "Tiny calculator");
    EXPECT_EQ(form->MenuIndex(), 16);
}

}  // namespace
