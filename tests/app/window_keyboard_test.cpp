// What every window offers the keyboard and the eye: the focus in its first
// input box when it opens, every enabled input within reach of Tab, and the
// program's own light look whatever the desktop's theme.
#include <QApplication>
#include <QCheckBox>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <functional>
#include <memory>
#include <set>

#include "app/conventions.h"
#include "calculators/atmosphere_window.h"
#include "calculators/speed_window.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

struct WindowCase {
    const char* name;
    std::function<CalcForm*()> make;
    std::vector<const char*> clicks;     // options that enable more inputs
    std::vector<const char*> reachable;  // every input Tab must reach
};

class WindowKeyboardTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WindowKeyboardTest, OpensInTheFirstBoxAndTabReachesEveryInput) {
    const WindowCase& c = GetParam();
    ResetProgramState();
    std::unique_ptr<CalcForm> form(c.make());
    form->Show();
    QWidget* w = form->Window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(QApplication::focusWidget(), Child<QWidget>(w, "InBox0")) << c.name;

    for (const char* option : c.clicks) Click(w, option);
    std::set<QString> reached;
    QWidget* start = Child<QWidget>(w, "InBox0");
    start->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        if (now == start) break;
        reached.insert(now->objectName());
    }
    for (const char* name : c.reachable) EXPECT_TRUE(reached.count(name)) << c.name << ": " << name;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowKeyboardTest,
    ::testing::Values(
        WindowCase{"atmosphere", [] { return new AtmosphereWindow; }, {"CheckNSA"},
                   {"CheckNSA", "DISAScroll", "MSLPScroll", "cmdClose"}},
        WindowCase{"speed", [] { return new SpeedWindow; }, {}, {"InBox1", "DISAScroll", "cmdClose"}}));

TEST(WindowKeyboard, ScrollBarsMoveWithTheArrowKeys) {
    ResetProgramState();
    SpeedWindow form;
    form.Show();
    auto* bar = Child<QScrollBar>(form.Window(), "DISAScroll");
    bar->setFocus(Qt::TabFocusReason);
    QTest::keyClick(bar, Qt::Key_Right);
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(Text(form.Window(), "DISAData"), "+1");
}

// The desktop's palette is kept (a dark theme stays dark: the fixed colours
// adjust to it, see contrast_test.cpp), under the program's Fusion style.
TEST(ProgramStyle, FusionOnTheDesktopsPalette) {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::Button, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, Qt::white);
    QApplication::setPalette(dark);
    ApplyProgramStyle();
    const QPalette p = QApplication::palette();
    EXPECT_EQ(p.color(QPalette::Window), QColor(30, 30, 30));
    EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::white));
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Fusion, under the program's own additions (a focus frame on scroll bars).
    const auto* proxy = qobject_cast<const QProxyStyle*>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name(), "fusion");
}

// The Calculate button's colour is drawn flat: its middle pixel is the light
// green when enabled and clearly another colour when disabled.
TEST(ProgramStyle, CalculateButtonShowsItsColour) {
    ApplyProgramStyle();
    ResetProgramState();
    SpeedWindow form;
    form.Show();
    QWidget* w = form.Window();
    auto* button = Child<QPushButton>(w, "cmdCalculate");
    const auto middle = [button] {
        const QImage image = button->grab().toImage();
        return QColor(image.pixel(image.width() / 4, image.height() / 2));
    };
    const QColor disabled = middle();
    Type(w, "InBox0", "280");
    Type(w, "InBox1", "350");
    ASSERT_TRUE(button->isEnabled());
    EXPECT_EQ(middle(), ColorFromNumber(kColorCalcEnabled));
    EXPECT_NE(disabled, ColorFromNumber(kColorCalcEnabled));
}

}  // namespace
