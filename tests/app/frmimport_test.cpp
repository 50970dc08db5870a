// The search window and the Import into coordinate boxes, on real widgets:
// typed as a user would, results read back by object name.
#include "navdb/frmimport.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFontInfo>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "app/conventions.h"
#include "app/placement.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"
#include "navdb/waypoint_import.h"
#include "support/modal.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr std::int32_t kMagic = 0x19070549;
std::int32_t T(int deg, int min, int tenthsOfSec) { return deg * 36000 + min * 600 + tenthsOfSec; }
std::int32_t F(std::int32_t angle, int byte) { return angle < 0 ? -(-angle * 256 + byte) : angle * 256 + byte; }

// Keys worked out by hand: ABC = (11*64+12)*64+13 then x 64 x 64; LFPG 373400640; ZZ.
constexpr std::int32_t kABC = ((11 * 64 + 12) * 64 + 13) * 64 * 64;
constexpr std::int32_t kLFPG = 373400640;
constexpr std::int32_t kBAD = ((12 * 64 + 11) * 64 + 14) * 64 * 64;  // BAD

// 1 ABC airport N48°43'30.5" E002°23'00.0"; 2 ABC VOR 113.90 S33°56'10.2" W118°24'05.0";
// 3 ABC NDB 375.0; 4 BAD airport with a damaged latitude of 233°; 5 LFPG airport.
std::vector<RawRecord> Records() {
    return {
        {kABC, F(T(48, 43, 305), 0), F(T(2, 23, 0), 0)},
        {static_cast<std::int32_t>(1u << 30 | kABC), F(-T(33, 56, 102), 11390 >> 8), F(-T(118, 24, 50), 11390 & 255)},
        {static_cast<std::int32_t>(2u << 30 | kABC), F(T(10, 0, 0), 3750 >> 8), F(T(20, 0, 0), 3750 & 255)},
        {kBAD, F(T(233, 0, 0), 0), F(T(10, 0, 0), 0)},
        {kLFPG, F(T(49, 0, 461), 0), F(T(2, 33, 0), 0)},
    };
}

// A window with one point's controls, as a coordinate entry group builds them.
struct PointWindow {
    explicit PointWindow(bool withSeconds) {
        window.setObjectName("frmPoint");
        window.setGeometry(100, 120, 300, 200);
        const char* names[2] = {"OptLato", "OptLngo"};
        const char* letters[2][2] = {{"N", "S"}, {"E", "W"}};
        for (int p = 0; p < 2; ++p) {
            auto* group = new QButtonGroup(&window);
            for (int i = 0; i < 2; ++i) {
                auto* b = new QRadioButton(letters[p][i], &window);
                b->setObjectName(QString("%1%2").arg(names[p]).arg(i));
                group->addButton(b, i);
                (p == 0 ? boxes.latOptions : boxes.lonOptions)[i] = b;
            }
            (p == 0 ? boxes.latOptions : boxes.lonOptions)[1]->setChecked(true);  // S and W to start
            const int widths[3] = {p == 0 ? 2 : 3, 2, 4};
            for (int k = 0; k < (withSeconds ? 3 : 2); ++k) {
                auto* box = new QLineEdit(&window);
                box->setObjectName(QString("InBox%1").arg(p * (withSeconds ? 3 : 2) + k));
                SetupInputBox(box, widths[k], k == 2 ? kKindDecimal : kKindDigits);
                box->setText("1");
                QObject::connect(box, &QLineEdit::textChanged, [this] { ++changes; });
                (p == 0 ? boxes.latBoxes : boxes.lonBoxes)[k] = box;
            }
        }
        import = new QPushButton(kImportCaption, &window);
        import->setObjectName("cmdImportInitial");
        import->setToolTip(kImportToolTip);
        import->setEnabled(false);
        QObject::connect(import, &QPushButton::clicked, [this] { ImportFromDatabase(&window, boxes); });
        EnableImportButton(import);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QStringList Texts() const {
        QStringList t;
        for (QLineEdit* b : boxes.latBoxes)
            if (b) t << b->text();
        for (QLineEdit* b : boxes.lonBoxes)
            if (b) t << b->text();
        return t;
    }
    QString Hemispheres() const {
        return QString(boxes.latOptions[0]->isChecked() ? "N" : "S") + (boxes.lonOptions[0]->isChecked() ? "E" : "W");
    }

    QWidget window;
    ImportControls boxes;
    QPushButton* import = nullptr;
    int changes = 0;
};

class FrmImportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        const auto records = Records();
        const std::string path =
            files.Write("test.dat", Image(kMagic, 5, 1, Index({{'A', 1}, {'B', 4}, {'L', 5}}), records));
        ASSERT_TRUE(LoadNavDBFile(path));
        DBState = 0;
        ImportRecord = 0;
    }
    void TearDown() override {
        ReleaseNavDB();
        DBState = 1;
    }

    // Runs steps on the search window once it is shown modally, while the
    // caller waits in its button handler.
    void WhenShown(std::function<void(FrmImport*)> steps) {
        WhenModalShown<FrmImport>([this, steps](FrmImport* dialog) {
            shownAt = dialog->frameGeometry().topLeft();
            steps(dialog);
        });
    }

    TempFolder files;
    QPoint shownAt;
};

