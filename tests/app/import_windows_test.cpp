// Every Import button of the coordinate windows, on the real windows: the
// search window opens beside the window, and the chosen waypoint fills the
// button's degree, minute (and second) boxes and hemisphere options.
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>

#include "app/coordinate_entry.h"
#include "app/placement.h"
#include "calculators/intersection_window.h"
#include "calculators/magvar_window.h"
#include "calculators/point_window.h"
#include "calculators/sunrise_window.h"
#include "calculators/tracks_window.h"
#include "navdb/frmimport.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"
#include "navdb/waypoint_import.h"
#include "support/modal.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

std::int32_t T(int deg, int min, int tenthsOfSec) { return deg * 36000 + min * 600 + tenthsOfSec; }
std::int32_t F(std::int32_t angle, int byte) { return angle < 0 ? -(-angle * 256 + byte) : angle * 256 + byte; }

// LFPG (key 373400640) N49°00'46.1" E002°33'00.0"; two records ABC (key
// ((11*64+12)*64+13)*4096): an airport N48°43'30.5" E002°23'00.0" and a VOR
// S33°56'10.2" W118°24'05.0".
constexpr std::int32_t kABC = ((11 * 64 + 12) * 64 + 13) * 4096;
std::vector<RawRecord> Records() {
    return {
        {kABC, F(T(48, 43, 305), 0), F(T(2, 23, 0), 0)},
        {static_cast<std::int32_t>(1u << 30 | kABC), F(-T(33, 56, 102), 11390 >> 8), F(-T(118, 24, 50), 11390 & 255)},
        {373400640, F(T(49, 0, 461), 0), F(T(2, 33, 0), 0)},
    };
}

struct ImportRow {
    const char* window;
    std::function<CalcForm*()> make;
    const char* button;
    bool seconds;
    const char* latOptions;
    std::vector<int> latBoxes;
    const char* lonOptions;
    std::vector<int> lonBoxes;
};

std::vector<ImportRow> Rows() {
    return {
        {"frmData7", [] { return new TracksWindow; }, "cmdImportInitial", true, "OptLato", {0, 1, 2}, "OptLngo",
         {3, 4, 5}},
        {"frmData7", [] { return new TracksWindow; }, "cmdImportFinal", true, "OptLatd", {6, 7, 8}, "OptLngd",
         {9, 10, 11}},
        {"frmData8", [] { return new PointWindow; }, "cmdImportInitial", true, "OptLato", {0, 1, 2}, "OptLngo",
         {3, 4, 5}},
        {"frmData9", [] { return new IntersectionWindow; }, "cmdImportInitial", true, "OptLato", {0, 1, 2},
         "OptLngo", {3, 4, 5}},
        {"frmData9", [] { return new IntersectionWindow; }, "cmdImportFinal", true, "OptLatd", {8, 9, 10}, "OptLngd",
         {11, 12, 13}},
        {"frmData10", [] { return new MagVarWindow; }, "cmdImportInitial", false, "OptLat", {0, 1}, "OptLng", {2, 3}},
        {"frmData11", [] { return new SunriseWindow; }, "cmdImportInitial", false, "OptLat", {0, 1}, "OptLng",
         {2, 3}},
    };
}

