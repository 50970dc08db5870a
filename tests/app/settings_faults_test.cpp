// Faults around the settings file: writes that fail or are interrupted, files
// of the wrong kind or size, bytes that are not plain text, and a stored
// window position that no screen shows.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/inifile.h"
#include "app/platform.h"
#include "app/safefile.h"
#include "app/settings.h"
#include "app/startup.h"
#include "app/links.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"
#include "support/file_bytes.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr uid_t kNobody = 65534;

struct stat Stat(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// Runs body in a child process and returns its exit status (-signal when a
// signal ended it). The child only makes file system calls.
template <typename Body>
int InChild(Body body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

// Drops to the "nobody" user in a child process.
bool BecomeNobody() { return ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0; }

class SettingsFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedSettings_ = Settings;
        savedDir_ = SettingsDir;
        SettingsDir = dir_.path() + u'/';
        SetDefaultLinks();
    }
    void TearDown() override {
        // A child may have handed files to another user: take the folder back.
        if (::geteuid() == 0) {
            ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);
            for (const QFileInfo& e : QDir(dir_.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
                ::chmod(QFile::encodeName(e.absoluteFilePath()).constData(), e.isDir() ? 0700 : 0600);
        }
        Settings = savedSettings_;
        SettingsDir = savedDir_;
    }
    QString IniPath() const { return SettingsDir + kSettingsFileName; }
    QStringList FolderEntries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    }
    static SettingsData Changed() {
        SettingsData s;
        s.LTOffset = 5;
        s.DBPath = QStringLiteral("/data/nav.dat");
        s.LinkTitle[0] = QStringLiteral("Alpha");
        s.LinkURL[0] = QStringLiteral("http://a.example/");
        s.LinkCount = 1;
        return s;
    }

    QTemporaryDir dir_;
    SettingsData savedSettings_;
    QString savedDir_;
    const QByteArray previous_ = "[Options]\r\nSynchronize=0\r\n; the user's own note\r\n";
};

// ---------------------------------------------------------------- failed writes

TEST_F(SettingsFaultTest, ReadOnlyFolderAsAnOrdinaryUserKeepsThePreviousFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to become another user";
    WriteBytes(IniPath(), previous_);
    ASSERT_EQ(::chmod(QFile::encodeName(dir_.path()).constData(), 0755), 0);  // nobody may enter, not write
    Settings = Changed();
    const int status = InChild([] {
        if (!BecomeNobody()) return 10;
        QString reason;
        if (WriteSettings(&reason)) return 1;
        return reason == QStringLiteral("Permission denied") ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << "1: written, 2: other reason, 10: could not become nobody";
    EXPECT_EQ(ReadBytes(IniPath()), previous_);
    EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
}

TEST_F(SettingsFaultTest, ReadOnlyFileAsAnOrdinaryUserIsNotReplaced) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to become another user";
    WriteBytes(IniPath(), previous_);
    const QByteArray dir = QFile::encodeName(dir_.path());
    ASSERT_EQ(::chown(dir.constData(), kNobody, kNobody), 0);  // nobody's own folder
    ASSERT_EQ(::chown(QFile::encodeName(IniPath()).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0444), 0);
    Settings = Changed();
    const int status = InChild([] {
        if (!BecomeNobody()) return 10;
        QString reason;
        if (WriteSettings(&reason)) return 1;
        return reason == QStringLiteral("Permission denied") ? 0 : 2;
    });
    ASSERT_EQ(::chown(dir.constData(), 0, 0), 0);
    EXPECT_EQ(status, 0) << "1: written, 2: other reason, 10: could not become nobody";
    EXPECT_EQ(ReadBytes(IniPath()), previous_);
    EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
}

TEST_F(SettingsFaultTest, FolderInPlaceOfTheFileKeepsItAndSaysWhy) {
    ASSERT_TRUE(QDir().mkpath(IniPath()));
    Settings = Changed();
    QString reason;
    EXPECT_FALSE(WriteSettings(&reason));
    EXPECT_EQ(reason, "a folder has that name");
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
    EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
}

TEST_F(SettingsFaultTest, FileInPlaceOfTheFolderSaysWhy) {
    WriteBytes(SettingsDir + QStringLiteral("plain-file"), "x");
    SettingsDir += QStringLiteral("plain-file/");
    QString reason;
    EXPECT_FALSE(WriteSettings(&reason));
    EXPECT_EQ(reason, "Not a directory");
}

TEST_F(SettingsFaultTest, DiskFullKeepsThePreviousFileAndSaysWhy) {
    WriteBytes(IniPath(), previous_);
    Settings = Changed();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    small.rlim_cur = 40;
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool written = WriteSettings(&reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(reason, "File too large");
    EXPECT_EQ(ReadBytes(IniPath()), previous_);
    EXPECT_EQ(FolderEntries(), QStringList{kSettingsFileName});
}

TEST_F(SettingsFaultTest, FifoInPlaceOfTheFileIsNotWrittenInto) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0);
    Settings = Changed();
    QString reason;
    EXPECT_FALSE(WriteSettings(&reason));
    EXPECT_EQ(reason, "not a regular file");
    EXPECT_TRUE(S_ISFIFO(Stat(IniPath()).st_mode));
}

