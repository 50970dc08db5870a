// The exit's write of the settings file: a file that already holds what the
// exit would write stays as it is (same file, same bytes); any difference,
// down to the line ends, gives the file the exit's layout again.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "app/globals.h"
#include "app/platform.h"
#include "app/settings.h"
#include "app/startup.h"
#include "support/shell_fakes.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

class SettingsExitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ResetProgramState();
        SettingsDir = dir.path() + QStringLiteral("/");
        SettingsReadFile.clear();
        SetMessageBoxes(&messages);
    }
    void TearDown() override {
        SetMessageBoxes(nullptr);
        SettingsDir.clear();
        ReadSettings();
    }
    QString IniPath() const { return SettingsDir + QStringLiteral("Tirvolo.ini"); }
    QByteArray Bytes() const {
        QFile f(IniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void Write(const QByteArray& bytes) {
        QFile f(IniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // The file's identity: a replacement is a new file renamed over the old one.
    ino_t Inode() const {
        struct stat st {};
        return ::stat(QFile::encodeName(IniPath()).constData(), &st) == 0 ? st.st_ino : 0;
    }

    QTemporaryDir dir;
    RecordingMessageBoxes messages;
};

TEST_F(SettingsExitTest, UnchangedSettingsLeaveTheFileAsItIs) {
    // First run: no file, the defaults; the exit creates it.
    ReadSettings();
    ASSERT_TRUE(SaveSettingsAtExit());
    const QByteArray first = Bytes();
    ASSERT_TRUE(first.startsWith("[Options]\r\nSynchronize=1\r\n")) << first.left(40).toStdString();
    const ino_t inode = Inode();
    ASSERT_NE(inode, 0u);

    // Next run without a change.
    ReadSettings();
    EXPECT_TRUE(SaveSettingsAtExit());
    EXPECT_EQ(Inode(), inode) << "the file was replaced though nothing changed";
    EXPECT_EQ(Bytes(), first);
    EXPECT_TRUE(messages.shown.empty());
}

struct ExitCase {
    const char* name;
    // What is done to the file, or to the settings after reading, before the exit.
    QByteArray (*editFile)(const QByteArray& written);
    void (*editSettings)();
};

const ExitCase kExitCases[] = {
    {"a setting changed in the session", nullptr, [] { Settings.DefMVYear = 2007; }},
    {"line feeds only", [](const QByteArray& w) { return QByteArray(w).replace("\r\n", "\n"); }, nullptr},
    {"an extra section at the end",
     [](const QByteArray& w) { return w + "\r\n[Extra]\r\nKey=1\r\n"; }, nullptr},
    {"the last line end missing", [](const QByteArray& w) { return w.chopped(2); }, nullptr},
};

class SettingsExitRewriteTest : public SettingsExitTest, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(SettingsExitRewriteTest, AnyDifferenceIsWrittenInTheExitsLayout) {
    ReadSettings();
    ASSERT_TRUE(SaveSettingsAtExit());
    const QByteArray written = Bytes();
    if (GetParam().editFile) Write(GetParam().editFile(written));
    ReadSettings();
    if (GetParam().editSettings) GetParam().editSettings();
    const ino_t before = Inode();

    EXPECT_TRUE(SaveSettingsAtExit());
    EXPECT_NE(Inode(), before) << "not rewritten";
    if (GetParam().editSettings) {
        EXPECT_TRUE(Bytes().contains("\r\nDefMVYear=2007\r\n"));
        EXPECT_EQ(Bytes().size(), written.size());
    } else {
        EXPECT_EQ(Bytes(), written);
    }
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Differences, SettingsExitRewriteTest, ::testing::ValuesIn(kExitCases),
                         [](const ::testing::TestParamInfo<ExitCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
}  // namespace tirvolo
