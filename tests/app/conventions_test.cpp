#include "app/conventions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

struct KeyCase {
    const char* name;
    const char* text;
    int selStart, selLength, maxLength;
    char key;
    int kind;
    bool capitals;
    char decSep;
    int expected;  // code inserted, 0 discarded
};

class FilterKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(FilterKeyTest, Decides) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(FilterKeyText(QString::fromLatin1(c.text), c.selStart, c.selLength, c.maxLength,
                            c.key, c.kind, c.capitals, QChar(c.decSep)),
              c.expected)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FilterKeyTest,
    ::testing::Values(
        KeyCase{"digit kind 0", "12", 2, 0, 5, '7', 0, false, '.', '7'},
        KeyCase{"digit refused in letters", "", 0, 0, 5, '7', 4, false, '.', 0},
        KeyCase{"full point in comma locale", "12", 2, 0, 6, '.', 2, false, ',', ','},
        KeyCase{"comma in point locale", "12", 2, 0, 6, ',', 3, false, '.', '.'},
        KeyCase{"second separator", "1,2", 3, 0, 6, '.', 2, false, ',', 0},
        KeyCase{"separator needs room for a digit", "1234", 4, 0, 5, '.', 2, false, '.', 0},
        KeyCase{"separator with room", "123", 3, 0, 5, '.', 2, false, '.', '.'},
        KeyCase{"separator refused in kind 0", "1", 1, 0, 5, '.', 0, false, '.', 0},
        KeyCase{"separator refused in kind 1", "1", 1, 0, 5, '.', 1, false, '.', 0},
        KeyCase{"minus at start kind 1", "12", 0, 0, 5, '-', 1, false, '.', '-'},
        KeyCase{"minus at start kind 3", "", 0, 0, 5, '-', 3, false, '.', '-'},
        KeyCase{"minus not at start", "12", 1, 0, 5, '-', 1, false, '.', 0},
        KeyCase{"minus twice", "-12", 0, 0, 5, '-', 3, false, '.', 0},
        KeyCase{"minus in kind 0", "", 0, 0, 5, '-', 0, false, '.', 0},
        KeyCase{"minus in kind 2", "", 0, 0, 5, '-', 2, false, '.', 0},
        KeyCase{"full box no selection", "12345", 5, 0, 5, '1', 0, false, '.', 0},
        KeyCase{"full box with selection", "12345", 1, 2, 5, '1', 0, false, '.', '1'},
        KeyCase{"full box control key", "12345", 5, 0, 5, '\b', 0, false, '.', '\b'},
        KeyCase{"small letter to capital", "", 0, 0, 4, 'k', 4, true, '.', 'K'},
        KeyCase{"small letter kept", "", 0, 0, 4, 'k', 5, false, '.', 'k'},
        KeyCase{"capital in kind 5", "", 0, 0, 4, 'K', 5, false, '.', 'K'},
        KeyCase{"letter refused in kind 3", "", 0, 0, 4, 'e', 3, false, '.', 0},
        KeyCase{"space refused", "", 0, 0, 4, ' ', 5, false, '.', 0},
        // A key typed over a selection replaces it: judged on what stays.
        KeyCase{"minus over a selected negative value", "-1.3", 0, 4, 5, '-', 3, false, '.', '-'},
        KeyCase{"minus over a selected full box", "-500", 0, 4, 4, '-', 1, false, '.', '-'},
        KeyCase{"minus over the selected digits after a minus", "-500", 1, 3, 4, '-', 1, false,
                '.', 0},
        KeyCase{"minus over a selection not at the start", "1500", 1, 2, 4, '-', 1, false, '.', 0},
        KeyCase{"separator over a selected separator", "12.5", 2, 2, 5, '.', 2, false, '.', '.'},
        KeyCase{"separator over a whole selected full box", "1.5", 0, 3, 3, '.', 2, false, '.', '.'},
        KeyCase{"separator still needs room for a digit", "1234", 4, 0, 6, ',', 2, false, ',', ','},
        KeyCase{"separator over a selection leaving no room", "12345", 4, 1, 5, '.', 2, false, '.',
                0}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A small window with two boxes and a Calculate button, as the calculator windows have.
class ConventionsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState(QStringLiteral(","));
        window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        first = new QLineEdit(window);
        first->setObjectName("InBox0");
        SetupInputBox(first, 5, kKindSignedDecimal);
        second = new QLineEdit(window);
        second->setObjectName("InBox1");
        SetupInputBox(second, 3, kKindDigits);
        calc = new QPushButton("Calculate", window);
        calc->setObjectName("cmdCalculate");
        close = new QPushButton("Exit", window);
        close->setObjectName("cmdClose");
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(calc), static_cast<QWidget*>(close)})
            layout->addWidget(w);
        QObject::connect(calc, &QPushButton::clicked, [this] { ++calculations; });
        QObject::connect(close, &QPushButton::clicked, [this] { ++closes; });
        InstallWindowConventions(window);
        InputValid.assign(2, false);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    void TearDown() override { delete window; }

    QWidget* window = nullptr;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPushButton* calc = nullptr;
    QPushButton* close = nullptr;
    int calculations = 0;
    int closes = 0;
};

