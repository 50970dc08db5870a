// Startup and exit sequences: the single-instance lock, the program-wide state
// set at startup, and the settings file written at exit.
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/platform.h"
#include "app/startup.h"
#include "support/scoped_env.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

QByteArray ReadBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The value of "key=" in a settings file text, read here without the
// program's own reader.
std::optional<int> IniValue(const QByteArray& text, const QString& key) {
    const QRegularExpression re(QStringLiteral("^%1=\\s*(-?\\d+)\\s*$").arg(key),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(QString::fromUtf8(text).remove(u'\r'));
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
}

// A second process that holds the single-instance lock (flock from
// util-linux, which with --no-fork holds it in the one process it runs) until
// it is ended.
class LockHolder {
public:
    explicit LockHolder(const QString& path) {
        process_.start(QStringLiteral("flock"),
                       {QStringLiteral("--nonblock"), QStringLiteral("--no-fork"), path, QStringLiteral("sh"), QStringLiteral("-c"),
                        QStringLiteral("echo held; exec cat")});
        if (process_.waitForStarted() && process_.waitForReadyRead(10000))
            held_ = process_.readAll().startsWith("held");
    }
    ~LockHolder() { Kill(); }
    bool Held() const { return held_; }
    // Ends the holder at once, as a crash or "kill -9" would.
    void Kill() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    bool held_ = false;
};

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SettingsDir = dir.path() + QStringLiteral("/");
        SetMessageBoxes(&messages);
        SetCursorWindows(&cursor);
        lockPath = dir.filePath(QStringLiteral("Tirvolo.lock"));
        guard = std::make_unique<LockFileInstance>(lockPath);
        SetInstanceGuard(guard.get());

        menu = std::make_unique<FrmMenu>();
        menu->SetFormFactory([this](QObject* parent) {
            ++factoryCalls;
            std::array<CalcForm*, kMenuEntries> forms{};
            for (int i : {0, 4}) {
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
        guard.reset();
        SettingsDir.clear();
    }

    QString IniPath() const { return SettingsDir + QStringLiteral("Tirvolo.ini"); }

    // Starts, shows the window and waits until it is on the screen.
    void StartAndShow() {
        ASSERT_TRUE(menu->Form_Load());
        menu->Tirvolo_Timer->stop();
        menu->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    }

    QTemporaryDir dir;
    QString lockPath;
    RecordingMessageBoxes messages;
    FakeCursorWindows cursor;
    std::unique_ptr<LockFileInstance> guard;
    std::unique_ptr<FrmMenu> menu;
    int factoryCalls = 0;
};

// ---- Single instance ----------------------------------------------------------

TEST_F(StartupTest, SecondInstanceEndsBeforeTheSettingsFileIsTouched) {
    LockHolder running(lockPath);
    ASSERT_TRUE(running.Held());

    EXPECT_FALSE(menu->Form_Load());
    ASSERT_EQ(messages.shown.size(), 1u);
    const Message& m = messages.shown[0];
    EXPECT_EQ(m.text, QStringLiteral("Another instance of Tirvolo is already running\nThe program will not start"));
    EXPECT_EQ(m.title, "Tirvolo");
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    EXPECT_EQ(factoryCalls, 0);
    EXPECT_EQ(menu->Tirvolo_Timer->isActive(), false);

    menu->close();  // whatever happens to the unused window, nothing is written
    EXPECT_FALSE(QFile::exists(IniPath()));
}

TEST_F(StartupTest, SecondInstanceNeitherReadsNorRewritesAnExistingFile) {
    const QByteArray text = "[Options]\r\nSynchronize=0\r\nRemindPosition=1\r\n[WinPos]\r\nIniTop=3000\r\n";
    WriteBytes(IniPath(), text);
    LockHolder running(lockPath);
    ASSERT_TRUE(running.Held());

    EXPECT_FALSE(menu->Form_Load());
    EXPECT_EQ(Settings.Synchronize, 1) << "settings were read";
    EXPECT_EQ(Settings.IniTop, 0) << "settings were read";
    menu->close();
    EXPECT_EQ(ReadBytes(IniPath()), text);
}

TEST_F(StartupTest, LockOfAKilledRunDoesNotBlock) {
    LockHolder killed(lockPath);
    ASSERT_TRUE(killed.Held());
    killed.Kill();
    ASSERT_TRUE(QFile::exists(lockPath)) << "the killed run leaves its lock file behind";

    ASSERT_TRUE(menu->Form_Load());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(guard->IsHeld());
}

// Whatever a lock file holds (nothing after a kill at the wrong moment, the
// process id of another host whose home folder this is, bytes of no meaning),
// only a live holder blocks.
class StartupLeftLockTest : public StartupTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartupLeftLockTest, LeftLockFileDoesNotBlock) {
    WriteBytes(lockPath, QByteArray(GetParam()));
    ASSERT_TRUE(menu->Form_Load());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(guard->IsHeld());
}

INSTANTIATE_TEST_SUITE_P(Contents, StartupLeftLockTest,
                         ::testing::Values("", "1\nTirvolo\notherhost\n", "\xff\xfe\x01junk"));

TEST_F(StartupTest, LockFileWithoutPermissionsDoesNotBlock) {
    WriteBytes(lockPath, "4242\n");
    ASSERT_TRUE(QFile::setPermissions(lockPath, QFile::Permissions()));
    EXPECT_TRUE(guard->TryAcquire());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(StartupTest, LockHeldByALiveProcessBlocksUntilItEnds) {
    LockHolder running(lockPath);
    ASSERT_TRUE(running.Held());
    EXPECT_FALSE(guard->TryAcquire());
    EXPECT_FALSE(guard->IsHeld());
    running.Kill();
    EXPECT_TRUE(guard->TryAcquire());
}

TEST_F(StartupTest, LockIsFreeAgainAfterTheRunReleasesIt) {
    ASSERT_TRUE(guard->TryAcquire());
    LockFileInstance second(lockPath);
    EXPECT_FALSE(second.TryAcquire());
    guard->Release();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(StartupTest, LockFolderThatCannotBeWrittenDoesNotStopTheProgram) {
    LockFileInstance nowhere(QStringLiteral("/proc/tirvolo-no-such-folder/Tirvolo.lock"));
    EXPECT_TRUE(nowhere.TryAcquire());
}

// ---- Lock paths of every kind -------------------------------------------------

constexpr uid_t kNobody = 65534;

struct stat LStat(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

bool MakeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

struct OddLockCase {
    const char* name;
    bool needsRoot;
    // Puts something at the lock's path (in the test's private folder).
    std::function<void(const QString& lock, const QString& folder)> make;
    // Empty: the lock is taken; else the start is refused with a message
    // holding this text.
    const char* refusal;
};

class StartupOddLockTest : public StartupTest, public ::testing::WithParamInterface<OddLockCase> {};

TEST_P(StartupOddLockTest, IsReplacedOrRefusedWithAMessage) {
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's file";
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    WriteBytes(elsewhere + QStringLiteral("/kept.txt"), "the user's own file\n");
    GetParam().make(lockPath, elsewhere);

    const bool started = menu->Form_Load();
    if (GetParam().refusal[0] == '\0') {
        EXPECT_TRUE(started);
        EXPECT_TRUE(messages.shown.empty());
        EXPECT_TRUE(guard->IsHeld());
        const struct stat st = LStat(lockPath);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "a regular file now";
        EXPECT_EQ(st.st_uid, ::geteuid());
        // A second instance is kept out by the new file.
        LockFileInstance second(lockPath);
        EXPECT_FALSE(second.TryAcquire());
        EXPECT_TRUE(second.FailureText().isEmpty());
    } else {
        EXPECT_FALSE(started);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_TRUE(messages.shown[0].text.startsWith("The single-instance lock " + lockPath + " cannot be used: "))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.contains(QString::fromUtf8(GetParam().refusal)))
            << messages.shown[0].text.toStdString();
        EXPECT_TRUE(messages.shown[0].text.endsWith(QStringLiteral("\nThe program will not start")));
        EXPECT_EQ(factoryCalls, 0);
        menu->close();
        EXPECT_FALSE(QFile::exists(IniPath())) << "nothing was written";
    }
    EXPECT_EQ(ReadBytes(elsewhere + QStringLiteral("/kept.txt")), "the user's own file\n");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StartupOddLockTest,
    ::testing::Values(
        OddLockCase{"LinkToAFile", false,
                    [](const QString& lock, const QString& folder) {
                        ASSERT_TRUE(QFile::link(folder + QStringLiteral("/kept.txt"), lock));
                    },
                    ""},
        OddLockCase{"LinkToNothing", false,
                    [](const QString& lock, const QString& folder) {
                        ASSERT_TRUE(QFile::link(folder + QStringLiteral("/none"), lock));
                    },
                    ""},
        OddLockCase{"LinkToAFolder", false,
                    [](const QString& lock, const QString& folder) { ASSERT_TRUE(QFile::link(folder, lock)); }, ""},
        OddLockCase{"Fifo", false,
                    [](const QString& lock, const QString&) {
                        ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
                    },
                    ""},
        OddLockCase{"Socket", false, [](const QString& lock, const QString&) { ASSERT_TRUE(MakeSocket(lock)); }, ""},
        OddLockCase{"EmptyFolder", false, [](const QString& lock, const QString&) { ASSERT_TRUE(QDir().mkpath(lock)); },
                    ""},
        OddLockCase{"FolderWithAFile", false,
                    [](const QString& lock, const QString&) {
                        ASSERT_TRUE(QDir().mkpath(lock));
                        WriteBytes(lock + QStringLiteral("/inside"), "x");
                    },
                    "a folder has that name and cannot be removed"},
        OddLockCase{"OwnFileWithoutPermissions", false,
                    [](const QString& lock, const QString&) {
                        WriteBytes(lock, "1");
                        ASSERT_TRUE(QFile::setPermissions(lock, QFile::Permissions()));
                    },
                    ""},
        OddLockCase{"AnotherUsersFile", true,
                    [](const QString& lock, const QString&) {
                        WriteBytes(lock, "1");
                        ASSERT_EQ(::chown(QFile::encodeName(lock).constData(), kNobody, kNobody), 0);
                        ASSERT_EQ(::chmod(QFile::encodeName(lock).constData(), 0400), 0);
                    },
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupTest, FolderWithAFileInPlaceOfTheLockKeepsItsContents) {
    ASSERT_TRUE(QDir().mkpath(lockPath));
    WriteBytes(lockPath + QStringLiteral("/inside"), "x");
    EXPECT_FALSE(guard->TryAcquire());
    EXPECT_EQ(ReadBytes(lockPath + QStringLiteral("/inside")), "x");
}

TEST_F(StartupTest, RunningInstanceStillCountsWhenItsLockFileLostItsPermissions) {
    LockHolder running(lockPath);
    ASSERT_TRUE(running.Held());
    ASSERT_TRUE(QFile::setPermissions(lockPath, QFile::Permissions()));
    EXPECT_FALSE(guard->TryAcquire());
    EXPECT_TRUE(guard->FailureText().isEmpty()) << "another instance runs";
}

struct LockFolderCase {
    const char* name;
    bool needsRoot;
    std::function<QString(const QString& base)> make;  // returns the lock folder
    const char* refusal;
};

class LockFolderTest : public ::testing::TestWithParam<LockFolderCase> {};

TEST_P(LockFolderTest, FolderOthersCanWriteIsRefused) {
    if (GetParam().needsRoot && ::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString folder = GetParam().make(base.path());
    LockFileInstance lock(folder + QStringLiteral("/Tirvolo.lock"));
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_FALSE(lock.IsHeld());
    EXPECT_TRUE(lock.FailureText().contains(QString::fromUtf8(GetParam().refusal))) << lock.FailureText().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/Tirvolo.lock")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LockFolderTest,
    ::testing::Values(
        LockFolderCase{"WritableByEveryone", false,
                       [](const QString& base) {
                           const QString f = base + QStringLiteral("/shared");
                           EXPECT_TRUE(QDir().mkpath(f));
                           EXPECT_EQ(::chmod(QFile::encodeName(f).constData(), 01777), 0);
                           return f;
                       },
                       "other users can write in the folder"},
        LockFolderCase{"WritableByTheGroup", false,
                       [](const QString& base) {
                           const QString f = base + QStringLiteral("/group");
                           EXPECT_TRUE(QDir().mkpath(f));
                           EXPECT_EQ(::chmod(QFile::encodeName(f).constData(), 0770), 0);
                           return f;
                       },
                       "other users can write in the folder"},
        LockFolderCase{"ALink", false,
                       [](const QString& base) {
                           EXPECT_TRUE(QDir().mkpath(base + QStringLiteral("/real")));
                           EXPECT_TRUE(QFile::link(base + QStringLiteral("/real"), base + QStringLiteral("/link")));
                           return base + QStringLiteral("/link");
                       },
                       "is a symbolic link"},
        LockFolderCase{"AnotherUsers", true,
                       [](const QString& base) {
                           const QString f = base + QStringLiteral("/theirs");
                           EXPECT_TRUE(QDir().mkpath(f));
                           EXPECT_EQ(::chown(QFile::encodeName(f).constData(), kNobody, kNobody), 0);
                           return f;
                       },
                       "belongs to another user"}),
    [](const auto& info) { return std::string(info.param.name); });

class DefaultLockPathTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid() && cache.isValid() && runtime.isValid()); }
    QString OwnTempFolder() const { return tmp.path() + QStringLiteral("/Tirvolo-%1").arg(::geteuid()); }

    QTemporaryDir tmp, cache, runtime;
    ScopedEnv tmpdir{"TMPDIR", tmp.path().toLocal8Bit()};
    ScopedEnv cacheHome{"XDG_CACHE_HOME", cache.path().toLocal8Bit()};
};

TEST_F(DefaultLockPathTest, RuntimeFolderWhenThereIsOne) {
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(DefaultInstanceLockPath(), runtime.path() + QStringLiteral("/Tirvolo.lock"));
}

TEST_F(DefaultLockPathTest, OwnFolderInTheTemporaryFolderWithoutARuntimeFolder) {
    ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(DefaultInstanceLockPath(), OwnTempFolder() + QStringLiteral("/Tirvolo.lock"));
    const struct stat st = LStat(OwnTempFolder());
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

TEST_F(DefaultLockPathTest, RuntimeFolderOthersCanWriteIsNotUsed) {
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
    ScopedEnv env("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EXPECT_EQ(DefaultInstanceLockPath(), OwnTempFolder() + QStringLiteral("/Tirvolo.lock"));
}

TEST_F(DefaultLockPathTest, OwnFolderNameTakenByALinkGoesToTheCacheFolder) {
    ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
    ASSERT_TRUE(QFile::link(cache.path(), OwnTempFolder()));
    EXPECT_EQ(DefaultInstanceLockPath(), cache.path() + QStringLiteral("/Tirvolo/Tirvolo.lock"));
}

TEST_F(DefaultLockPathTest, OwnFolderNameTakenByAnotherUserGoesToTheCacheFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make another user's folder";
    ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
    ASSERT_TRUE(QDir().mkpath(OwnTempFolder()));
    ASSERT_EQ(::chown(QFile::encodeName(OwnTempFolder()).constData(), kNobody, kNobody), 0);
    EXPECT_EQ(DefaultInstanceLockPath(), cache.path() + QStringLiteral("/Tirvolo/Tirvolo.lock"));
}

// Another user who creates and holds the lock file the shared temporary folder
// would have had does not keep this user's program from starting.
TEST_F(DefaultLockPathTest, LockInTheSharedTemporaryFolderHeldByAnotherUserDoesNotBlock) {
    ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
    const QString shared = tmp.path() + QStringLiteral("/Tirvolo-%1.lock").arg(::geteuid());
    LockHolder other(shared);
    ASSERT_TRUE(other.Held());
    LockFileInstance lock;
    EXPECT_TRUE(lock.TryAcquire());
    EXPECT_EQ(lock.Path(), OwnTempFolder() + QStringLiteral("/Tirvolo.lock"));
}

TEST_F(DefaultLockPathTest, NoPrivateFolderAnywhereRefusesWithAMessage) {
    ScopedEnv env("XDG_RUNTIME_DIR", QByteArray());
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), OwnTempFolder()));
    ScopedEnv noCache("XDG_CACHE_HOME", QByteArray("/proc/tirvolo-no-such-folder"));
    ScopedEnv noHome("HOME", QByteArray("/proc/tirvolo-no-such-folder"));
    LockFileInstance lock;
    EXPECT_FALSE(lock.TryAcquire());
    EXPECT_TRUE(lock.FailureText().startsWith(QStringLiteral("The single-instance lock of Tirvolo cannot be used: ")))
        << lock.FailureText().toStdString();
    EXPECT_TRUE(lock.FailureText().contains(QStringLiteral("is a symbolic link"))) << lock.FailureText().toStdString();
}

// ---- Program state after startup ---------------------------------------------

TEST_F(StartupTest, StartupPlacesTheWindowAndResetsTheState) {
    WriteBytes(IniPath(),
               "[Options]\r\nSynchronize=0\r\n[WinPos]\r\nIniTop=3000\r\nIniLeft=1500\r\n"
               "[NavDB]\r\nDBPath=/somewhere/nav.dat\r\n");
    CurrentCalc = 7;
    MenuMinimized = true;
    UpdateDone = true;
    DBState = 0;

    StartAndShow();
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(100, 200));
    EXPECT_EQ(menu->LastMenuLeft, 1500);
    EXPECT_EQ(menu->LastMenuTop, 3000);
    EXPECT_EQ(menu->HoverItem, -1);
    EXPECT_EQ(CurrentCalc, -1);
    EXPECT_EQ(Settings.Synchronize, 0);
    EXPECT_FALSE(MenuMinimized);
    EXPECT_FALSE(UpdateDone);
    EXPECT_EQ(DBState, 1);
    // The configured database does not exist: its path is forgotten.
    EXPECT_EQ(Settings.DBPath, "");
    EXPECT_EQ(menu->findChild<QLabel*>("LabelDB")->text(), "No active Waypoint Database");
    EXPECT_EQ(AppPath, QCoreApplication::applicationDirPath() + "/");

    EXPECT_EQ(factoryCalls, 1);
    int forms = 0;
    for (CalcForm* form : menu->CalcForms) {
        if (!form) continue;
        ++forms;
        EXPECT_EQ(form->Host(), menu.get());
        EXPECT_FALSE(form->IsLoaded()) << "created, not loaded";
    }
    EXPECT_EQ(forms, 2);
}

TEST_F(StartupTest, DataFolderIsTheProgramFolderOutsideAnInstallation) {
    InitProgramState();
    EXPECT_EQ(DataPath, AppPath);
}

struct SeparatorCase {
    QLocale::Language language;
    QLocale::Territory territory;
    const char* separator;
};

class StartupSeparatorTest : public StartupTest, public ::testing::WithParamInterface<SeparatorCase> {
protected:
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        StartupTest::TearDown();
    }
};