// ---------------------------------------------------------------- permissions

TEST_F(SettingsFaultTest, RewrittenFileKeepsItsPermissions) {
    WriteBytes(IniPath(), previous_);
    ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0640), 0);
    Settings = Changed();
    ASSERT_TRUE(WriteSettings());
    EXPECT_EQ(Stat(IniPath()).st_mode & 07777, 0640u);
    EXPECT_EQ(ReadBytes(IniPath()), SettingsFileText(Changed()));
}

TEST_F(SettingsFaultTest, AsAdministratorAReadOnlyFileStaysReadOnlyAndKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only an administrator can write a read-only file";
    WriteBytes(IniPath(), previous_);
    const QByteArray name = QFile::encodeName(IniPath());
    ASSERT_EQ(::chown(name.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(name.constData(), 0444), 0);
    Settings = Changed();
    ASSERT_TRUE(WriteSettings());
    const struct stat st = Stat(IniPath());
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_EQ(st.st_gid, kNobody);
}

TEST_F(SettingsFaultTest, NewFileGetsWhatTheUmaskAllows) {
    const mode_t old = ::umask(027);
    Settings = Changed();
    const bool written = WriteSettings();
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(Stat(IniPath()).st_mode & 07777, 0640u);
}

TEST_F(SettingsFaultTest, LinkToTheFileStaysALink) {
    const QString real = dir_.path() + QStringLiteral("/elsewhere.ini");
    WriteBytes(real, previous_);
    ASSERT_TRUE(QFile::link(real, IniPath()));
    Settings = Changed();
    ASSERT_TRUE(WriteSettings());
    EXPECT_TRUE(QFileInfo(IniPath()).isSymLink());
    EXPECT_EQ(ReadBytes(real), SettingsFileText(Changed()));
}

// ---------------------------------------------------------------- interrupted write

TEST_F(SettingsFaultTest, WriteKilledMidwayLeavesThePreviousFileAndItsLeftoverGoesAtTheNextStart) {
    WriteBytes(IniPath(), previous_);
    Settings = Changed();
    // The child is killed by the system (SIGXFSZ) in the middle of its write.
    const int status = InChild([] {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        rlimit small{40, RLIM_INFINITY};
        getrlimit(RLIMIT_FSIZE, &small);
        small.rlim_cur = 40;
        setrlimit(RLIMIT_FSIZE, &small);
        std::signal(SIGXFSZ, SIG_DFL);
        WriteSettings();
        return 0;
    });
    ASSERT_EQ(status, -SIGXFSZ);
    EXPECT_EQ(ReadBytes(IniPath()), previous_);
    const QStringList left = FolderEntries();
    ASSERT_EQ(left.size(), 2) << left.join(u' ').toStdString();
    EXPECT_TRUE(left.contains(kSettingsFileName));

    // The user's own files with similar names stay.
    WriteBytes(SettingsDir + QStringLiteral("Tirvolo.ini.bak"), "mine");
    WriteBytes(SettingsDir + QStringLiteral("Tirvolo.ini.new-mine"), "mine too");
    ReadSettings();
    EXPECT_EQ(Settings.Synchronize, 0);
    QStringList expected{kSettingsFileName, QStringLiteral("Tirvolo.ini.bak"), QStringLiteral("Tirvolo.ini.new-mine")};
    expected.sort();
    EXPECT_EQ(FolderEntries(), expected);
}

TEST_F(SettingsFaultTest, LeftoverFolderWithTheTemporaryNameIsLeftAlone) {
    ASSERT_TRUE(QDir().mkpath(SettingsDir + QStringLiteral("Tirvolo.ini.new-abcdef")));
    WriteBytes(SettingsDir + QStringLiteral("Tirvolo.ini.new-ABC123"), "partial");
    ReadSettings();
    EXPECT_EQ(FolderEntries(), QStringList{QStringLiteral("Tirvolo.ini.new-abcdef")});
}

// ---------------------------------------------------------------- files the reader refuses

TEST_F(SettingsFaultTest, FifoAsTheFileReadsAsMissingWithoutWaiting) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(IniPath()).constData(), 0600), 0);
    Settings = Changed();
    ReadSettings();  // would wait for a writer for ever
    EXPECT_EQ(Settings.LTOffset, 0);
    EXPECT_TRUE(Settings.DBPath.isEmpty()) << "the defaults of a missing file";
}

