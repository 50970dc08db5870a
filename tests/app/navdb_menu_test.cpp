// The waypoint database in the main window: the check at startup, the load at
// the first timer tick, and choosing a file from the database label.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>

#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/options_window.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/waypoint_database.h"
#include "navdb/database.h"
#include "navdb/navdb.h"
#include "navdb/navdb_file.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr std::int32_t kMagic = 0x19070549;
// LFPG, key 373400640, an airport at N49 E002.
const RawRecord kLfpg{373400640, (49 * 36000) * 256, (2 * 36000) * 256};

// Answers the file dialog as the test says and keeps what it was asked.
class FakeFileDialogs : public FileDialogService {
public:
    FileChoice answer;
    int calls = 0;
    QString title, folder, filter;
    FileChoice OpenFile(QWidget*, const QString& t, const QString& f, const QString& fl) override {
        ++calls;
        title = t;
        folder = f;
        filter = fl;
        return answer;
    }
};

class NavDBMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        ReleaseNavDB();
        SettingsDir = dir.path() + QStringLiteral("/");
        SetMessageBoxes(&messages);
        SetCursorWindows(&cursor);
        SetInstanceGuard(&instance);
        SetFileDialogs(&dialogs);
        menu = std::make_unique<FrmMenu>();
        menu->SetFormFactory([](QObject* parent) {
            std::array<CalcForm*, kMenuEntries> forms{};
            for (int i : {0, 7}) {
                forms[i] = new FakeForm(i);
                forms[i]->setParent(parent);
            }
            return forms;
        });
    }

    void TearDown() override {
        menu->close();
        menu.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetMessageBoxes(nullptr);
        SetCursorWindows(nullptr);
        SetInstanceGuard(nullptr);
        SetFileDialogs(nullptr);
        SettingsDir.clear();
        ReleaseNavDB();
    }

    QString Database(const QString& name, std::int32_t edition = 7, std::int32_t lfpgIndex = 1) {
        const std::string path =
            files.Write(name.toStdString(), Image(kMagic, 1, edition, Index({{'L', lfpgIndex}}), {kLfpg}));
        return QString::fromStdString(path);
    }

    void WriteIni(const QString& dbPath) {
        QFile f(SettingsDir + "Tirvolo.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("[NavDB]\r\nDBPath=" + dbPath + "\r\n").toUtf8());
    }

    void Start() {
        ASSERT_TRUE(menu->Form_Load());
        menu->Tirvolo_Timer->stop();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }

    QString Label() const { return menu->LabelDB->text(); }

    QTemporaryDir dir;
    TempFolder files;
    RecordingMessageBoxes messages;
    FakeCursorWindows cursor;
    FreeInstance instance;
    FakeFileDialogs dialogs;
    std::unique_ptr<FrmMenu> menu;
};

TEST_F(NavDBMenuTest, CheckedAtStartupAndLoadedAtTheFirstTick) {
    const QString path = Database("abc.dat");
    WriteIni(path);
    Start();
    EXPECT_EQ(DBState, -1) << "load pending";
    EXPECT_EQ(Label(), "") << "the label waits for the load";
    EXPECT_EQ(NavRecords.Count(), 0) << "nothing read before the first tick";

    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 0);
    EXPECT_EQ(DBName, "abc.dat");
    EXPECT_EQ(Label(), "abc (0007)");
    EXPECT_EQ(FindIdent("LFPG").first, 1);
    EXPECT_EQ(Settings.DBPath, path);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "normal pointer restored";

    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 0) << "the load runs once";
}

struct BadStartCase {
    const char* what;
    const char* name;
    std::int32_t index;  // index entry of "L"
};

class NavDBBadStartTest : public NavDBMenuTest, public ::testing::WithParamInterface<BadStartCase> {};

