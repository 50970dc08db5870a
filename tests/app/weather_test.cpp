// Airport weather: report addresses, reading the fetched file, the window on
// real widgets and tirvolo-cli weather, against a real HTTP server on
// 127.0.0.1.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QPlainTextEdit>
#include <QTimer>
#include <sstream>

#include "calculators/weather_window.h"
#include "cli/cli.h"
#include "net/weather.h"
#include "net/webaccess.h"
#include "support/scoped_env.h"
#include "support/fixed_clock.h"
#include "support/http_test_server.h"
#include "support/net_fakes.h"
#include "support/tls_certificate.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

const QString kNoData = QStringLiteral("Unable to get weather data\r\n(unknown location or no available weather data)");

int ThisYear() { return QDateTime::currentDateTimeUtc().date().year(); }

// ---- Addresses ----------------------------------------------------------------

TEST(WeatherUrl, DefaultServerIsTodaysNoaaLayout) {
    ScopedEnv env(kWeatherUrlVariable, QByteArray());
    EXPECT_EQ(WeatherBaseUrl(), "https://tgftp.nws.noaa.gov/data");
    EXPECT_EQ(WeatherReportUrl("LFPG", false),
              "https://tgftp.nws.noaa.gov/data/observations/metar/stations/LFPG.TXT");
    EXPECT_EQ(WeatherReportUrl("LFPG", true),
              "https://tgftp.nws.noaa.gov/data/forecasts/taf/stations/LFPG.TXT");
}

TEST(WeatherUrl, EnvironmentReplacesTheBase) {
    ScopedEnv env(kWeatherUrlVariable, "http://127.0.0.1:8080/wx/");
    EXPECT_EQ(WeatherReportUrl("egll", false), "http://127.0.0.1:8080/wx/observations/metar/stations/EGLL.TXT");
    ScopedEnv empty(kWeatherUrlVariable, "");
    EXPECT_EQ(WeatherBaseUrl(), "https://tgftp.nws.noaa.gov/data");
}

TEST(WeatherLocation, FourLettersOnly) {
    for (const char* ok : {"LFPG", "lfpg", "KjFk"}) EXPECT_TRUE(WeatherLocationAccepted(ok)) << ok;
    for (const char* bad : {"", "LFP", "LFPGX", "LF1G", "LF G", "LF/G", "LFP.", "ÉGLL"})
        EXPECT_FALSE(WeatherLocationAccepted(QString::fromUtf8(bad))) << bad;
}

// ---- Reading the fetched file -------------------------------------------------

struct FileCase {
    const char* name;
    std::int16_t fetchStatus;
    const char* text;
    int year;
    std::int16_t status;
    const char* recorded;
    const char* report;
};

class WeatherFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(WeatherFile, Read) {
    const FileCase& c = GetParam();
    const WeatherReport r = ReadWeatherFile(c.fetchStatus, QString::fromLatin1(c.text), c.year);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.recorded, QString::fromLatin1(c.recorded));
    EXPECT_EQ(r.report, QString::fromLatin1(c.report));
    EXPECT_EQ(r.error, WeatherErrorText(c.status));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeatherFile,
    ::testing::Values(
        FileCase{"Metar", 0, "2009/03/14 10:30\nLFPG 141030Z 24012KT 9999 FEW030 12/04 Q1018 NOSIG\n", 2009,
                 0, "2009/03/14 10:30", "LFPG 141030Z 24012KT 9999 FEW030 12/04 Q1018 NOSIG"},
        // Continuation lines are joined by one space, their indentation removed.
        FileCase{"MultiLineTaf", 0,
                 "2009/03/14 11:00\nTAF LFPG 141100Z 1412/1518 24012KT 9999 BKN020\n"
                 "      TEMPO 1412/1416 4000 SHRA\n      BECMG 1500/1502 VRB03KT\n",
                 2009, 0, "2009/03/14 11:00",
                 "TAF LFPG 141100Z 1412/1518 24012KT 9999 BKN020 TEMPO 1412/1416 4000 SHRA BECMG 1500/1502 VRB03KT"},
        FileCase{"CrLfLines", 0, "2009/03/14 11:00\r\nTAF LFPG 141100Z\r\n  TEMPO 1412/1416\r\n", 2009, 0,
                 "2009/03/14 11:00", "TAF LFPG 141100Z TEMPO 1412/1416"},
        FileCase{"NoFinalLineFeed", 0, "2009/03/14 10:30\nLFPG 141030Z", 2009, 0, "2009/03/14 10:30",
                 "LFPG 141030Z"},
        // Just after New Year the latest report still carries last year's date.
        FileCase{"NewYear", 0, "2009/12/31 23:30\nLFPG 312330Z 24012KT CAVOK\n", 2010, 0,
                 "2009/12/31 23:30", "LFPG 312330Z 24012KT CAVOK"},
        FileCase{"TwoYearsOld", 0, "2008/12/31 23:30\nLFPG 312330Z\n", 2010, 5, "", ""},
        FileCase{"ErrorPage", 0, "<html><body>404 Not Found</body></html>\n", 2009, 5, "", ""},
        FileCase{"EmptyBody", 0, "", 2009, 5, "", ""},
        FileCase{"DateOnly", 0, "2009/03/14 10:30\n\n", 2009, 5, "", ""},
        FileCase{"Offline", 1, "", 2009, 1, "", ""},
        FileCase{"NoHandle", 2, "", 2009, 2, "", ""},
        FileCase{"NotOpened", 3, "", 2009, 3, "", ""},
        FileCase{"ReadErrorWithPartialReport", 4, "2009/03/14 10:30\nLFPG 14", 2009, 4, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherErrors, TextsByStatus) {
    EXPECT_EQ(WeatherErrorText(0), "");
    EXPECT_EQ(WeatherErrorText(1), "No Internet connection");
    EXPECT_EQ(WeatherErrorText(2), "Unable to open an Internet connection");
    EXPECT_EQ(WeatherErrorText(3), "Invalid URL");
    EXPECT_EQ(WeatherErrorText(4), "Read data error");
    EXPECT_EQ(WeatherErrorText(5), kNoData);
}

// ---- Against the local server -------------------------------------------------

QByteArray Stamp(int year) { return QByteArray::number(year) + "/12/18 12:00\n"; }

const QByteArray kMetar = "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG\n";
const QByteArray kTaf = "TAF LFPG 181100Z 1812/1918 36008KT CAVOK\n      TEMPO 1812/1815 BKN020\n";
const QString kTafShown = QStringLiteral("TAF LFPG 181100Z 1812/1918 36008KT CAVOK TEMPO 1812/1815 BKN020");
const QByteArray kMetarPath = "/data/observations/metar/stations/LFPG.TXT";
const QByteArray kTafPath = "/data/forecasts/taf/stations/LFPG.TXT";

class WeatherServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        server.Serve(kMetarPath, Stamp(ThisYear()) + kMetar);
        server.Serve(kTafPath, Stamp(ThisYear()) + kTaf);
        saved = WebAccessLimits();
        WebAccessLimits().timeoutMs = 400;
        WebAccessLimits().systemProxyFallback = false;
    }
    void TearDown() override { WebAccessLimits() = saved; }

    FakeOnline online{true};
    // 40 minutes after the served reports were made.
    FixedClock clock{ThisYear(), 12, 18, 12, 40};
    HttpTestServer server;
    ScopedEnv env{kWeatherUrlVariable, server.Url("/data").toLatin1()};
    WebLimits saved;
};

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

class WeatherCliTest : public WeatherServerTest {};

