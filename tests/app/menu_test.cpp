// The main menu window on real widgets: layout, highlighting, opening and
// closing menu windows, the timer's hover release and synchronisation, and
// minimise / restore.
#include "app/frmmenu.h"

#include <QGroupBox>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "app/conventions.h"
#include "app/globals.h"
#include "app/platform.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

// Entries without a window object in these tests.
const std::set<int> kNoWindow = {2, 16};

// ---- Fixture ------------------------------------------------------------------

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SettingsDir = dir.path() + QStringLiteral("/");
        SetMessageBoxes(&messages);
        SetCursorWindows(&cursor);
        SetInstanceGuard(&instance);

        menu = std::make_unique<FrmMenu>();
        menu->SetFormFactory([this](QObject* parent) {
            std::array<CalcForm*, kMenuEntries> forms{};
            for (int i = 0; i < kMenuEntries; ++i) {
                if (kNoWindow.count(i)) continue;
                auto* form = new FakeForm(i);
                form->setParent(parent);
                forms[i] = fakes[i] = form;
            }
            return forms;
        });
        ASSERT_TRUE(menu->Form_Load());
        // Ticks are driven by the tests themselves.
        menu->Tirvolo_Timer->stop();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
        cursor.under = menu.get();
    }

    void TearDown() override {
        menu->close();
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageBoxes(nullptr);
        SetCursorWindows(nullptr);
        SetInstanceGuard(nullptr);
        SettingsDir.clear();
    }

    QLabel* Title(int i) { return menu->findChild<QLabel*>(QStringLiteral("menutitle%1").arg(i)); }
    QWidget* Shape(int i) { return menu->findChild<QWidget*>(QStringLiteral("menushape%1").arg(i)); }

    // The colour an entry shows on the screen, as a colour number (red in the
    // low byte): the most frequent colour of its label (its background, around
    // the caption), which the part of the shape above the label must share.
    unsigned ShownColor(int i) {
        const QImage image = menu->grab().toImage();
        const QRect label = Title(i)->geometry();
        const QRect shape = Shape(i)->geometry();
        std::map<QRgb, int> counts;
        for (int y = label.top(); y <= label.bottom(); ++y)
            for (int x = label.left(); x <= label.right(); ++x) ++counts[image.pixel(x, y)];
        QRgb back = 0;
        int most = 0;
        for (const auto& [rgb, n] : counts)
            if (n > most) most = n, back = rgb;
        const QColor inLabel(back);
        const QColor aboveLabel = image.pixelColor(shape.center().x(), shape.top() + 3);
        EXPECT_EQ(inLabel.name(), aboveLabel.name()) << "entry " << i;
        return unsigned(inLabel.red()) | unsigned(inLabel.green()) << 8 | unsigned(inLabel.blue()) << 16;
    }

    // From the background onto the label, so the pointer really moves even
    // when it already rests where the label's centre is.
    void HoverOver(int i) {
        QTest::mouseMove(menu.get(), QPoint(1, 1));
        QTest::mouseMove(Title(i), Title(i)->rect().center());
    }
    void HoverBackground() { QTest::mouseMove(menu.get(), QPoint(2, 2)); }
    void LeftClick(int i) {
        HoverOver(i);
        QTest::mouseClick(Title(i), Qt::LeftButton, Qt::NoModifier, Title(i)->rect().center());
    }
    void Key(Qt::Key key) { QTest::keyClick(menu.get(), key); }

    QRect CalcFrame(int i) {
        QWidget* w = fakes[i]->Window();
        return w ? w->frameGeometry() : QRect();
    }
    // The menu window's right edge and top, where a menu window opens.
    QPoint RightEdge() {
        const QRect f = menu->frameGeometry();
        return QPoint(f.x() + f.width(), f.y());
    }

    QTemporaryDir dir;
    RecordingMessageBoxes messages;
    FakeCursorWindows cursor;
    FreeInstance instance;
    std::array<FakeForm*, kMenuEntries> fakes{};
    std::unique_ptr<FrmMenu> menu;
};

// ---- Layout -----------------------------------------------------------------