TEST_F(ConventionsWindow, TypedPointBecomesTheLocaleSeparatorOnce) {
    first->setFocus();
    QTest::keyClicks(first, "12.5.3");
    EXPECT_EQ(first->text(), "12,53");
}

TEST_F(ConventionsWindow, SelectionIsReplacedInAFullBox) {
    first->setFocus();
    QTest::keyClicks(first, "12345");
    QTest::keyClick(first, '9');
    EXPECT_EQ(first->text(), "12345");
    first->setSelection(1, 2);
    QTest::keyClick(first, '9');
    EXPECT_EQ(first->text(), "1945");
}

TEST_F(ConventionsWindow, FocusSelectsAllSoTypingReplaces) {
    first->setText("123");
    second->setFocus(Qt::TabFocusReason);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(first->selectedText(), "123");
    QTest::keyClicks(first, "7");
    EXPECT_EQ(first->text(), "7");
}

TEST_F(ConventionsWindow, EnterMovesFocusAndNeverCalculates) {
    second->setFocus();
    calc->setEnabled(true);
    QTest::keyClick(second, Qt::Key_Return);
    EXPECT_TRUE(calc->hasFocus());
    QTest::keyClick(calc, Qt::Key_Enter);
    EXPECT_EQ(calculations, 0);
    EXPECT_TRUE(close->hasFocus());
}

TEST_F(ConventionsWindow, EscapePressesExit) {
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

struct ValidationCase {
    const char* text;
    bool mayBeEmpty;
    int min, max;
    bool valid;
};

class IntValidation : public ::testing::TestWithParam<ValidationCase> {};

TEST_P(IntValidation, SetsFlagAndColour) {
    ResetProgramState();
    QLineEdit box;
    InputValid.assign(1, true);
    box.setText(GetParam().text);
    ValidateIntBox(&box, 0, GetParam().mayBeEmpty, GetParam().min, GetParam().max);
    EXPECT_EQ(InputValid[0], GetParam().valid) << GetParam().text;
    if (!box.text().isEmpty()) {
        EXPECT_EQ(TextColor(&box), GetParam().valid ? QColor(0, 0x80, 0) : QColor(192, 0, 0));
    }
}

INSTANTIATE_TEST_SUITE_P(Table, IntValidation,
                         ::testing::Values(ValidationCase{"-", false, -10, 10, false},
                                           ValidationCase{"-5", false, 0, 10, false},
                                           ValidationCase{"-10", false, -10, 10, true},
                                           ValidationCase{"10", false, -10, 10, true},
                                           ValidationCase{"11", false, -10, 10, false},
                                           ValidationCase{"", true, 0, 10, true},
                                           ValidationCase{"", false, 0, 10, false},
                                           ValidationCase{"1x", false, 0, 10, false}));

TEST(RealValidation, TrailingSeparatorStaysRedUntilADigitFollows) {
    ResetProgramState(QStringLiteral(","));
    QLineEdit box;
    InputValid.assign(1, false);
    box.setText("12,");
    ValidateRealBox(&box, 0, false, 0, 100);
    EXPECT_FALSE(InputValid[0]);
    box.setText("12,5");
    ValidateRealBox(&box, 0, false, 0, 100);
    EXPECT_TRUE(InputValid[0]);
    box.setText("12.5");  // pasted with the wrong separator
    ValidateRealBox(&box, 0, false, 0, 100);
    EXPECT_FALSE(InputValid[0]);
}

TEST(CalcButton, FollowsEveryInput) {
    ResetProgramState();
    QPushButton button;
    InputValid.assign(2, true);
    SetCalcButton(&button);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_EQ(BackColor(&button), QColor(0xD0, 0xFF, 0xD0));
    InputValid[1] = false;
    SetCalcButton(&button);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(BackColor(&button), QApplication::palette().color(QPalette::Button));
    InputValid.clear();
    EXPECT_TRUE(AllInputsValid());
}

TEST(Colors, RedIsTheLowByte) {
    EXPECT_EQ(ColorFromNumber(0xD0D0FF), QColor(0xFF, 0xD0, 0xD0));
    EXPECT_EQ(ColorFromNumber(0x0000C0), QColor(0xC0, 0, 0));
    EXPECT_EQ(ColorFromNumber(0x808000), QColor(0, 0x80, 0x80));
}

}  // namespace