TEST_F(FrmImportTest, WindowLayoutAndStartState) {
    FrmImport w;
    EXPECT_EQ(w.objectName(), "frmImport");
    EXPECT_EQ(w.windowTitle(), "Search database");
    EXPECT_EQ(Text(&w, "LblICAOId"), "ICAO Identifier");
    EXPECT_EQ(Child<QPushButton>(&w, "cmdSearch")->text(), "Search database");
    EXPECT_FALSE(Child<QPushButton>(&w, "cmdSearch")->isEnabled());
    EXPECT_FALSE(Child<QListWidget>(&w, "ListICAO")->isEnabled());
    // Fixed pitch: every character as wide as any other, so the columns line up.
    const QFontMetrics m(Child<QListWidget>(&w, "ListICAO")->font());
    EXPECT_EQ(m.horizontalAdvance("i"), m.horizontalAdvance("W"));
    EXPECT_EQ(m.horizontalAdvance("'"), m.horizontalAdvance("0"));
    EXPECT_EQ(Text(&w, "lblInfo"), "");
    EXPECT_EQ(Child<QPushButton>(&w, "cmdSelect")->text(), "Select");
    EXPECT_FALSE(Child<QPushButton>(&w, "cmdSelect")->isEnabled());
    EXPECT_EQ(Child<QPushButton>(&w, "cmdExit")->text(), "Cancel");
    EXPECT_EQ(Child<QLineEdit>(&w, "inICAO")->maxLength(), 5);
}

TEST_F(FrmImportTest, IdentifierBoxTakesCapitalsLettersAndDigitsOnly) {
    FrmImport w;
    w.show();
    Type(&w, "inICAO", "lf-pg");
    EXPECT_EQ(Text(&w, "inICAO"), "LFPG");
    EXPECT_TRUE(Child<QPushButton>(&w, "cmdSearch")->isEnabled());
    QTest::keyClicks(Child<QLineEdit>(&w, "inICAO"), "x1");
    EXPECT_EQ(Text(&w, "inICAO"), "LFPGX") << "a sixth character is refused";

    // Pasted text goes through the same filter.
    QApplication::clipboard()->setText("e g-ll9x");
    auto* box = Child<QLineEdit>(&w, "inICAO");
    box->selectAll();
    QTest::keySequence(box, QKeySequence::Paste);
    EXPECT_EQ(Text(&w, "inICAO"), "EGLL9");

    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    EXPECT_FALSE(Child<QPushButton>(&w, "cmdSearch")->isEnabled()) << "empty box";
}

TEST_F(FrmImportTest, NotFound) {
    FrmImport w;
    w.show();
    Type(&w, "inICAO", "zzz");
    Click(&w, "cmdSearch");
    EXPECT_EQ(Text(&w, "lblInfo"), "..Not found..");
    EXPECT_FALSE(Child<QListWidget>(&w, "ListICAO")->isEnabled());
    EXPECT_TRUE(w.isVisible());
    // Typing again clears the message.
    QTest::keyClicks(Child<QLineEdit>(&w, "inICAO"), "z");
    EXPECT_EQ(Text(&w, "lblInfo"), "");
}

TEST_F(FrmImportTest, SeveralMatchesListedWithTheFirstSelectedAndDescribed) {
    DecSep = ",";
    FrmImport w;
    w.show();
    Type(&w, "inICAO", "abc");
    Click(&w, "cmdSearch");
    auto* list = Child<QListWidget>(&w, "ListICAO");
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), QString::fromUtf8("APT  N48\u00B044' E002\u00B023' "));
    EXPECT_EQ(list->item(1)->text(), QString::fromUtf8("VOR  S33\u00B056' W118\u00B024' "));
    EXPECT_EQ(list->item(2)->text(), QString::fromUtf8("NDB  N10\u00B000' E020\u00B000' "));
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(w.focusWidget(), list);
    EXPECT_EQ(Text(&w, "lblInfo"), "Airport");
    EXPECT_TRUE(Child<QPushButton>(&w, "cmdSelect")->isEnabled());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Text(&w, "lblInfo"), "VOR - Frequency 113,90");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(Text(&w, "lblInfo"), "NDB - Frequency 375,0");
    // Enter in the list selects.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(ImportRecord, 3);
    EXPECT_EQ(ImportLat, T(10, 0, 0));
}

TEST_F(FrmImportTest, SingleMatchClosesAtOnceAndFillsTheBoxes) {
    PointWindow p(true);
    ASSERT_TRUE(p.import->isEnabled());
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "lfpg");
        Click(d, "cmdSearch");
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 5);
    EXPECT_EQ(p.Texts(), QStringList({"49", "0", "46.1", "2", "33", "0.0"}));
    EXPECT_EQ(p.Hemispheres(), "NE");
    EXPECT_GT(p.changes, 0) << "the boxes' change handlers ran";
    EXPECT_EQ(shownAt,
              QPoint(p.window.frameGeometry().x() + p.window.frameGeometry().width(), p.window.frameGeometry().y()))
        << "beside the calling window";
}