struct EntryLayout {
    int index;
    const char* caption;
};

constexpr EntryLayout kEntries[] = {
    {0, "Atmosphere data"},         {1, "Speed calculations"},    {2, "Changeover level"},
    {3, "Descent calculator"},      {4, "Density altitude"},      {5, "Wind calculations"},
    {6, "Turn parameters"},         {7, "Tracks and distance"},   {8, "Point from track-distance"},
    {9, "Radial intersection"},     {10, "Magnetic variation"},   {11, "Sunrise and sunset"},
    {12, "Unit conversions"},       {13, "Stall speed calculation"}, {14, "Racetrack calculator"},
    {15, "Holding entry calculator"}, {16, "Tiny math calculator"}, {17, "Airport weather"},
    {18, "Aviation data links"},    {19, "Options and default"},
};

// A pixel edge within half a pixel of a position given in twips.
void ExpectNearTwips(int pixels, int twips, const char* what, int index) {
    EXPECT_LE(std::abs(pixels * kTwipsPerPixel - twips), kTwipsPerPixel / 2)
        << what << " of entry " << index << ": " << pixels << " px for " << twips << " twips";
}

TEST_F(MenuTest, EntriesHaveTheirCaptionsInTwoColumnsOfTen) {
    for (const EntryLayout& e : kEntries) {
        QLabel* label = Title(e.index);
        QWidget* shape = Shape(e.index);
        ASSERT_NE(label, nullptr) << e.index;
        ASSERT_NE(shape, nullptr) << e.index;
        EXPECT_EQ(label->text(), QString::fromLatin1(e.caption));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter) << e.index;

        const int left = e.index < 10 ? 100 : 2200;
        const int top = 180 + 500 * (e.index % 10);
        const QRect l = label->geometry();
        ExpectNearTwips(l.x(), left, "label left", e.index);
        ExpectNearTwips(l.y(), top, "label top", e.index);
        ExpectNearTwips(l.width(), 1920, "label width", e.index);
        ExpectNearTwips(l.height(), 240, "label height", e.index);
        const QRect s = shape->geometry();
        ExpectNearTwips(s.x(), left - 40, "shape left", e.index);
        ExpectNearTwips(s.y(), top - 80, "shape top", e.index);
        ExpectNearTwips(s.width(), 2000, "shape width", e.index);
        ExpectNearTwips(s.height(), 375, "shape height", e.index);

        // The caption fits its label.
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), l.width()) << e.caption;
        EXPECT_EQ(ShownColor(e.index), kColorNormal) << e.index;
    }
    EXPECT_EQ(TextColor(Title(19)), ColorFromNumber(0x004080));
    EXPECT_EQ(TextColor(Title(0)), QApplication::palette().color(QPalette::WindowText));
}

TEST_F(MenuTest, WindowLabelsAndTimer) {
    EXPECT_EQ(menu->objectName(), "frmMenu");
    EXPECT_EQ(menu->windowTitle(), "Tirvolo");

    auto* version = menu->findChild<QLabel*>("LabelVersion");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), "Version 2.32");
    EXPECT_EQ(version->toolTip(), "Information and update");
    EXPECT_EQ(version->parentWidget()->objectName(), "FrameVersion");

    auto* db = menu->findChild<QLabel*>("LabelDB");
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->text(), "No active Waypoint Database");
    EXPECT_EQ(db->toolTip(), "Set waypoint database");
    EXPECT_EQ(db->palette().color(QPalette::Active, QPalette::WindowText), ColorFromNumber(0x808000));
    EXPECT_EQ(db->parentWidget()->objectName(), "FrameNavDB");
    EXPECT_LE(db->fontMetrics().horizontalAdvance(db->text()), db->width()) << "database text clipped";
    EXPECT_LE(version->fontMetrics().horizontalAdvance(version->text()), version->width());

    auto* image = menu->findChild<QLabel*>("TirvoloImage");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->pixmap().isNull()) << "aircraft picture missing from the resources";
    // The picture lies below the entries and above the two frames.
    EXPECT_GT(image->geometry().top(), Shape(9)->geometry().bottom());
    EXPECT_LT(image->geometry().bottom(), version->parentWidget()->geometry().top());

    auto* timer = menu->findChild<QTimer*>("Tirvolo_Timer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 100);
}

