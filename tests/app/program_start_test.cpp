// The program's start from the command line: arguments it does not know are
// refused with the usage text, and without a display it says so in one line
// and ends with status 1 instead of aborting in the window system.
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct StartCase {
    const char* name;
    QStringList arguments;
    // Variables set (name=value) or removed (name alone) for this start.
    QStringList environment;
    int status;
    const char* firstLine;  // the start of the first line on standard error
    bool oneLine;           // standard error is that line alone
};

class ProgramStartTest : public ::testing::TestWithParam<StartCase> {};

TEST_P(ProgramStartTest, EndsAsExpected) {
    const StartCase& c = GetParam();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TIRVOLO_SETTINGS_DIR"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    for (const QString& item : c.environment) {
        const qsizetype eq = item.indexOf(u'=');
        if (eq < 0) env.remove(item);
        else env.insert(item.left(eq), item.mid(eq + 1));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TIRVOLO_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
    EXPECT_EQ(program.exitCode(), c.status);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_TRUE(err.startsWith(QString::fromUtf8(c.firstLine))) << err.toStdString();
    if (c.oneLine) EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
    else EXPECT_TRUE(err.contains(QStringLiteral("\nUsage: tirvolo "))) << err.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

const QStringList kNoDisplay = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                QStringLiteral("QT_QPA_PLATFORM")};

INSTANTIATE_TEST_SUITE_P(
    Start, ProgramStartTest,
    ::testing::Values(
        StartCase{"NoDisplay", {}, kNoDisplay, 1, "tirvolo: cannot open a window: no display", true},
        StartCase{"NoDisplayForX11", {QStringLiteral("-platform"), QStringLiteral("xcb")}, kNoDisplay, 1,
                  "tirvolo: cannot open a window: no display", true},
        // Nothing listens on the X server port of display 59 on this machine.
        StartCase{"DisplayNotThere", {},
                  {QStringLiteral("DISPLAY=127.0.0.1:59"), QStringLiteral("WAYLAND_DISPLAY"),
                   QStringLiteral("QT_QPA_PLATFORM=xcb")},
                  1, "tirvolo: cannot open a window: could not connect to display 127.0.0.1:59", true},
        StartCase{"UnknownOption", {QStringLiteral("--bogus")}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, 2,
                  "tirvolo: unknown option or argument: --bogus\n", false},
        StartCase{"UnknownOptionWithoutDisplay", {QStringLiteral("-bogus")}, kNoDisplay, 2,
                  "tirvolo: unknown option or argument: -bogus\n", false},
        StartCase{"EscapeInAnArgument", {QStringLiteral("\x1b[31mx")}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")},
                  2, "tirvolo: unknown option or argument: \\x1b[31mx\n", false},
        StartCase{"StrayArgument", {QStringLiteral("file.txt")}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")}, 2,
                  "tirvolo: unknown option or argument: file.txt\n", false},
        StartCase{"QtOptionWithoutItsValue", {QStringLiteral("-style")}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")},
                  2, "tirvolo: the option -style needs a value\n", false},
        StartCase{"UnknownPalette", {QStringLiteral("--palette=pink")}, {QStringLiteral("QT_QPA_PLATFORM=offscreen")},
                  2, "tirvolo: --palette takes dark or high-contrast: --palette=pink\n", false}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Qt's own options still reach Qt, in either spelling, and the program starts.
TEST(ProgramStart, QtOptionsStillReachQt) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TIRVOLO_SETTINGS_DIR"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TIRVOLO_PROGRAM),
                  {QStringLiteral("--platform"), QStringLiteral("offscreen"), QStringLiteral("-style"),
                   QStringLiteral("fusion"), QStringLiteral("--palette=dark"), QStringLiteral("--quit-after-show")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