class ImportWindowsTest : public ::testing::TestWithParam<ImportRow> {
protected:
    void SetUp() override {
        ResetProgramState();
        const auto records = Records();
        ASSERT_TRUE(LoadNavDBFile(files.Write("w.dat", Image(0x19070549, 3, 1, Index({{'A', 1}, {'L', 3}}), records))));
        DBState = 0;
        SetWaypointChooser(ChooseWaypoint);
        form.reset(GetParam().make());
        form->Show();
        w = form->Window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    void TearDown() override {
        form.reset();
        SetWaypointChooser({});
        ReleaseNavDB();
        DBState = 1;
    }

    // Steps on the search window once it is up, while the button's handler waits.
    void WhenShown(std::function<void(FrmImport*)> steps) {
        WhenModalShown<FrmImport>([this, steps](FrmImport* dialog) {
            shownAt = dialog->frameGeometry().topLeft();
            steps(dialog);
        });
    }

    QStringList Boxes(const std::vector<int>& indexes) const {
        QStringList t;
        for (int i : indexes) t << Text(w, QString("InBox%1").arg(i));
        return t;
    }
    bool Option(const char* group, int i) const {
        return Child<QRadioButton>(w, QString("%1%2").arg(group).arg(i))->isChecked();
    }

    TempFolder files;
    std::unique_ptr<CalcForm> form;
    QWidget* w = nullptr;
    QPoint shownAt;
};

TEST_P(ImportWindowsTest, SingleMatchFillsTheButtonsBoxesAndOptions) {
    const ImportRow& row = GetParam();
    EXPECT_EQ(w->objectName(), row.window);
    auto* button = Child<QPushButton>(w, row.button);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled()) << "database loaded";
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "lfpg");
        Click(d, "cmdSearch");
    });
    Click(w, row.button);
    const QRect frame = w->frameGeometry();
    EXPECT_EQ(shownAt, QPoint(frame.x() + frame.width(), frame.y())) << "beside the window";
    if (row.seconds) {
        EXPECT_EQ(Boxes(row.latBoxes), QStringList({"49", "0", "46.1"}));
        EXPECT_EQ(Boxes(row.lonBoxes), QStringList({"2", "33", "0.0"}));
    } else {
        EXPECT_EQ(Boxes(row.latBoxes), QStringList({"49", "1"}));  // 46.1" rounds up
        EXPECT_EQ(Boxes(row.lonBoxes), QStringList({"2", "33"}));
    }
    EXPECT_TRUE(Option(row.latOptions, 0));
    EXPECT_TRUE(Option(row.lonOptions, 0));
}

// A screen reader can press the window's Exit, close it or press a menu
// entry while the search window is open in it: the window stays until the
// search is answered, and closes as usual afterwards.
TEST_P(ImportWindowsTest, WindowStaysWhileItsSearchIsOpen) {
    const ImportRow& row = GetParam();
    bool stayed = false;
    WhenShown([&](FrmImport* d) {
        Click(w, "cmdClose");
        w->close();
        form->Unload();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        stayed = form->IsLoaded() && form->Window() == w && w->isVisible();
        Click(d, "cmdExit");
    });
    Click(w, row.button);
    EXPECT_TRUE(stayed);
    ASSERT_TRUE(form->IsLoaded());
    Click(w, "cmdClose");
    EXPECT_FALSE(form->IsLoaded());
}

TEST_P(ImportWindowsTest, SecondOfSeveralMatchesFillsSouthAndWest) {
    const ImportRow& row = GetParam();
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        auto* list = Child<QListWidget>(d, "ListICAO");
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(Text(d, "lblInfo"), "VOR - Frequency 113.90");
        Click(d, "cmdSelect");
    });
    Click(w, row.button);
    if (row.seconds) {
        EXPECT_EQ(Boxes(row.latBoxes), QStringList({"33", "56", "10.2"}));
        EXPECT_EQ(Boxes(row.lonBoxes), QStringList({"118", "24", "5.0"}));
    } else {
        EXPECT_EQ(Boxes(row.latBoxes), QStringList({"33", "56"}));
        EXPECT_EQ(Boxes(row.lonBoxes), QStringList({"118", "24"}));
    }
    EXPECT_TRUE(Option(row.latOptions, 1));
    EXPECT_TRUE(Option(row.lonOptions, 1));
}

TEST_P(ImportWindowsTest, CancelLeavesTheWindowAsItWas) {
    const ImportRow& row = GetParam();
    const QStringList lat = Boxes(row.latBoxes), lon = Boxes(row.lonBoxes);
    const bool north = Option(row.latOptions, 0), east = Option(row.lonOptions, 0);
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        Click(d, "cmdExit");
    });
    Click(w, row.button);
    EXPECT_EQ(Boxes(row.latBoxes), lat);
    EXPECT_EQ(Boxes(row.lonBoxes), lon);
    EXPECT_EQ(Option(row.latOptions, 0), north);
    EXPECT_EQ(Option(row.lonOptions, 0), east);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ImportWindowsTest, ::testing::ValuesIn(Rows()));

// Without a loaded database every Import button is disabled when its window loads.
TEST(ImportButtons, DisabledWithoutADatabase) {
    for (const ImportRow& row : Rows()) {
        ResetProgramState();
        DBState = 1;
        std::unique_ptr<CalcForm> form(row.make());
        form->Show();
        auto* button = Child<QPushButton>(form->Window(), row.button);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->isEnabled()) << row.window << " " << row.button;
        EXPECT_EQ(button->text(), "I");
        EXPECT_EQ(button->toolTip(), "Import from database");
    }
}

}  // namespace
}  // namespace tirvolo
