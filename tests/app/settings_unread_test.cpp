// A settings file that is there but cannot be read as settings (too large,
// no permission, not a regular file): the program starts with the defaults,
// says so once at start, and leaves the file as it was unless the user agrees.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/startup.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"
#include "support/file_bytes.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

constexpr uid_t kNobody = 65534;

// Answers Yes/No boxes with the given answer and keeps what was shown.
class AnsweringMessageBoxes : public MessageBoxService {
public:
    MessageAnswer yesNoAnswer = MessageAnswer::No;
    std::vector<Message> shown;
    MessageAnswer Show(const QString& text, const QString& title, MessageIcon icon,
                       MessageButtons buttons) override {
        shown.push_back({text, title, icon, buttons});
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok : yesNoAnswer;
    }
};

// A user's settings: a year and a link that are not the defaults.
const QByteArray kUserSettings =
    "[Options]\r\nDefMVYear=2008\r\n\r\n[DBLinks]\r\nTitle0=My club\r\nLink0=http://club.example/\r\n";

// The 1 MiB limit exactly, and one byte past it.
QByteArray PaddedTo(qsizetype size) { return kUserSettings + QByteArray(size - kUserSettings.size(), ';'); }

class UnreadSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SettingsDir = dir.path() + QStringLiteral("/");
        SettingsReadFile.clear();
        SetMessageBoxes(&messages);
        SetCursorWindows(&cursor);
        SetInstanceGuard(&lock);
        menu = std::make_unique<FrmMenu>();
    }
    void TearDown() override {
        if (menu) menu->close();
        menu.reset();
        SetMessageBoxes(nullptr);
        SetCursorWindows(nullptr);
        SetInstanceGuard(nullptr);
        if (::geteuid() == 0) ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        SettingsDir.clear();
        ReadSettings();  // forgets the unread file
    }
    QString IniPath() const { return SettingsDir + QStringLiteral("Tirvolo.ini"); }

    // Start and exit of the main window, as a run of the program.
    void StartAndEnd() {
        ASSERT_TRUE(menu->Form_Load());
        menu->Tirvolo_Timer->stop();
        menu->close();
        menu.reset();
    }

    QString Told(const QString& reason, const QString& last) const {
        return "The settings file " + IniPath() + " could not be read: " + reason +
               ".\nTirvolo starts with the default settings and leaves that file as it is.\n" + last;
    }

    QTemporaryDir dir;
    AnsweringMessageBoxes messages;
    FakeCursorWindows cursor;
    FreeInstance lock;
    std::unique_ptr<FrmMenu> menu;
};

const QString kQuestion = QStringLiteral("Replace it with the settings of this session when Tirvolo ends?");
const QString kNotSaved = QStringLiteral("The settings of this session will not be saved.");

TEST_F(UnreadSettingsTest, FileOfExactlyTheLimitIsReadWithoutAWord) {
    WriteBytes(IniPath(), PaddedTo(1024 * 1024));
    StartAndEnd();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Settings.DefMVYear, 2008);
    EXPECT_EQ(Settings.LinkTitle[0], "My club");
}

TEST_F(UnreadSettingsTest, OversizedFileIsKeptWhenTheUserSaysNo) {
    const QByteArray text = PaddedTo(1024 * 1024 + 1);
    WriteBytes(IniPath(), text);
    messages.yesNoAnswer = MessageAnswer::No;
    ASSERT_TRUE(menu->Form_Load());
    // A new user's defaults: this year, within the newest model's 2025..2029.
    EXPECT_EQ(Settings.DefMVYear, std::clamp(QDate::currentDate().year(), 2025, 2029)) << "the defaults";
    Settings.DefMVYear = 2007;  // changed in the options window
    menu->Tirvolo_Timer->stop();
    menu->close();
    menu.reset();

    ASSERT_EQ(messages.shown.size(), 1u) << "said once, at start, and not again at exit";
    EXPECT_EQ(messages.shown[0].text, Told("it is larger than 1048576 bytes", kQuestion));
    EXPECT_EQ(messages.shown[0].title, "Tirvolo");
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(ReadBytes(IniPath()), text) << "the file is still there, unchanged";
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
}

TEST_F(UnreadSettingsTest, OversizedFileIsReplacedWhenTheUserAgrees) {
    WriteBytes(IniPath(), PaddedTo(2 * 1024 * 1024));
    messages.yesNoAnswer = MessageAnswer::Yes;
    ASSERT_TRUE(menu->Form_Load());
    Settings.DefMVYear = 2007;
    menu->Tirvolo_Timer->stop();
    menu->close();
    menu.reset();

    ASSERT_EQ(messages.shown.size(), 1u);
    const QByteArray written = ReadBytes(IniPath());
    EXPECT_LT(written.size(), 4096);
    EXPECT_TRUE(written.contains("\r\nDefMVYear=2007\r\n")) << written.toStdString();
}