TEST_F(SettingsFaultTest, LinkToADeviceReadsAsMissing) {
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), IniPath()));
    Settings = Changed();
    ReadSettings();
    EXPECT_EQ(Settings.LTOffset, 0);
    EXPECT_TRUE(Settings.DBPath.isEmpty());
}

TEST_F(SettingsFaultTest, FileLargerThanOneMebibyteReadsAsMissing) {
    const QByteArray head = "[Options]\r\nLTOffset=5\r\n";
    QByteArray text = head + QByteArray(1024 * 1024 - head.size(), ';');
    ASSERT_EQ(text.size(), 1024 * 1024);
    WriteBytes(IniPath(), text);
    ReadSettings();
    EXPECT_EQ(Settings.LTOffset, 5) << "a file of exactly 1 MiB is read";

    WriteBytes(IniPath(), text + ";");
    ReadSettings();
    EXPECT_EQ(Settings.LTOffset, 0);
    EXPECT_FALSE(IniFile::Load(IniPath()).has_value());
}

TEST(ReadRegularFile, SaysWhyItRefuses) {
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(ReadRegularFile(dir.path(), 100, &reason));
    EXPECT_EQ(reason, "Is a directory");
    EXPECT_FALSE(ReadRegularFile(QStringLiteral("/dev/null"), 100, &reason));
    EXPECT_EQ(reason, "not a regular file");
    EXPECT_FALSE(ReadRegularFile(dir.path() + QStringLiteral("/none"), 100, &reason));
    EXPECT_EQ(reason, "No such file or directory");
}

// ---------------------------------------------------------------- values

TEST_F(SettingsFaultTest, ControlCharactersInValuesAreNotWrittenBack) {
    WriteBytes(IniPath(), QByteArray("[DBLinks]\r\nTitle0=Al\rpha\0 x\tz\r\nLink0=http://a\0.example/\x1b\r\n"
                                     "[NavDB]\r\nDBPath=/nav\r.dat\r\n",
                                     86));
    ReadSettings();
    EXPECT_EQ(Settings.LinkTitle[0], "Alpha xz");
    EXPECT_EQ(Settings.LinkURL[0], "http://a.example/");
    EXPECT_EQ(Settings.DBPath, "/nav.dat");

    ASSERT_TRUE(WriteSettings());
    const QByteArray written = ReadBytes(IniPath());
    EXPECT_FALSE(written.contains('\0'));
    for (qsizetype i = 0; i < written.size(); ++i) {
        const auto c = static_cast<unsigned char>(written[i]);
        if (c == '\r') {
            ASSERT_LT(i + 1, written.size());
            EXPECT_EQ(written[i + 1], '\n') << "bare CR at " << i;
        } else if (c == '\n') {
            EXPECT_EQ(written[i - 1], '\r') << "bare LF at " << i;
        } else {
            EXPECT_GE(c, 0x20) << "control byte " << int(c) << " at " << i;
        }
    }
    EXPECT_TRUE(written.contains("\r\nTitle0=Alpha xz\r\nLink0=http://a.example/\r\n"));
}

TEST(SettingsFileText, LeavesControlCharactersOfStoredValuesOut) {
    SettingsData s;
    s.PrevAutoUpdate = QStringLiteral("1/2\r\n[Options]");
    s.DBPath = QString::fromUtf8("/a\0b", 4);
    const QByteArray text = SettingsFileText(s);
    EXPECT_TRUE(text.contains("\r\nPrevAutoUpdate=1/2[Options]\r\n"));
    EXPECT_TRUE(text.contains("\r\nDBPath=/ab\r\n"));
}