TEST_F(WeatherCliTest, PrintsTheServedMetar) {
    const CliRun r = RunLine({"weather", "LFPG"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Recorded: " + std::to_string(ThisYear()) +
                         "/12/18 12:00\nMETAR: LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG\n"
                         "Age: observed 40 min ago\n");
    EXPECT_EQ(server.RequestsFor(kMetarPath), 1);
}

TEST_F(WeatherCliTest, TafAsJson) {
    const CliRun r = RunLine({"weather", "lfpg", "--taf", "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "{\"recorded\":\"" + std::to_string(ThisYear()) + "/12/18 12:00\",\"report\":\"" +
                         kTafShown.toStdString() +
                         "\",\"age\":\"issued 1 h 40 min ago, valid until the 19th at 18:00 UTC\","
                         "\"age_minutes\":100,\"current\":true,\"warning\":null}\n");
    EXPECT_EQ(server.RequestsFor(kTafPath), 1);
}

// A year-old report and a TAF whose validity has ended: a warning, and no
// flight category anywhere, neither in the fields nor in the lines.
TEST_F(WeatherCliTest, ReportsThatAreNotCurrentHaveNoFlightCategory) {
    server.Serve(kMetarPath, Stamp(ThisYear() - 1) + "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 BECMG 5000 BR\n");
    server.Serve(kTafPath, Stamp(ThisYear()) + "TAF LFPG 171100Z 1712/1812 36008KT CAVOK FM180300 27010KT 0800 FG\n");
    for (const bool taf : {false, true}) {
        std::vector<std::string> args = {"weather", "LFPG", "--decode", "--json"};
        if (taf) args.push_back("--taf");
        const CliRun r = RunLine(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\"current\":false"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("\"warning\":null"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("Flight category"), std::string::npos) << r.out;
        for (const char* category : {"\"VFR\"", "\"MVFR\"", "\"IFR\"", "\"LIFR\""})
            EXPECT_EQ(r.out.find(category), std::string::npos) << category << " in " << r.out;
        std::vector<std::string> text = {"weather", "LFPG", "--decode"};
        if (taf) text.push_back("--taf");
        const CliRun t = RunLine(text);
        EXPECT_EQ(t.status, 0) << t.err;
        EXPECT_NE(t.out.find("Warning: "), std::string::npos) << t.out;
        EXPECT_EQ(t.out.find("Flight category"), std::string::npos) << t.out;
    }
}

TEST_F(WeatherCliTest, UnknownLocationExitsOne) {
    const CliRun r = RunLine({"weather", "ZZZZ"});
    EXPECT_EQ(r.status, 1);
    // The window's text on standard error, nothing on standard output.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "tirvolo-cli: Unable to get weather data\n(unknown location or no available weather data; the server "
              "answered 404 Test)\n");
    const CliRun j = RunLine({"weather", "ZZZZ", "--json"});
    EXPECT_EQ(j.status, 1);
    // One line in JSON, without line-break escapes.
    EXPECT_EQ(j.out,
              "{\"error\":\"Unable to get weather data (unknown location or no available weather data; the server "
              "answered 404 Test)\"}\n");
}

TEST_F(WeatherCliTest, OfflineExitsOneWithoutARequest) {
    online.online = false;
    const CliRun r = RunLine({"weather", "LFPG"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tirvolo-cli: No Internet connection\n");
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WeatherCliTest, SilentServerExitsOne) {
    server.Serve(kMetarPath, {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    const CliRun r = RunLine({"weather", "LFPG"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tirvolo-cli: The server timed out: no answer within 0.4 s\n");
}

TEST_F(WeatherCliTest, BadLocationIsAUsageError) {
    for (std::vector<std::string> args : {std::vector<std::string>{"weather", "LF1G"},
                                          {"weather", "LFP"}, {"weather", "LFPGX"}, {"weather"},
                                          {"weather", "LFPG", "EGLL"}}) {
        const CliRun r = RunLine(args);
        EXPECT_EQ(r.status, 2) << args.size();
        EXPECT_FALSE(r.err.empty());
    }
    EXPECT_TRUE(server.Requests().empty());
}

// The program itself, with the system's online test: pointed at the local
// server by TIRVOLO_WEATHER_URL, it prints the served report.
TEST_F(WeatherCliTest, ProgramPrintsTheReportOfTheServerItIsPointedAt) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../src/tirvolo-cli");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "no tirvolo-cli beside the tests";
    // The program reads the computer's own clock: a report of 20 minutes ago.
    const QDateTime made = QDateTime::currentDateTimeUtc().addSecs(-20 * 60);
    const QByteArray stamp = made.toString("yyyy/MM/dd HH:mm").toLatin1();
    const QByteArray metar = "LFPG " + made.toString("ddHHmm").toLatin1() + "Z 36008KT CAVOK 05/M01 Q1030 NOSIG";
    server.Serve(kMetarPath, stamp + "\n" + metar + "\n");
    QProcess cli;
    RunServed(cli, program, {"weather", "LFPG"}, kWeatherUrlVariable, server.Url("/data"));
    ASSERT_EQ(cli.state(), QProcess::NotRunning);
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const std::string shown = cli.readAllStandardOutput().toStdString();
    const std::string head = "Recorded: " + stamp.toStdString() + "\nMETAR: " + metar.toStdString() + "\n";
    EXPECT_EQ(shown.substr(0, head.size()), head);
    // 20 minutes, or 21 when the minute turned during the run.
    EXPECT_TRUE(shown.substr(head.size()) == "Age: observed 20 min ago\n" ||
                shown.substr(head.size()) == "Age: observed 21 min ago\n")
        << shown;
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests().front().headers.value("user-agent"), "tirvolo-cli");
}

// Each local failure on the command line, named for what it is, in text and
// in JSON (one line, no line-break escapes).
TEST_F(WeatherCliTest, EachNetworkFailureIsNamed) {
    const SelfSignedCertificate tls = SelfSignedCertificate::Make();
    ASSERT_TRUE(tls.Valid()) << "openssl must be installed";
    HttpTestServer https(tls.certificate, tls.key);
    quint16 closed = 0;
    {
        HttpTestServer gone;
        closed = gone.Port();
    }
    const QByteArray big = Stamp(ThisYear()) + QByteArray(2 << 20, 'M');
    const struct {
        const char* what;
        QString base;
        HttpTestServer::Answer answer;
        std::string text;
    } cases[] = {
        {"refused port", QStringLiteral("http://127.0.0.1:%1/data").arg(closed), {},
         "The server cannot be reached: connection refused (127.0.0.1 port " + std::to_string(closed) + ")"},
        {"silent server", server.Url("/data"), {200, "", HttpTestServer::Mode::NeverAnswer, {}},
         "The server timed out: no answer within 0.4 s"},
        {"self-signed certificate", https.Url("/data"), {},
         "The server's certificate is not trusted: The certificate is self-signed, and untrusted"},
        {"404", server.Url("/data"), {404, "<html>Not Found</html>", HttpTestServer::Mode::Normal, {}},
         "Unable to get weather data\n(unknown location or no available weather data; the server answered 404 "
         "Test)"},
        {"503", server.Url("/data"), {503, "busy", HttpTestServer::Mode::Normal, {}},
         "Unable to get weather data\n(the server answered 503 Test)"},
        {"oversize", server.Url("/data"), {200, big, HttpTestServer::Mode::Normal, {}},
         "The file is too large: more than 1 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.Serve(kMetarPath, c.answer);
        ScopedEnv base(kWeatherUrlVariable, c.base.toLatin1());
        const CliRun r = RunLine({"weather", "LFPG"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "tirvolo-cli: " + c.text + "\n");
        const CliRun j = RunLine({"weather", "LFPG", "--json"});
        std::string oneLine = c.text;
        for (size_t at; (at = oneLine.find('\n')) != std::string::npos;) oneLine[at] = ' ';
        EXPECT_EQ(j.out, "{\"error\":\"" + oneLine + "\"}\n");
    }
}

// The program itself, pointed at a server that cannot be reached, says so.
TEST_F(WeatherCliTest, ProgramSaysTheServerCannotBeReached) {
    const QString program = QDir(QCoreApplication::applicationDirPath()).filePath("../src/tirvolo-cli");
    if (!QFileInfo(program).isExecutable()) GTEST_SKIP() << "no tirvolo-cli beside the tests";
    quint16 closed = 0;
    {
        HttpTestServer gone;
        closed = gone.Port();
    }
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kWeatherUrlVariable, QStringLiteral("http://127.0.0.1:%1/data").arg(closed));
    env.remove("http_proxy");
    env.remove("https_proxy");
    cli.setProcessEnvironment(env);
    cli.start(program, {"weather", "LFPG"});
    ASSERT_TRUE(cli.waitForFinished(60000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_EQ(cli.readAllStandardError().toStdString(),
              "tirvolo-cli: The server cannot be reached: connection refused (127.0.0.1 port " + std::to_string(closed) +
                  ")\n");
}

// ---- The window ---------------------------------------------------------------

class WeatherWindowTest : public WeatherServerTest {
protected:
    void SetUp() override {
        WeatherServerTest::SetUp();
        ResetProgramState();
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    bool GetEnabled() { return Child<QPushButton>(w, "CmdGetWeather")->isEnabled(); }
    QPlainTextEdit* Report() { return Child<QPlainTextEdit>(w, "TextWeather"); }
    QString ReportText() { return Report()->toPlainText(); }
    QColor ReportColor() { return Report()->palette().color(QPalette::Text); }

    FakeHost host;
    WeatherWindow form;
    QWidget* w = nullptr;
};

const QColor kGreen(0, 128, 0);
const QColor kDarkRed(192, 0, 0);

TEST_F(WeatherWindowTest, StartsEmptyWithMetarAndGetDataDisabled) {
    EXPECT_EQ(w->windowTitle(), "Airport weather");
    EXPECT_EQ(Child<QGroupBox>(w, "Frame1")->title(), "Airport weather");
    EXPECT_EQ(Text(w, "Label2"), "ICAO location");
    EXPECT_TRUE(Child<QRadioButton>(w, "OptW0")->isChecked());
    EXPECT_EQ(Child<QRadioButton>(w, "OptW1")->text(), "TAF");
    EXPECT_EQ(Child<QPushButton>(w, "CmdGetWeather")->text(), "Get Data");
    EXPECT_FALSE(GetEnabled());
    EXPECT_EQ(Text(w, "LblR"), "");
    EXPECT_EQ(ReportText(), "");
    EXPECT_EQ(Text(w, "lblhelp"), "Current airport METAR and TAF reports from NOAA Internet weather source");
    EXPECT_EQ(Child<QPushButton>(w, "cmdClose")->text(), "Exit");
}

TEST_F(WeatherWindowTest, GetDataEnabledAtExactlyFourLetters) {
    auto* box = Child<QLineEdit>(w, "inboxICAO");
    box->setFocus();
    const QString letters = QStringLiteral("LFPG");
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(GetEnabled()) << i;
        QTest::keyClick(box, letters.at(i).toLatin1());
    }
    EXPECT_TRUE(GetEnabled());
    QTest::keyClick(box, 'X');  // a fifth letter is refused
    EXPECT_EQ(box->text(), "LFPG");
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(GetEnabled());
}

TEST_F(WeatherWindowTest, SmallLettersBecomeCapitalsAndDigitsAreRefused) {
    Type(w, "inboxICAO", "lfpg");
    EXPECT_EQ(Text(w, "inboxICAO"), "LFPG");
    Type(w, "inboxICAO", "L1F2-.");
    EXPECT_EQ(Text(w, "inboxICAO"), "LF");
    EXPECT_FALSE(GetEnabled());
}

TEST_F(WeatherWindowTest, FetchesAndShowsTheMetar) {
    Type(w, "inboxICAO", "lfpg");
    Click(w, "CmdGetWeather");
    EXPECT_EQ(Text(w, "LblR"), QStringLiteral("Recorded: %1/12/18 12:00").arg(ThisYear()));
    EXPECT_EQ(ReportText(), "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG");
    EXPECT_EQ(ReportColor(), kGreen);
    EXPECT_TRUE(form.ResultsShown);
    EXPECT_EQ(server.RequestsFor(kMetarPath), 1);
    EXPECT_TRUE(GetEnabled());
}

TEST_F(WeatherWindowTest, EnterMovesOnAndNeverFetches) {
    Type(w, "inboxICAO", "LFPG");
    QTest::keyClick(Child<QLineEdit>(w, "inboxICAO"), Qt::Key_Return);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WeatherWindowTest, SwitchToTafAfterASuccessFetchesAtOnce) {
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    ASSERT_TRUE(form.ResultsShown);
    Click(w, "OptW1");
    EXPECT_EQ(server.RequestsFor(kTafPath), 1);
    EXPECT_EQ(ReportText(), kTafShown);  // the multi-line TAF as one run of text
    Click(w, "OptW0");
    EXPECT_EQ(server.RequestsFor(kMetarPath), 2);
    EXPECT_EQ(ReportText(), "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG");
}

TEST_F(WeatherWindowTest, SwitchBeforeAnySuccessDoesNothing) {
    Type(w, "inboxICAO", "LFPG");
    Click(w, "OptW1");
    EXPECT_TRUE(server.Requests().empty());
    // Nor after a failure.
    Type(w, "inboxICAO", "ZZZZ");
    Click(w, "CmdGetWeather");
    ASSERT_FALSE(form.ResultsShown);
    Click(w, "OptW0");
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(WeatherWindowTest, EditingTheLocationClearsTheReport) {
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    QTest::keyClick(Child<QLineEdit>(w, "inboxICAO"), Qt::Key_Backspace);
    EXPECT_EQ(Text(w, "LblR"), "");
    EXPECT_EQ(ReportText(), "");
    EXPECT_FALSE(form.ResultsShown);
    Click(w, "OptW1");
    EXPECT_EQ(server.RequestsFor(kTafPath), 0);
}

TEST_F(WeatherWindowTest, ReportFromLastYearIsShownJustAfterNewYear) {
    server.Serve(kMetarPath, "" + Stamp(ThisYear() - 1) + kMetar);
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    EXPECT_EQ(Text(w, "LblR"), QStringLiteral("Recorded: %1/12/18 12:00").arg(ThisYear() - 1));
    EXPECT_EQ(ReportText(), "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG");
    EXPECT_EQ(ReportColor(), kGreen);
}

TEST_F(WeatherWindowTest, UnknownLocationShowsTheTwoLineErrorAndKeepsTheTime) {
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    const QString recorded = Text(w, "LblR");
    server.Serve(kTafPath, "<html>Not Found</html>", 404);
    Click(w, "OptW1");
    EXPECT_EQ(ReportText().toStdString(),
              "Unable to get weather data\n(unknown location or no available weather data; the server answered 404 "
              "Test)");
    EXPECT_EQ(ReportColor(), kDarkRed);
    EXPECT_EQ(Text(w, "LblR"), recorded);
    EXPECT_FALSE(form.ResultsShown);
}

TEST_F(WeatherWindowTest, OfflineShowsNoInternetConnection) {
    online.online = false;
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    EXPECT_EQ(ReportText(), "No Internet connection");
    EXPECT_EQ(ReportColor(), kDarkRed);
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(WeatherWindowTest, SilentServerTimesOutAndTheWindowIsUsableAgain) {
    server.Serve(kMetarPath, {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    Type(w, "inboxICAO", "LFPG");
    QString during;
    QColor duringColor;
    bool getEnabledDuring = true, boxEnabledDuring = true, tafEnabledDuring = true;
    QTimer::singleShot(50, [&] {
        during = ReportText();
        duringColor = ReportColor();
        getEnabledDuring = GetEnabled();
        boxEnabledDuring = Child<QLineEdit>(w, "inboxICAO")->isEnabled();
        tafEnabledDuring = Child<QRadioButton>(w, "OptW1")->isEnabled();
        // A second click during the transfer starts nothing.
        Child<QPushButton>(w, "CmdGetWeather")->click();
    });
    Click(w, "CmdGetWeather");
    EXPECT_EQ(during, "..Getting data..");
    EXPECT_EQ(duringColor, kGreen);
    EXPECT_FALSE(getEnabledDuring);
    EXPECT_FALSE(boxEnabledDuring);
    EXPECT_FALSE(tafEnabledDuring);
    EXPECT_EQ(server.RequestsFor(kMetarPath), 1);
    EXPECT_EQ(ReportText().toStdString(), "The server timed out: no answer within 0.4 s");
    EXPECT_EQ(ReportColor(), kDarkRed);
    EXPECT_TRUE(GetEnabled());
    EXPECT_TRUE(Child<QLineEdit>(w, "inboxICAO")->isEnabled());
    // Usable again: the next fetch works.
    server.Serve(kMetarPath, Stamp(ThisYear()) + kMetar);
    Click(w, "CmdGetWeather");
    EXPECT_EQ(ReportText(), "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG");
}

TEST_F(WeatherWindowTest, ExitDuringATransferEndsItAndUnloads) {
    WebAccessLimits().timeoutMs = 60000;
    server.Serve(kMetarPath, {200, "", HttpTestServer::Mode::NeverAnswer, {}});
    Type(w, "inboxICAO", "LFPG");
    QTimer::singleShot(50, [&] { Child<QPushButton>(w, "cmdClose")->click(); });
    Click(w, "CmdGetWeather");
    EXPECT_FALSE(form.IsLoaded());
    EXPECT_FALSE(WebTransferRunning());
    EXPECT_EQ(host.colors[17], kColorNormal);
    // Opened again, it starts from its design values and works.
    form.Show();
    w = form.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Text(w, "inboxICAO"), "");
    EXPECT_FALSE(GetEnabled());
    server.Serve(kMetarPath, Stamp(ThisYear()) + kMetar);
    Type(w, "inboxICAO", "LFPG");
    Click(w, "CmdGetWeather");
    EXPECT_EQ(ReportText(), "LFPG 181200Z 36008KT CAVOK 05/M01 Q1030 NOSIG");
}

// The window and the command show the same texts.
TEST_F(WeatherWindowTest, SameTextsAsTheCommandLine) {
    struct Case {
        const char* icao;
        bool taf;
    };
    server.Serve("/data/observations/metar/stations/EGLL.TXT", "" + Stamp(ThisYear()) + "EGLL 181150Z 22015KT 9999 SCT025 09/05 Q1012\n");
    for (const Case& c : {Case{"LFPG", false}, Case{"LFPG", true}, Case{"EGLL", false}, Case{"ZZZZ", true}}) {
        Type(w, "inboxICAO", c.icao);
        Click(w, c.taf ? "OptW1" : "OptW0");
        Click(w, "CmdGetWeather");
        std::vector<std::string> args = {"weather", c.icao};
        if (c.taf) args.push_back("--taf");
        const CliRun r = RunLine(args);
        std::string shown;
        if (form.ResultsShown)
            shown = Text(w, "LblR").toStdString() + "\n" + (c.taf ? "TAF: " : "METAR: ") +
                    ReportText().toStdString() + "\n" + Text(w, "LblAge").toStdString() + "\n";
        EXPECT_EQ(form.ResultsShown ? r.out : r.err,
                  form.ResultsShown ? shown : "tirvolo-cli: " + ReportText().toStdString() + "\n")
            << c.icao;
        EXPECT_EQ(r.status, form.ResultsShown ? 0 : 1) << c.icao;
    }
}

}  // namespace