// Files that are no regular file: nothing can be written there anyway, so
// there is no question, only the word at start.
struct OddSettingsCase {
    const char* name;
    std::function<void(const QString& path)> make;
    const char* reason;
};

class OddSettingsFileTest : public UnreadSettingsTest, public ::testing::WithParamInterface<OddSettingsCase> {};

TEST_P(OddSettingsFileTest, IsToldOnceAndLeftAsItWas) {
    GetParam().make(IniPath());
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(IniPath()).constData(), &before), 0);
    StartAndEnd();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Told(QString::fromUtf8(GetParam().reason), kNotSaved))
        << messages.shown[0].text.toStdString();
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(IniPath()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OddSettingsFileTest,
    ::testing::Values(
        OddSettingsCase{"Folder", [](const QString& p) { ASSERT_TRUE(QDir().mkpath(p)); },
                        "it is a folder, not a regular file"},
        OddSettingsCase{"Fifo",
                        [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); },
                        "it is a FIFO, not a regular file"},
        OddSettingsCase{"LinkToADevice",
                        [](const QString& p) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), p)); },
                        "it is a device, not a regular file"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnreadSettingsTest, MissingFileIsCreatedWithoutAWord) {
    StartAndEnd();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(QFileInfo(IniPath()).isFile());
}

TEST_F(UnreadSettingsTest, FileReadFromBesideTheProgramIsToldWhereTheSettingsGo) {
    QTemporaryDir program;
    const QString beside = program.filePath(QStringLiteral("Tirvolo.ini"));
    WriteBytes(beside, PaddedTo(1024 * 1024 + 1));
    SettingsReadFile = beside;
    StartAndEnd();
    SettingsReadFile.clear();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "The settings file " + beside +
                  " could not be read: it is larger than 1048576 bytes.\nTirvolo starts with the default settings "
                  "and leaves that file as it is.\nThe settings of this session are saved to " +
                  IniPath() + ".");
    EXPECT_EQ(ReadBytes(beside).size(), 1024 * 1024 + 1);
    EXPECT_TRUE(QFileInfo(IniPath()).isFile());
}

// A file this user may not read: with real permissions as an ordinary user,
// and as the "nobody" user in a child when the tests run as root (root reads
// every file).
TEST_F(UnreadSettingsTest, UnreadableFileIsKeptAsAnOrdinaryUser) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; see the test below";
    WriteBytes(IniPath(), kUserSettings);
    ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0200), 0);
    StartAndEnd();
    ASSERT_EQ(::chmod(QFile::encodeName(IniPath()).constData(), 0600), 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, Told("Permission denied", kQuestion));
    EXPECT_EQ(ReadBytes(IniPath()), kUserSettings);
}

TEST_F(UnreadSettingsTest, UnreadableFileIsKeptForAnotherUserThanRoot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to become another user";
    WriteBytes(IniPath(), kUserSettings);
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray file = QFile::encodeName(IniPath());
    ASSERT_EQ(::chown(folder.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(file.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(file.constData(), 0200), 0);

    // The child runs what the start and the exit run about the file; bit 0:
    // told at start, bit 1: the reason, bit 2: nothing written at exit.
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(100);
        ReadSettings();
        TellUnreadSettings();
        const bool saved = SaveSettingsAtExit();
        int result = 0;
        if (messages.shown.size() == 1) result |= 1;
        if (!messages.shown.empty() && messages.shown[0].text == Told("Permission denied", kQuestion)) result |= 2;
        if (!saved && messages.shown.size() == 1) result |= 4;
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 7);
    ASSERT_EQ(::chown(folder.constData(), 0, 0), 0);
    EXPECT_EQ(ReadBytes(IniPath()), kUserSettings);
    struct stat st {};
    ASSERT_EQ(::stat(file.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0200u);
}

}  // namespace
}  // namespace tirvolo

namespace tirvolo {
namespace {

// "ulimit -f": a settings file that would pass the file-size limit is not
// written, the exit says why, and the previous file stays.
TEST_F(UnreadSettingsTest, FileSizeLimitAtExitIsToldAndThePreviousFileStays) {
    WriteBytes(IniPath(), kUserSettings);
    ReadSettings();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{200, 200};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(100);
        IgnoreFileSizeSignal();
        const bool saved = SaveSettingsAtExit();
        int result = saved ? 0 : 1;
        if (messages.shown.size() == 1 && messages.shown[0].text.contains(QStringLiteral(": File too large.")))
            result |= 2;
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadBytes(IniPath()), kUserSettings);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1)
        << "no temporary file left";
}

}  // namespace
}  // namespace tirvolo