// ---- Hover ------------------------------------------------------------------

TEST_F(MenuTest, HoverHighlightsAndTheBackgroundReleases) {
    HoverOver(3);
    EXPECT_EQ(menu->HoverItem, 3);
    EXPECT_EQ(ShownColor(3), kColorHighlight);

    // Only one entry is highlighted at a time: a second one needs a release first.
    QTest::mouseMove(Title(4), Title(4)->rect().center());
    EXPECT_EQ(menu->HoverItem, 3);
    EXPECT_EQ(ShownColor(4), kColorNormal);

    HoverBackground();
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(ShownColor(3), kColorNormal);

    // The margin of an entry's shape around its label counts as background.
    HoverOver(4);
    QTest::mouseMove(menu.get(), Shape(4)->geometry().topLeft() + QPoint(20, 2));
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(ShownColor(4), kColorNormal);
}

TEST_F(MenuTest, TimerReleasesHoverWhenThePointerIsOverAnotherWindow) {
    HoverOver(8);
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->HoverItem, 8) << "pointer still over the main window";

    cursor.under = nullptr;
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(ShownColor(8), kColorNormal);
}

// ---- Keyboard ---------------------------------------------------------------

struct KeyCase {
    int start;
    Qt::Key key;
    int expected;
};

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, ArrowMovesTheHighlight) {
    const KeyCase c = GetParam();
    HoverOver(c.start);
    ASSERT_EQ(menu->HoverItem, c.start);
    Key(c.key);
    EXPECT_EQ(menu->HoverItem, c.expected);
    EXPECT_EQ(ShownColor(c.expected), kColorHighlight);
    if (c.start != c.expected) {
        EXPECT_EQ(ShownColor(c.start), kColorNormal);
    }
    EXPECT_EQ(CurrentCalc, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Wrap, MenuKeyTest,
    ::testing::Values(KeyCase{0, Qt::Key_Up, 19}, KeyCase{19, Qt::Key_Down, 0}, KeyCase{5, Qt::Key_Left, 14},
                      KeyCase{14, Qt::Key_Right, 5}, KeyCase{0, Qt::Key_Left, 0}, KeyCase{19, Qt::Key_Right, 19},
                      KeyCase{9, Qt::Key_Left, 18}, KeyCase{10, Qt::Key_Right, 1}, KeyCase{12, Qt::Key_Left, 2},
                      KeyCase{2, Qt::Key_Right, 12}, KeyCase{9, Qt::Key_Down, 10}, KeyCase{10, Qt::Key_Up, 9},
                      KeyCase{4, Qt::Key_Down, 5}, KeyCase{4, Qt::Key_Up, 3}));

TEST_F(MenuTest, KeysDoNothingBeforeAnEntryIsHighlighted) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Left, Qt::Key_Right, Qt::Key_Return}) Key(key);
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(CurrentCalc, -1);
    for (int i = 0; i < kMenuEntries; ++i) EXPECT_EQ(ShownColor(i), kColorNormal) << i;
}

TEST_F(MenuTest, EnterOpensTheHighlightedEntry) {
    HoverOver(4);
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_EQ(CurrentCalc, 5);
    ASSERT_TRUE(fakes[5]->IsLoaded());
    EXPECT_TRUE(fakes[5]->Window()->isVisible());
    EXPECT_EQ(ShownColor(5), kColorOpen);
}

TEST_F(MenuTest, KeyboardHighlightPassesOverTheOpenEntryWithoutRecolouringIt) {
    LeftClick(5);
    ASSERT_EQ(CurrentCalc, 5);
    ASSERT_EQ(menu->HoverItem, 5);
    Key(Qt::Key_Down);
    EXPECT_EQ(ShownColor(5), kColorOpen);
    EXPECT_EQ(ShownColor(6), kColorHighlight);
    Key(Qt::Key_Up);
    EXPECT_EQ(menu->HoverItem, 5);
    EXPECT_EQ(ShownColor(5), kColorOpen);
    EXPECT_EQ(ShownColor(6), kColorNormal);
}