TEST_P(StartupSeparatorTest, DecimalSeparatorComesFromTheLocale) {
    const SeparatorCase c = GetParam();
    QLocale::setDefault(QLocale(c.language, c.territory));
    InitProgramState();
    EXPECT_EQ(DecSep, QString::fromUtf8(c.separator));
    EXPECT_EQ(DecSepCode, DecSep.at(0).unicode());
}

INSTANTIATE_TEST_SUITE_P(Locales, StartupSeparatorTest,
                         ::testing::Values(SeparatorCase{QLocale::English, QLocale::UnitedStates, "."},
                                           SeparatorCase{QLocale::German, QLocale::Germany, ","},
                                           SeparatorCase{QLocale::French, QLocale::France, ","},
                                           SeparatorCase{QLocale::Arabic, QLocale::Egypt, "\u066B"}));

// ---- Exit ---------------------------------------------------------------------

struct ExitCase {
    int remindPosition;
    QPoint moveTo;  // pixels
    int iniLeft;
    int iniTop;
};

class StartupExitTest : public StartupTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(StartupExitTest, ExitWritesThePositionOnlyWhenRemembered) {
    const ExitCase c = GetParam();
    WriteBytes(IniPath(), QStringLiteral("[Options]\r\nRemindPosition=%1\r\n[WinPos]\r\nIniTop=600\r\nIniLeft=900\r\n")
                              .arg(c.remindPosition)
                              .toUtf8());
    StartAndShow();
    menu->move(c.moveTo);
    menu->close();