struct CutCase {
    const char* name;
    QString value;
    QString expected;
};

class WholeCharacterCutTest : public SettingsFaultTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(WholeCharacterCutTest, LongValueIsCutBetweenCharacters) {
    const CutCase& c = GetParam();
    WriteBytes(IniPath(), "[NavDB]\r\nDBPath=" + c.value.toUtf8() + "\r\n");
    const QString read = ReadIniString(IniPath(), "NavDB", "DBPath");
    EXPECT_EQ(read.size(), c.expected.size());
    EXPECT_EQ(read, c.expected);
    EXPECT_TRUE(read.isEmpty() || !read.back().isHighSurrogate());
}

const QString kGrin = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 units
const QString kAcute = QString::fromUtf8("\xCC\x81");          // combining acute accent

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeCharacterCutTest,
    ::testing::Values(
        // 510 characters in 511 units: nothing to cut.
        CutCase{"FitsExactly", QString(509, u'a') + kGrin, QString(509, u'a') + kGrin},
        // The 511th unit is the first half of the pair: the pair goes whole.
        CutCase{"PairAcrossTheLimit", QString(510, u'a') + kGrin, QString(510, u'a')},
        CutCase{"PairAcrossTheLimitThenMore", QString(510, u'a') + kGrin + QStringLiteral("zzz"), QString(510, u'a')},
        // A letter is not parted from its accent.
        CutCase{"AccentAcrossTheLimit", QString(510, u'a') + u'e' + kAcute, QString(510, u'a')},
        CutCase{"PlainLetters", QString(600, u'c'), QString(511, u'c')}),
    [](const ::testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsFaultTest, Windows1252FileKeepsItsAccentsThroughAWrite) {
    // Written by an older version in its ANSI code page: é is one byte (E9),
    // the euro sign 80, the typographic apostrophe 92.
    WriteBytes(IniPath(),
               "[NavDB]\r\nDBPath=C:\\Donn\xE9" "es\\a\xE9roports.dat\r\n"
               "[DBLinks]\r\nTitle0=M\xE9t\xE9o \x80 l\x92" "a\r\nLink0=http://m.example/\r\n");
    ReadSettings();
    EXPECT_EQ(Settings.DBPath, QString::fromUtf8("C:\\Donn\xC3\xA9" "es\\a\xC3\xA9roports.dat"));
    EXPECT_EQ(Settings.LinkTitle[0], QString::fromUtf8("M\xC3\xA9t\xC3\xA9o \xE2\x82\xAC l\xE2\x80\x99" "a"));

    ASSERT_TRUE(WriteSettings());
    const QByteArray written = ReadBytes(IniPath());
    EXPECT_TRUE(written.contains("DBPath=C:\\Donn\xC3\xA9" "es\\a\xC3\xA9roports.dat\r\n"));
    EXPECT_TRUE(written.contains("Title0=M\xC3\xA9t\xC3\xA9o \xE2\x82\xAC l\xE2\x80\x99" "a\r\n"));

    const SettingsData first = Settings;
    Settings = SettingsData{};
    ReadSettings();
    EXPECT_EQ(Settings.DBPath, first.DBPath);
    EXPECT_EQ(Settings.LinkTitle[0], first.LinkTitle[0]);
}

TEST(DecodeIniText, Utf8WhenValidWindows1252Otherwise) {
    EXPECT_EQ(DecodeIniText("caf\xC3\xA9"), QString::fromUtf8("caf\xC3\xA9"));
    EXPECT_EQ(DecodeIniText("caf\xE9"), QString::fromUtf8("caf\xC3\xA9"));
    // Every byte of 80..9F that Windows-1252 assigns, and the five it does not.
    EXPECT_EQ(DecodeIniText("\x80\x8A\x9F\xA0\xFF"), QString::fromUtf8("\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xBF"));
    EXPECT_EQ(DecodeIniText("\x81\x8D\x8F\x90\x9D"), QString::fromUtf8("\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"));
}

// ---------------------------------------------------------------- exit message and position

class ExitFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SettingsDir = dir.path() + QStringLiteral("/");
        SetMessageBoxes(&messages);
        SetCursorWindows(&cursor);
        SetInstanceGuard(&lock);
        menu = std::make_unique<FrmMenu>();
    }
    void TearDown() override {
        menu->close();
        menu.reset();
        SetMessageBoxes(nullptr);
        SetCursorWindows(nullptr);
        SetInstanceGuard(nullptr);
        SettingsDir.clear();
    }
    QString IniPath() const { return SettingsDir + QStringLiteral("Tirvolo.ini"); }

    QTemporaryDir dir;
    RecordingMessageBoxes messages;
    FakeCursorWindows cursor;
    FreeInstance lock;
    std::unique_ptr<FrmMenu> menu;
};

TEST_F(ExitFaultTest, FailedWriteAtExitIsToldNamingTheFileAndTheReason) {
    ASSERT_TRUE(menu->Form_Load());
    menu->Tirvolo_Timer->stop();
    ASSERT_TRUE(QDir().mkpath(IniPath()));  // the name taken by a folder meanwhile
    menu->close();

    ASSERT_EQ(messages.shown.size(), 1u);
    const Message& m = messages.shown[0];
    EXPECT_EQ(m.text, "The settings could not be saved to " + IniPath() +
                          ": a folder has that name.\nThe changes made in this session are lost; nothing on the "
                          "disk was changed.");
    EXPECT_EQ(m.title, "Tirvolo");
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
}

TEST_F(ExitFaultTest, SuccessfulWriteAtExitSaysNothing) {
    ASSERT_TRUE(menu->Form_Load());
    menu->close();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo(IniPath()).isFile());
}

TEST_F(ExitFaultTest, PositionBeyondEveryScreenOpensAtTheDefaultPlace) {
    WriteBytes(IniPath(), "[Options]\r\nRemindPosition=1\r\n[WinPos]\r\nIniTop=32000\r\nIniLeft=32000\r\n");
    ASSERT_TRUE(menu->Form_Load());
    menu->Tirvolo_Timer->stop();
    menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    const QPoint place = QGuiApplication::primaryScreen()->availableGeometry().topLeft();
    EXPECT_EQ(menu->frameGeometry().topLeft(), place);
    EXPECT_EQ(menu->LastMenuLeft, place.x() * kTwipsPerPixel);
    EXPECT_EQ(menu->LastMenuTop, place.y() * kTwipsPerPixel);
}

TEST_F(ExitFaultTest, PositionOnTheScreenIsKept) {
    WriteBytes(IniPath(), "[Options]\r\nRemindPosition=1\r\n[WinPos]\r\nIniTop=1500\r\nIniLeft=3000\r\n");
    ASSERT_TRUE(menu->Form_Load());
    menu->Tirvolo_Timer->stop();
    menu->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
    EXPECT_EQ(menu->frameGeometry().topLeft(), QPoint(200, 100));
    EXPECT_EQ(menu->LastMenuLeft, 3000);
}

struct VisibleCase {
    const char* name;
    QRect frame;
    bool visible;
};

class PositionVisibleTest : public ::testing::TestWithParam<VisibleCase> {};

TEST_P(PositionVisibleTest, TitleStripMustLieOnAScreen) {
    // Two screens side by side, the right one lower and smaller.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 200, 1280, 800)};
    EXPECT_EQ(PositionVisible(GetParam().frame, screens), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PositionVisibleTest,
    ::testing::Values(VisibleCase{"OnTheFirst", QRect(100, 100, 280, 470), true},
                      VisibleCase{"OnTheSecond", QRect(2500, 300, 280, 470), true},
                      VisibleCase{"BeyondBoth", QRect(2133, 2133, 280, 470), false},
                      VisibleCase{"AboveTheSecond", QRect(2500, 0, 280, 180), false},
                      VisibleCase{"LeftOfTheFirst", QRect(-400, 100, 280, 470), false},
                      // 48 pixels of the title bar are enough to grab it.
                      VisibleCase{"EdgeOfTheTitleBarShows", QRect(-232, 100, 280, 470), true},
                      VisibleCase{"TooLittleShows", QRect(-233, 100, 280, 470), false},
                      VisibleCase{"OnlyTheBottomShows", QRect(100, -460, 280, 470), false}),
    [](const ::testing::TestParamInfo<VisibleCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tirvolo