// ---- Opening and closing ------------------------------------------------------

TEST_F(MenuTest, ClickOpensAtTheRightEdgeAndAnotherClickSwitches) {
    menu->move(40, 30);
    LeftClick(3);
    EXPECT_EQ(CurrentCalc, 3);
    ASSERT_TRUE(fakes[3]->IsLoaded());
    EXPECT_TRUE(fakes[3]->Window()->isVisible());
    EXPECT_EQ(CalcFrame(3).topLeft(), RightEdge());
    EXPECT_EQ(ShownColor(3), kColorOpen);
    EXPECT_EQ(menu->LastCalcLeft, fakes[3]->LeftTwips());
    EXPECT_EQ(menu->LastCalcTop, fakes[3]->TopTwips());

    // The open entry again: nothing happens.
    LeftClick(3);
    EXPECT_EQ(fakes[3]->loads, 1);
    EXPECT_EQ(fakes[3]->unloads, 0);
    EXPECT_TRUE(fakes[3]->IsLoaded());

    menu->move(60, 45);
    HoverBackground();
    LeftClick(12);
    EXPECT_EQ(fakes[3]->unloads, 1);
    EXPECT_FALSE(fakes[3]->IsLoaded());
    EXPECT_EQ(ShownColor(3), kColorNormal);
    EXPECT_EQ(CurrentCalc, 12);
    ASSERT_TRUE(fakes[12]->IsLoaded());
    EXPECT_EQ(CalcFrame(12).topLeft(), RightEdge());
    EXPECT_EQ(ShownColor(12), kColorOpen);
}

TEST_F(MenuTest, WindowsAreCreatedOnceAndReused) {
    FakeForm* first = fakes[3];
    LeftClick(3);
    HoverBackground();
    LeftClick(4);
    HoverBackground();
    LeftClick(3);
    EXPECT_EQ(menu->CalcForms[3], first);
    EXPECT_EQ(first->loads, 2);
    EXPECT_EQ(first->unloads, 1);
}

TEST_F(MenuTest, RightClickOpensNothingAndTheNextLeftClickWorks) {
    HoverOver(6);
    QTest::mouseClick(Title(6), Qt::RightButton, Qt::NoModifier, Title(6)->rect().center());
    EXPECT_TRUE(menu->IgnoreClick);
    EXPECT_EQ(CurrentCalc, -1);
    EXPECT_FALSE(fakes[6]->IsLoaded());
    // Enter follows the same rule while the right click is the last one.
    Key(Qt::Key_Return);
    EXPECT_EQ(CurrentCalc, -1);

    LeftClick(6);
    EXPECT_FALSE(menu->IgnoreClick);
    EXPECT_EQ(CurrentCalc, 6);
    EXPECT_TRUE(fakes[6]->IsLoaded());
}

TEST_F(MenuTest, EntryWithoutWindowHighlightsButOpensNothing) {
    LeftClick(12);
    HoverBackground();
    LeftClick(2);
    EXPECT_EQ(menu->HoverItem, 2);
    EXPECT_EQ(ShownColor(2), kColorHighlight);
    EXPECT_EQ(CurrentCalc, 12);
    EXPECT_TRUE(fakes[12]->IsLoaded());
    EXPECT_EQ(ShownColor(12), kColorOpen);
}

TEST_F(MenuTest, OpenEntryKeepsItsColourWhenThePointerLeaves) {
    LeftClick(5);
    HoverBackground();
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(ShownColor(5), kColorOpen);

    HoverOver(5);  // the open entry takes no highlight
    EXPECT_EQ(menu->HoverItem, -1);
    cursor.under = nullptr;
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(ShownColor(5), kColorOpen);
}