    const QByteArray text = ReadBytes(IniPath());
    EXPECT_EQ(IniValue(text, "RemindPosition"), c.remindPosition);
    EXPECT_EQ(IniValue(text, "IniLeft"), c.iniLeft);
    EXPECT_EQ(IniValue(text, "IniTop"), c.iniTop);
}

INSTANTIATE_TEST_SUITE_P(Positions, StartupExitTest,
                         ::testing::Values(ExitCase{0, QPoint(120, 210), 0, 0},
                                           ExitCase{1, QPoint(120, 210), 1800, 3150},
                                           ExitCase{1, QPoint(0, 0), 0, 0}));

TEST_F(StartupTest, ExitWithoutAFileCreatesIt) {
    StartAndShow();
    menu->close();
    EXPECT_EQ(IniValue(ReadBytes(IniPath()), "Synchronize"), 1);
}

TEST_F(StartupTest, WindowClosedWhileMinimisedKeepsItsLastScreenPosition) {
    WriteBytes(IniPath(), "[Options]\r\nRemindPosition=1\r\n");
    StartAndShow();
    menu->move(120, 210);
    menu->showMinimized();
    ASSERT_TRUE(menu->isMinimized());
    menu->move(5, 7);  // where a system may park a minimised window
    menu->close();

    const QByteArray text = ReadBytes(IniPath());
    EXPECT_EQ(IniValue(text, "IniLeft"), 1800);
    EXPECT_EQ(IniValue(text, "IniTop"), 3150);
}

