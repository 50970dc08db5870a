// tirvolo-cli weather against a local server whose report carries control
// characters and terminal escape sequences: the text output shows them as
// visible escapes, the JSON output keeps its own escapes.
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sstream>

#include "cli/cli.h"
#include "net/weather.h"
#include "net/webaccess.h"
#include "support/http_test_server.h"
#include "support/net_fakes.h"

namespace tirvolo {
namespace {

using namespace tirvolo::testing;

const QByteArray kMetarPath = "/data/observations/metar/stations/LFPG.TXT";

std::string Year() { return std::to_string(QDateTime::currentDateTimeUtc().date().year()); }

// A report with NUL, SOH, STX, a colour change, a window title change, a
// carriage return, DEL and a C1 escape (the byte 0x9B, which the weather
// server's Latin-1 text makes U+009B).
QByteArray HostileReport() {
    static const char kBody[] = "LFPG 181030Z \x00\x01\x02\x1b[31m36008KT\x1b]0;owned\x07 CAVOK\r\x7f \x9b" "2J Q1030\n";
    return QByteArray::fromStdString(Year()) + "/12/18 10:30\n" + QByteArray(kBody, sizeof kBody - 1);
}

const std::string kShownReport =
    "METAR: LFPG 181030Z \\x00\\x01\\x02\\x1b[31m36008KT\\x1b]0;owned\\x07 CAVOK\\x0d\\x7f \\u009b2J Q1030\n";

// No byte of the text moves a terminal: nothing below a space but tab and
// line feed, no DEL, no C1 control in UTF-8.
bool NoControlCharacters(const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\t' && b != '\n') || b == 0x7f) return false;
        if (b == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0) return false;
    }
    return true;
}

class WeatherEscapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        ASSERT_EQ(HostileReport().count('\x1b'), 2);
        server.Serve(kMetarPath, HostileReport());
        qputenv(kWeatherUrlVariable, server.Url("/data").toLatin1());
        saved = WebAccessLimits();
        WebAccessLimits().timeoutMs = 2000;
        WebAccessLimits().systemProxyFallback = false;
    }
    void TearDown() override {
        WebAccessLimits() = saved;
        qunsetenv(kWeatherUrlVariable);
    }

    FakeOnline online{true};
    HttpTestServer server;
    WebLimits saved;
};

TEST_F(WeatherEscapeTest, TextOutputShowsTheEscapesVisibly) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"weather", "LFPG"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("Recorded: " + Year() + "/12/18 10:30\n" + kShownReport, 0), 0u) << out.str();
    EXPECT_TRUE(NoControlCharacters(out.str())) << out.str();
}

TEST_F(WeatherEscapeTest, DecodedLinesShowTheEscapesVisibly) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"weather", "LFPG", "--decode"}, out, err), 0) << err.str();
    EXPECT_TRUE(NoControlCharacters(out.str())) << out.str();
}

TEST_F(WeatherEscapeTest, JsonKeepsItsOwnEscapes) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"weather", "LFPG", "--json"}, out, err), 0) << err.str();
    EXPECT_EQ(out.str().rfind("{\"recorded\":\"" + Year() +
                             "/12/18 10:30\",\"report\":\"LFPG 181030Z \\u0000\\u0001\\u0002\\u001b[31m36008KT"
                             "\\u001b]0;owned\\u0007 CAVOK\\r\x7f \xc2\x9b" "2J Q1030\","),
              0u) << out.str()
        << "the JSON of today: C0 controls escaped, DEL and C1 controls as UTF-8";
}

// The program itself, as a user runs it in a terminal.
TEST_F(WeatherEscapeTest, ProgramPrintsTheEscapesVisibly) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../src/tirvolo-cli");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "no tirvolo-cli beside the tests";
    QProcess cli;
    RunServed(cli, program, {"weather", "LFPG"}, kWeatherUrlVariable, server.Url("/data"));
    ASSERT_EQ(cli.state(), QProcess::NotRunning);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const std::string shown = cli.readAllStandardOutput().toStdString();
    EXPECT_EQ(shown.rfind("Recorded: " + Year() + "/12/18 10:30\n" + kShownReport, 0), 0u) << shown;
    EXPECT_TRUE(NoControlCharacters(shown)) << shown;
}

}  // namespace
}  // namespace tirvolo