TEST_F(MenuTest, DatabaseLabelIsDisabledWhileACoordinateWindowIsOpen) {
    auto* db = menu->findChild<QLabel*>("LabelDB");
    LeftClick(7);
    EXPECT_FALSE(db->isEnabled());
    HoverBackground();
    LeftClick(3);
    EXPECT_TRUE(db->isEnabled());
    HoverBackground();
    LeftClick(19);
    EXPECT_FALSE(db->isEnabled());
    fakes[19]->Unload();  // the window's own "Exit"
    EXPECT_TRUE(db->isEnabled());
    EXPECT_EQ(CurrentCalc, -1);
    EXPECT_EQ(ShownColor(19), kColorNormal);
}

// ---- Synchronisation ----------------------------------------------------------

TEST_F(MenuTest, SynchronizeMovesEitherWindowAfterTheOther) {
    Settings.Synchronize = 1;
    menu->move(50, 40);
    LeftClick(3);
    QWidget* calc = fakes[3]->Window();
    ASSERT_NE(calc, nullptr);

    // The main window is dragged: the calculator follows.
    menu->move(80, 70);
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(calc->frameGeometry().topLeft(), RightEdge());
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(80, 70));

    // The calculator is dragged: the main window follows.
    calc->move(calc->frameGeometry().topLeft() + QPoint(30, 25));
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(110, 95));
    EXPECT_EQ(calc->frameGeometry().topLeft(), RightEdge());
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(110, 95));
    EXPECT_EQ(calc->frameGeometry().topLeft(), RightEdge());

    // Both moved: the main window wins.
    menu->move(20, 10);
    calc->move(400, 300);
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(20, 10));
    EXPECT_EQ(calc->frameGeometry().topLeft(), RightEdge());
}

TEST_F(MenuTest, WithoutSynchronizeTheWindowsMoveIndependently) {
    Settings.Synchronize = 0;
    menu->move(50, 40);
    LeftClick(3);
    QWidget* calc = fakes[3]->Window();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->frameGeometry().topLeft(), RightEdge()) << "opening places it whatever the setting";
    const QPoint calcAt = calc->frameGeometry().topLeft();

    menu->move(90, 80);
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(calc->frameGeometry().topLeft(), calcAt);
    calc->move(500, 400);
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(90, 80));
}

struct IntervalCase {
    std::int16_t dbState;
    std::int16_t synchronize;
    int interval;
};

class MenuTimerIntervalTest : public MenuTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(MenuTimerIntervalTest, IntervalAfterTheFirstTick) {
    const IntervalCase c = GetParam();
    DBState = c.dbState;
    Settings.Synchronize = c.synchronize;
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(menu->Tirvolo_Timer->interval(), c.interval);
    EXPECT_NE(DBState, -1) << "the deferred work runs once";
}

// With no database check passed (DBState 1) the deferred work never runs and
// the interval stays at 100 ms.
INSTANTIATE_TEST_SUITE_P(DeferredWork, MenuTimerIntervalTest,
                         ::testing::Values(IntervalCase{1, 1, 100}, IntervalCase{1, 0, 100},
                                           IntervalCase{-1, 1, 20}, IntervalCase{-1, 0, 100}));

// ---- Minimise and restore -------------------------------------------------------

TEST_F(MenuTest, MinimiseHidesTheOpenWindowAndRestoreShowsIt) {
    LeftClick(3);
    QWidget* calc = fakes[3]->Window();
    ASSERT_NE(calc, nullptr);

    menu->showMinimized();
    EXPECT_TRUE(MenuMinimized);
    EXPECT_FALSE(calc->isVisible());
    EXPECT_EQ(CurrentCalc, 3) << "hidden, not closed";

    menu->showNormal();
    EXPECT_FALSE(MenuMinimized);
    EXPECT_TRUE(calc->isVisible());
    EXPECT_TRUE(fakes[3]->IsLoaded());
}

TEST_F(MenuTest, ExitUnloadsTheOpenWindow) {
    LeftClick(14);
    ASSERT_TRUE(fakes[14]->IsLoaded());
    menu->close();
    EXPECT_EQ(fakes[14]->unloads, 1);
    EXPECT_FALSE(fakes[14]->IsLoaded());
    EXPECT_EQ(CurrentCalc, -1);
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace tirvolo
