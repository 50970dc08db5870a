// The shared helpers of calculator windows: error label, program writes into a
// box, unit switches of a box, bars that run from large to small, and refusing
// a calculation.
#include "app/calcwindow.h"

#include <QGridLayout>

#include "app/conventions.h"
#include "core/numtext.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

InputSpec Box(int maxLength, bool real, double min, double max) {
    InputSpec s;
    s.index = 0;
    s.maxLength = maxLength;
    s.kind = real ? kKindDecimal : kKindDigits;
    s.real = real;
    s.min = min;
    s.max = max;
    return s;
}

// A window with one box whose description follows a unit choice.
class HelperWindow : public CalcWindow {
public:
    HelperWindow() : CalcWindow(5, QStringLiteral("frmHelper"), QStringLiteral("Helper")) {}
    int unit = 0;  // 0: whole hPa in 4 characters, 1: inHg with decimals in 5
    int changes = 0;
    InputSpec Spec() const { return unit ? Box(5, true, 25.69, 32.01) : Box(4, false, 870, 1084); }
    using CalcWindow::RefuseCalculation;
    using CalcWindow::SetBoxText;
    using CalcWindow::ShowError;
    using CalcWindow::SwitchBoxUnit;

protected:
    void BuildWindow(QWidget* w) override {
        auto* grid = new QGridLayout(w);
        grid->addWidget(MakeInBox(w, Spec()), 0, 0);
        grid->addWidget(MakeError(w), 1, 0);
        grid->addWidget(MakeCalculate(w), 2, 0);
        ValidateOnChange(0, [this] { return Spec(); });
        connect(InBox[0], &QLineEdit::textChanged, this, [this] { ++changes; });
    }
    void FormLoad() override { ResetInputs(1); }
    void Calculate() override {}
};

class CalcWindowHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    void Switch(int unit) {
        form.unit = unit;
        form.SwitchBoxUnit(form.Spec(), [unit](double v) {
            return Q(FormatMask(unit ? v / 33.86389 : v * 33.86389, unit ? "0.00" : "0", S(DecSep)));
        });
    }
    HelperWindow form;
    QWidget* w = nullptr;
};

TEST_F(CalcWindowHelpersTest, ErrorLabelOnDarkGreyUntilCleared) {
    form.ShowError("Something");
    auto* error = Child<QLabel>(w, "lblError");
    EXPECT_EQ(error->text(), "Something");
    EXPECT_TRUE(error->autoFillBackground());
    EXPECT_EQ(BackColor(error), QColor(0x50, 0x50, 0x50));
    form.ClearData();
    EXPECT_EQ(error->text(), "");
    EXPECT_FALSE(error->autoFillBackground());
}

TEST_F(CalcWindowHelpersTest, ProgramWriteRunsTheChangeHandlingForTheSameText) {
    Type(w, "InBox0", "1013");
    const int before = form.changes;
    form.SetBoxText(0, "1013");
    EXPECT_EQ(form.changes, before + 1);
    EXPECT_TRUE(InputValid[0]);
}

// The switch to the longer box and back: the value is converted before the
// box takes its new length, so nothing is cut on either way.
TEST_F(CalcWindowHelpersTest, UnitSwitchConvertsBeforeTheLengthChanges) {
    Type(w, "InBox0", "1013");
    Switch(1);
    EXPECT_EQ(Text(w, "InBox0"), "29.91");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->maxLength(), 5);
    EXPECT_TRUE(InputValid[0]);
    Switch(0);
    EXPECT_EQ(Text(w, "InBox0"), "1013");
    EXPECT_EQ(Child<QLineEdit>(w, "InBox0")->maxLength(), 4);
    EXPECT_TRUE(InputValid[0]);
}

TEST_F(CalcWindowHelpersTest, UnitSwitchEmptiesInvalidValuesAndTextsThatDoNotFit) {
    Type(w, "InBox0", "869");
    Switch(1);
    EXPECT_EQ(Text(w, "InBox0"), "");
    EXPECT_FALSE(InputValid[0]);
    // A converted text longer than the new box holds is never cut.
    Type(w, "InBox0", "29.91");
    form.unit = 0;
    form.SwitchBoxUnit(form.Spec(), [](double) { return QStringLiteral("10130"); });
    EXPECT_EQ(Text(w, "InBox0"), "");
}

TEST_F(CalcWindowHelpersTest, ReversedBarReadsMirrored) {
    QScrollBar bar(Qt::Horizontal);
    bar.setRange(3, 50);
    SetBarValue(&bar, 20);
    EXPECT_EQ(bar.value(), 20);
    SetBarReversed(&bar, true);
    SetBarValue(&bar, 20);
    EXPECT_EQ(bar.value(), 33);
    EXPECT_EQ(BarValue(&bar), 20);
    SetBarValue(&bar, 50);
    EXPECT_EQ(bar.value(), 3);  // the largest value at the left end
    bar.setValue(bar.maximum());
    EXPECT_EQ(BarValue(&bar), 3);
}

TEST_F(CalcWindowHelpersTest, RefusedCalculationLooksDisabled) {
    Type(w, "InBox0", "1013");
    auto* button = Child<QPushButton>(w, "cmdCalculate");
    ASSERT_TRUE(button->isEnabled());
    form.RefuseCalculation();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(BackColor(button), QApplication::palette().color(QPalette::Button));
}

}  // namespace