TEST_P(NavDBBadStartTest, UnusableFileIsForgotten) {
    const BadStartCase& c = GetParam();
    WriteIni(Database(c.name, 7, c.index));
    Start();
    EXPECT_EQ(DBState, 1) << c.what;
    EXPECT_EQ(Settings.DBPath, "") << c.what;
    EXPECT_EQ(Label(), "No active Waypoint Database");
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 1);
    EXPECT_EQ(menu->Tirvolo_Timer->interval(), 100) << "no deferred work";
    menu->close();
    QFile ini(SettingsDir + "Tirvolo.ini");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_TRUE(ini.readAll().contains("DBPath=\r\n")) << "the path is not written back";
}

INSTANTIATE_TEST_SUITE_P(Files, NavDBBadStartTest,
                         ::testing::Values(BadStartCase{"index entry beyond the records", "hostile.dat", 5},
                                           BadStartCase{"not a .dat name", "nav.bin", 1}));

TEST_F(NavDBMenuTest, FailedDeferredLoadShowsNoWaypointDB) {
    const QString path = Database("late.dat");
    WriteIni(path);
    Start();
    ASSERT_EQ(DBState, -1);
    Database("late.dat", 7, 9);  // damaged between the check and the load
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 1);
    EXPECT_EQ(Settings.DBPath, "");
    EXPECT_EQ(Label(), "No waypoint DB");
}

TEST_F(NavDBMenuTest, LabelClickChoosesAFile) {
    Start();
    dialogs.answer = {Database("europe_2008.dat", 805), "europe_2008.dat"};
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(dialogs.title, "Default Waypoint Database");
    EXPECT_EQ(dialogs.filter, "Database file (*.dat)");
    EXPECT_EQ(dialogs.folder, DataPath) << "no database yet: the data folder, which holds the sample";
    EXPECT_EQ(DataPath, AppPath) << "not installed";
    EXPECT_EQ(DBState, 0);
    EXPECT_EQ(Label(), "europe_200.. (0805)");
    EXPECT_EQ(Settings.DBPath, dialogs.answer.path);
    EXPECT_EQ(FindIdent("LFPG").first, 1);

    // Cancel changes nothing; the dialog starts at the active file.
    const FileChoice previous = dialogs.answer;
    dialogs.answer = {};
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(dialogs.folder, previous.path);
    EXPECT_EQ(Label(), "europe_200.. (0805)");
    EXPECT_EQ(DBState, 0);

    // An unusable file leaves no database, not even the one before.
    dialogs.answer = {Database("broken.dat", 1, 4), "broken.dat"};
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(DBState, 1);
    EXPECT_EQ(Settings.DBPath, "");
    EXPECT_EQ(Label(), "No active Waypoint Database");
    EXPECT_EQ(FindIdent("LFPG").first, 0);
}

TEST_F(NavDBMenuTest, LabelDoesNothingWhileACoordinateWindowIsOpen) {
    Start();
    menu->menutitle_Click(7);
    ASSERT_FALSE(menu->LabelDB->isEnabled());
    dialogs.answer = {Database("abc.dat"), "abc.dat"};
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    menu->LabelDB_Click();
    EXPECT_EQ(dialogs.calls, 0);
    menu->CalcForms[7]->Unload();
    EXPECT_TRUE(menu->LabelDB->isEnabled());
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls, 1);
    EXPECT_EQ(Label(), "abc (0007)");
}

// The sample database shipped with the program, chosen in the settings file.
TEST_F(NavDBMenuTest, SampleDatabaseShowsItsShortNameAndEdition) {
    WriteIni(TIRVOLO_SAMPLE_NAVDB);
    Start();
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 0);
    EXPECT_EQ(Label(), "Tirvolo-sa.. (0001)");
    EXPECT_LE(menu->LabelDB->fontMetrics().horizontalAdvance(Label()), menu->LabelDB->width()) << "text clipped";
    EXPECT_NE(FindIdent("LFPG").first, 0);
}