TEST_F(FrmImportTest, SeveralMatchesPickTheSecond) {
    PointWindow p(true);
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        auto* list = Child<QListWidget>(d, "ListICAO");
        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second.center());
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 2);
    EXPECT_EQ(p.Texts(), QStringList({"33", "56", "10.2", "118", "24", "5.0"}));
    EXPECT_EQ(p.Hemispheres(), "SW");
}

TEST_F(FrmImportTest, SecondsWithTheLocaleSeparator) {
    DecSep = ",";
    PointWindow p(true);
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        QTest::keyClick(Child<QLineEdit>(d, "inICAO"), Qt::Key_Return);  // Enter moves on like Tab
        EXPECT_EQ(d->focusWidget(), Child<QPushButton>(d, "cmdSearch"));
        Click(d, "cmdSearch");
        Click(d, "cmdSelect");
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(p.Texts(), QStringList({"48", "43", "30,5", "2", "23", "0,0"}));
}

TEST_F(FrmImportTest, WithoutSecondsTheMinutesAreRounded) {
    PointWindow p(false);
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        Click(d, "cmdSelect");  // the first line, selected at once
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(p.Texts(), QStringList({"48", "44", "2", "23"}));
    EXPECT_EQ(p.Hemispheres(), "NE");
}

TEST_F(FrmImportTest, CancelAndTheCloseBoxLeaveTheBoxesUnchanged) {
    PointWindow p(true);
    const QStringList before = p.Texts();
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        Click(d, "cmdExit");
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 0);
    EXPECT_EQ(p.Texts(), before);
    EXPECT_EQ(p.Hemispheres(), "SW");

    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        d->close();
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 0);
    EXPECT_EQ(p.Texts(), before);

    WhenShown([](FrmImport* d) { QTest::keyClick(Child<QLineEdit>(d, "inICAO"), Qt::Key_Escape); });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 0);
    EXPECT_EQ(p.Texts(), before);
}

TEST_F(FrmImportTest, DamagedRecordIsNotWrittenIntoTheBoxes) {
    PointWindow p(true);
    const QStringList before = p.Texts();
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "BAD");
        Click(d, "cmdSearch");
    });
    Click(&p.window, "cmdImportInitial");
    EXPECT_EQ(ImportRecord, 4);
    EXPECT_EQ(ImportLat, T(233, 0, 0));
    EXPECT_EQ(p.Texts(), before) << "233 would have been cut to 23";
    EXPECT_EQ(p.Hemispheres(), "SW");
}

// The chooser a coordinate entry group calls: the chosen point in tenths of
// an arc-second, nothing for Cancel or a damaged record.
TEST_F(FrmImportTest, ChooserGivesTheChosenPoint) {
    QWidget caller;
    caller.setGeometry(50, 60, 200, 100);
    caller.show();
    std::int32_t lat = 7, lon = 7;
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "ABC");
        Click(d, "cmdSearch");
        QTest::keyClick(Child<QListWidget>(d, "ListICAO"), Qt::Key_Down);
        QTest::keyClick(Child<QListWidget>(d, "ListICAO"), Qt::Key_Enter);
    });
    ASSERT_TRUE(ChooseWaypoint(&caller, lat, lon));
    EXPECT_EQ(lat, -T(33, 56, 102));
    EXPECT_EQ(lon, -T(118, 24, 50));

    lat = lon = 7;
    WhenShown([](FrmImport* d) { Click(d, "cmdExit"); });
    EXPECT_FALSE(ChooseWaypoint(&caller, lat, lon));
    WhenShown([](FrmImport* d) {
        Type(d, "inICAO", "BAD");
        Click(d, "cmdSearch");
    });
    EXPECT_FALSE(ChooseWaypoint(&caller, lat, lon)) << "damaged record";
    EXPECT_EQ(lat, 7);
    EXPECT_EQ(lon, 7);

    DBState = 1;
    EXPECT_FALSE(ChooseWaypoint(&caller, lat, lon)) << "no database: no search window";
}

TEST_F(FrmImportTest, ImportButtonIsEnabledOnlyWithALoadedDatabase) {
    DBState = 1;
    PointWindow none(true);
    EXPECT_FALSE(none.import->isEnabled());
    EXPECT_EQ(none.import->text(), "I");
    EXPECT_EQ(none.import->toolTip(), "Import from database");
    DBState = -1;
    PointWindow pending(true);
    EXPECT_FALSE(pending.import->isEnabled());
    DBState = 0;
    PointWindow loaded(true);
    EXPECT_TRUE(loaded.import->isEnabled());
}

}  // namespace
}  // namespace tirvolo