TEST_F(StartupTest, ExitSequenceRunsOnce) {
    StartAndShow();
    menu->close();
    ASSERT_TRUE(QFile::remove(IniPath()));
    menu->close();
    EXPECT_FALSE(QFile::exists(IniPath()));
}

struct StoreCase {
    int remind;
    int left;
    int top;
    int iniLeft;
    int iniTop;
};

class StartupStorePositionTest : public ::testing::TestWithParam<StoreCase> {};

// Positions outside what the settings file reads back (0..32000 twips, a
// window left of the screen or right of 2133 pixels) are kept at its ends
// rather than written as numbers the next start would throw away or wrap.
TEST_P(StartupStorePositionTest, PositionKeptWithinTheStoredRange) {
    const StoreCase c = GetParam();
    Settings = SettingsData{};
    Settings.RemindPosition = static_cast<std::int16_t>(c.remind);
    Settings.IniLeft = 123;
    Settings.IniTop = 456;
    StoreWindowPosition(c.left, c.top);
    EXPECT_EQ(Settings.IniLeft, c.iniLeft);
    EXPECT_EQ(Settings.IniTop, c.iniTop);
}

INSTANTIATE_TEST_SUITE_P(Ranges, StartupStorePositionTest,
                         ::testing::Values(StoreCase{1, 1800, 3150, 1800, 3150}, StoreCase{1, 37500, 45000, 32000, 32000},
                                           StoreCase{1, -750, -15, 0, 0}, StoreCase{0, 1800, 3150, 0, 0},
                                           StoreCase{1, 32000, 0, 32000, 0}));

}  // namespace
}  // namespace tirvolo