// The windows reach the database only through the one installed: a stand-in
// that accepts a path no file is behind, and answers for the dialog.
class StandInDatabase : public WaypointDatabase {
public:
    int checks = 0, loads = 0, chooses = 0;
    QString title;
    void CheckNavDB() override {
        ++checks;
        DBState = 0;
    }
    void LoadNavDB() override {
        ++loads;
        DBState = 0;
    }
    void NavDBFileName() override { DBName = QStringLiteral("stand-in.dat"); }
    QString NavDBDisplayName() override { return QStringLiteral("stand-in (0042)"); }
    DatabaseChoice ChooseDatabase(QWidget*, const QString& t) override {
        ++chooses;
        title = t;
        DBState = 0;
        return DatabaseChoice::Loaded;
    }
};

TEST_F(NavDBMenuTest, MenuAndOptionsWindowUseTheInstalledDatabase) {
    StandInDatabase standIn;
    SetWaypointDatabase(&standIn);
    WriteIni(QStringLiteral("/nowhere/stand-in.dat"));
    Start();
    EXPECT_EQ(standIn.checks, 1);
    EXPECT_EQ(DBState, -1) << "load pending";
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(standIn.loads, 1);
    EXPECT_EQ(DBName, "stand-in.dat");
    EXPECT_EQ(Label(), "stand-in (0042)");
    EXPECT_EQ(Settings.DBPath, "/nowhere/stand-in.dat");

    menu->LabelDB->clear();
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(standIn.chooses, 1);
    EXPECT_EQ(standIn.title, "Default Waypoint Database");
    EXPECT_EQ(Label(), "stand-in (0042)");
    EXPECT_EQ(dialogs.calls, 0) << "the file dialog is the database's own";

    OptionsWindow options;
    options.SetHost(menu.get());
    options.Show();
    EXPECT_EQ(Text(options.Window(), "LblDBName"), "stand-in (0042)");
    menu->LabelDB->clear();
    Click(options.Window(), "cmdSetNavDB");
    EXPECT_EQ(standIn.chooses, 2);
    EXPECT_EQ(standIn.title, "Default Waypoint Database");
    EXPECT_EQ(Label(), "stand-in (0042)");
    options.Unload();
    SetWaypointDatabase(&NavDBWaypointDatabase());
}

// A program that installs no database has none: the configured file is
// forgotten at start and the label opens no dialog.
TEST_F(NavDBMenuTest, WithoutAnInstalledDatabaseNoFileIsUsable) {
    SetWaypointDatabase(nullptr);
    WriteIni(Database("abc.dat"));
    Start();
    EXPECT_EQ(DBState, 1);
    EXPECT_EQ(Settings.DBPath, "");
    EXPECT_EQ(Label(), "No active Waypoint Database");
    menu->Tirvolo_Timer_Timer();
    EXPECT_EQ(DBState, 1);
    dialogs.answer = {Database("abc.dat"), "abc.dat"};
    QTest::mouseClick(menu->LabelDB, Qt::LeftButton);
    EXPECT_EQ(dialogs.calls, 0);
    EXPECT_EQ(Label(), "No active Waypoint Database");
    EXPECT_EQ(NavRecords.Count(), 0);
    SetWaypointDatabase(&NavDBWaypointDatabase());
}

TEST(NavDBChooser, NamesAreCutAtTheirFirstNul) {
    class NulDialogs : public FileDialogService {
    public:
        FileChoice OpenFile(QWidget*, const QString&, const QString&, const QString&) override {
            return {QStringLiteral("/x/a.dat") + QChar(0) + "junk", QStringLiteral("a.dat") + QChar(0) + "junk"};
        }
    } nul;
    SetFileDialogs(&nul);
    const FileChoice c = ChooseDBFile(nullptr, "t", "/");
    SetFileDialogs(nullptr);
    EXPECT_EQ(c.path, "/x/a.dat");
    EXPECT_EQ(c.fileName, "a.dat");
}

}  // namespace
}  // namespace tirvolo
