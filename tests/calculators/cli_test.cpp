#include "cli/cli.h"
#include "core/terminal_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <string>
#include <vector>

using namespace tirvolo;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

struct GoodCase {
    std::vector<std::string> args;
    std::string expected;
};

const std::string k11000Geopotential =
    "Temperature (°C): -56.5\nPressure (hPa): 226.321\nDensity (kg/m3): 0.363918\n"
    "Sound (km/h): 1062.3\nTemperature ratio (theta): 0.7518653\n"
    "Pressure ratio (delta): 0.2233611\nDensity ratio (sigma): 0.2970759\n";

}  // namespace

class CliGoodTest : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CliGoodTest, PrintsTheWindowsTexts) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliGoodTest,
    ::testing::Values(
        GoodCase{{"atmosphere", "--altitude", "11000", "--altitude-unit", "m", "--altitude-type",
                  "geopotential"},
                 k11000Geopotential},
        GoodCase{{"atmosphere", "--altitude-type=geopotential", "--altitude=11000",
                  "--altitude-unit=m"},
                 k11000Geopotential},
        GoodCase{{"atmosphere", "--altitude", "0"},
                 "Temperature (°C): 15.0\nPressure (hPa): 1013.250\nDensity (kg/m3): 1.224999\n"
                 "Sound (km/h): 1225.1\nTemperature ratio (theta): 1.0000000\n"
                 "Pressure ratio (delta): 1.0000000\nDensity ratio (sigma): 1.0000000\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--scientific"},
                 "Temperature (°F): 59.0\nPressure (inHg): 2.9921E+1\nDensity (sl/ft3): 2.3769E-3\n"
                 "Sound (kts): 661.5\nTemperature ratio (theta): 1.0000E+0\n"
                 "Pressure ratio (delta): 1.0000E+0\nDensity ratio (sigma): 1.0000E+0\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--delta-isa", "15", "--json"},
                 "{\"temperature\":30.0,\"pressure\":1013.25,\"density\":1.164386,\"speed_of_sound\":1256.5,"
                 "\"theta\":1.0520562,\"delta\":1.0,\"sigma\":0.9505195}\n"},
        // --mslp: 1014 hPa is scroll value +1; 1013 is scroll value 0, "Std" (1013.25).
        GoodCase{{"atmosphere", "--altitude", "0", "--mslp", "1014", "--json"},
                 "{\"temperature\":15.0,\"pressure\":1014.0,\"density\":1.225906,"
                 "\"speed_of_sound\":1225.1,\"theta\":1.0,\"delta\":1.0007402,\"sigma\":1.0007402}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--mslp", "1013", "--json"},
                 "{\"temperature\":15.0,\"pressure\":1013.25,\"density\":1.224999,\"speed_of_sound\":1225.1,"
                 "\"theta\":1.0,\"delta\":1.0,\"sigma\":1.0}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--mslp", "30.00", "--json"},
                 "{\"temperature\":59.0,\"pressure\":30.0,\"density\":0.0023831,\"speed_of_sound\":661.5,"
                 "\"theta\":1.0,\"delta\":1.0026318,\"sigma\":1.0026318}\n"},
        GoodCase{{"atmosphere", "--altitude", "0", "--units", "us", "--mslp", "30", "--json"},
                 "{\"temperature\":59.0,\"pressure\":30.0,\"density\":0.0023831,\"speed_of_sound\":661.5,"
                 "\"theta\":1.0,\"delta\":1.0026318,\"sigma\":1.0026318}\n"},
        GoodCase{{"atmosphere", "--altitude", "11000", "--altitude-unit", "m", "--altitude-type",
                  "geopotential", "--mslp", "870", "--json"},
                 "{\"temperature\":-56.5,\"pressure\":194.324,\"density\":0.312468,\"speed_of_sound\":1062.3"
                 ",\"theta\":0.7518653,\"delta\":0.191783,\"sigma\":0.2550763}\n"},
        GoodCase{{"speed", "--cas", "280", "--fl", "350"},
                 "CAS (kts): 280\nTAS (kts): 473\nMach number: 0.821\nEAS (kts): 264\nTAT (°C): -24.8\n"
                 "q (Pa): 11259\n"},
        GoodCase{{"speed", "--fl", "350", "--cas", "280", "--units", "us"},
                 "CAS (kts): 280\nTAS (kts): 473\nMach number: 0.821\nEAS (kts): 264\nTAT (°F): -12.7\n"
                 "q (lb/ft2): 235.2\n"},
        GoodCase{{"speed", "--mach", "2", "--fl", "400", "--json"},
                 "{\"cas\":651,\"tas\":1147,\"mach\":2.0,\"eas\":null,\"eas_text\":\"NA\",\"tat\":116.8,"
                 "\"dynamic_pressure\":52511}\n"},
        GoodCase{{"speed", "--tas", "1500", "--fl", "100", "--delta-isa", "-30"},
                 "CAS (kts): 1387\nTAS (kts): 1500\nMach number: 2.493\nEAS (kts): NA\nTAT (°C): 261.5\n"
                 "q (Pa): 303244\n"},
        GoodCase{{"speed", "--cas", "0", "--fl", "0"},
                 "CAS (kts): 0\nTAS (kts): 0\nMach number: 0.000\nEAS (kts): 0\nTAT (°C): 15.0\nq (Pa): 0\n"}));

struct BadCase {
    std::vector<std::string> args;
    std::string mentions;  // the option (or command) the message must name
};

class CliBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadTest, RefusesWithStatus2) {
    const CliRun r = RunLine(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(GetParam().mentions), std::string::npos) << r.err;
    EXPECT_EQ(r.err.rfind("tirvolo-cli: ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CliBadTest,
    ::testing::Values(
        BadCase{{}, "no command"},
        BadCase{{"weather"}, "weather"},
        BadCase{{"atmosphere"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "--json"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "282151"}, "--altitude must be a whole number from -1500 to 282150 (ft, true altitude)"},
        BadCase{{"atmosphere", "--altitude", "86000", "--altitude-unit", "m"}, "from -500 to 85999 (m, true altitude)"},
        BadCase{{"atmosphere", "--altitude", "84853", "--altitude-unit", "m", "--altitude-type", "geopotential"},
                "from -500 to 84852 (m, geopotential altitude)"},
        BadCase{{"atmosphere", "--altitude", "278386", "--altitude-type", "geopotential"}, "278385"},
        BadCase{{"atmosphere", "--altitude", "-1501"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1.5"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "+100"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1e3"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", " 100"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "0000100"}, "--altitude"},  // 7 characters
        BadCase{{"atmosphere", "--altitude", "-"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", ""}, "--altitude"},
        BadCase{{"atmosphere", "--altitude=", "--json"}, "--altitude"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude", "2"}, "--altitude given more than once"},
        BadCase{{"atmosphere", "--altitude", "1", "--json", "--json"}, "--json given more than once"},
        BadCase{{"atmosphere", "--altitude", "1", "--json=yes"}, "--json"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude-unit", "km"}, "--altitude-unit"},
        BadCase{{"atmosphere", "--altitude", "1", "--altitude-type", "pressure"}, "--altitude-type"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "imperial"}, "--units"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "41"}, "--delta-isa must be a whole number from -90 to 40"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "-91"}, "--delta-isa"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "1.5"}, "--delta-isa"},
        // Scroll values are typed as a box's key filter lets numbers through:
        // no "+", and no minus sign where the bar has no negative values.
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "+15"}, "--delta-isa must be a whole number from -90 to 40"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa", "+1"}, "--delta-isa"},
        BadCase{{"stall", "--reference", "--mtow", "1000", "--vs", "50", "--altitude", "0", "--weight", "1000",
                 "--bank", "-0"},
                "--bank must be a whole number from 0 to 60"},
        BadCase{{"stall", "--reference", "--mtow", "1000", "--vs", "50", "--altitude", "0", "--weight", "1000",
                 "--bank", "+1"},
                "--bank"},
        BadCase{{"sun", "--lat", "N48", "--lon", "E002", "--date", "2026-12-19", "--local-offset", "+1"},
                "--local-offset must be a whole number from -12 to 12"},
        BadCase{{"atmosphere", "--altitude", "1", "--delta-isa"}, "--delta-isa"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "869"}, "--mslp must be a whole number from 870 to 1084 (hPa)"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "1085"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "1013.5"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--mslp", "29.92"}, "870 to 1084"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "1013"}, "25.69 to 32.01"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "25.68"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "32.02"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "29.925"}, "at most two decimals"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "30."}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--units", "us", "--mslp", "30,00"}, "--mslp"},
        BadCase{{"atmosphere", "--altitude", "1", "--fl", "350"}, "--fl"},
        BadCase{{"atmosphere", "--altitude", "1", "extra"}, "extra"},
        BadCase{{"speed", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--cas", "280"}, "--fl"},
        BadCase{{"speed", "--cas", "280", "--mach", "0.8", "--fl", "350"}, "exactly one of --cas, --tas, --mach"},
        BadCase{{"speed", "--cas", "280", "--tas", "400", "--fl", "350"}, "exactly one"},
        BadCase{{"speed", "--cas", "1501", "--fl", "350"}, "--cas must be a whole number from 0 to 1500"},
        BadCase{{"speed", "--cas", "01500", "--fl", "350"}, "--cas"},  // 5 characters
        BadCase{{"speed", "--cas", "280.0", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--cas", "-1", "--fl", "350"}, "--cas"},
        BadCase{{"speed", "--tas", "2000", "--fl", "350"}, "--tas must be a whole number from 0 to 1500"},
        BadCase{{"speed", "--mach", "3.001", "--fl", "350"}, "--mach must be a number from 0 to 3.00"},
        BadCase{{"speed", "--mach", "0.8000", "--fl", "350"}, "--mach"},  // 6 characters
        BadCase{{"speed", "--mach", "0,8", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "2.", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "1.2.", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--mach", "-0.5", "--fl", "350"}, "--mach"},
        BadCase{{"speed", "--cas", "280", "--fl", "651"}, "--fl must be a whole number from 0 to 650"},
        BadCase{{"speed", "--cas", "280", "--fl", "0350"}, "--fl"},  // 4 characters
        BadCase{{"speed", "--cas", "280", "--fl", "-10"}, "--fl"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--fl", "360"}, "--fl given more than once"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--delta-isa", "50"}, "--delta-isa"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--scientific"}, "--scientific"},
        BadCase{{"speed", "--cas", "280", "--fl", "350", "--units", "US"}, "--units"}));

TEST(CliHelp, EveryLevelListsItsOptions) {
    struct {
        std::vector<std::string> args;
        std::vector<std::string> lists;
    } cases[] = {
        {{"--help"}, {"atmosphere", "speed"}},
        {{"atmosphere", "--help"},
         {"--altitude", "--altitude-unit", "--altitude-type", "--units", "--delta-isa", "--mslp",
          "--scientific", "--json"}},
        {{"speed", "--help"}, {"--cas", "--tas", "--mach", "--fl", "--delta-isa", "--units", "--json"}},
        {{"speed", "--cas", "280", "--help"}, {"--fl"}},
    };
    for (const auto& c : cases) {
        const CliRun r = RunLine(c.args);
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.err, "");
        for (const auto& option : c.lists) EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

TEST(CliJson, EscapesAndKeepsOneLine) {
    const CliRun r = RunLine({"speed", "--mach", "1", "--fl", "350", "--json"});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "{\"cas\":350,\"tas\":576,\"mach\":1.0,\"eas\":null,\"eas_text\":\"NA\",\"tat\":-10.6,"
              "\"dynamic_pressure\":16690}\n");
}

// ---- Text from outside on its way to a terminal ------------------------------

struct SafeCase {
    std::string text;
    std::string shown;
};

class TerminalSafeTest : public ::testing::TestWithParam<SafeCase> {};

TEST_P(TerminalSafeTest, ControlCharactersBecomeVisibleEscapes) {
    EXPECT_EQ(TerminalSafe(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TerminalSafeTest,
    ::testing::Values(
        SafeCase{"LFPG 181030Z 36008KT", "LFPG 181030Z 36008KT"},
        SafeCase{"tab\tand\nline", "tab\tand\nline"},
        SafeCase{std::string("\x00\x01\x02", 3), "\\x00\\x01\\x02"},
        SafeCase{"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        SafeCase{"\x1b]0;title\x07", "\\x1b]0;title\\x07"},
        SafeCase{"over\rwrite", "over\\x0dwrite"},
        SafeCase{"\x7f", "\\x7f"},
        SafeCase{"\x1f \x20", "\\x1f  "},
        // C1 controls written in UTF-8 (U+009B is a one-character escape).
        SafeCase{"\xc2\x9b" "31m", "\\u009b31m"},
        SafeCase{"\xc2\x80|\xc2\x9f|\xc2\xa0", "\\u0080|\\u009f|\xc2\xa0"},
        // Letters of other languages stay as they are; bytes that are no
        // UTF-8 are shown by value.
        SafeCase{"Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x9b\xab", "Z\xc3\xbcrich \xe2\x82\xac \xf0\x9f\x9b\xab"},
        SafeCase{"\xff\x9b" "31m", "\\xff\\x9b31m"},
        SafeCase{"\xc0\x9b", "\\xc0\\x9b"},   // an overlong form of ESC's C1 twin
        SafeCase{"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate
        SafeCase{"\xe2\x82", "\\xe2\\x82"},   // cut short
        SafeCase{"", ""}));

// A waypoint database of one airport "A" (168 bytes: header, index, one record).
void WriteOneAirportDatabase(const std::string& path) {
    std::int32_t words[14 * 3] = {};
    words[0] = 0x19070549;
    words[1] = 1;
    words[2] = 7;
    // Index entry 11 (identifiers beginning with "A") is record 4's second field.
    words[4 * 3 + 1] = 1;
    words[13 * 3] = 184549376;  // EncodeIdent("A"), an airport
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(words, 1, sizeof words, f), sizeof words);
    std::fclose(f);
}

TEST(CliTerminal, DatabaseNameWithEscapesIsPrintedVisibly) {
    char folder[] = "/tmp/tirvolo-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/\x1b]0;x\x07\x1b[2J.dat";
    WriteOneAirportDatabase(path);

    const CliRun info = RunLine({"navdb", "info", path});
    EXPECT_EQ(info.status, 0) << info.err;
    EXPECT_NE(info.out.find("Display name: \\x1b]0;x\\x07\\x1b[2J (0007)"), std::string::npos) << info.out;
    EXPECT_EQ(info.out.find('\x1b'), std::string::npos);

    // JSON as always: its own escapes.
    const CliRun json = RunLine({"navdb", "info", path, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"display_name\":\"\\u001b]0;x\\u0007\\u001b[2J (0007)\""), std::string::npos)
        << json.out;

    // A file that is not a database: the message names it visibly too.
    const std::string bad = std::string(folder) + "/\x1b[31mbad.dat";
    std::FILE* f = std::fopen(bad.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    const CliRun refused = RunLine({"waypoint", "--db", bad, "A"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("\\x1b[31mbad.dat"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find('\x1b'), std::string::npos);

    std::remove(path.c_str());
    std::remove(bad.c_str());
    ::rmdir(folder);
}

TEST(CliTerminal, FileNameThatIsNoUtf8DoesNotEndTheProgram) {
    char folder[] = "/tmp/tirvolo-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/\xff\xfe.dat";
    WriteOneAirportDatabase(path);
    const CliRun json = RunLine({"navdb", "info", path, "--json"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"display_name\":\"\xef\xbf\xbd\xef\xbf\xbd (0007)\""), std::string::npos) << json.out;
    const CliRun text = RunLine({"navdb", "info", path});
    EXPECT_NE(text.out.find("Display name: \\xff\\xfe (0007)"), std::string::npos) << text.out;
    std::remove(path.c_str());
    ::rmdir(folder);
}

TEST(CliTerminal, EchoedArgumentsArePrintedVisibly) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"\x1b[31mspeed"}, {"speed", "--cas", "\x1b[31m", "--fl", "350"},
          {"atmosphere", "--altitude", "1", "\x1b[31mextra"}, {"speed", "--\x1b[31m"}}) {
        const CliRun r = RunLine(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
    const CliRun decoded = RunLine({"decode", "METAR LFPG 191030Z \x1b[31mZZ\x7f 9999"});
    EXPECT_EQ(decoded.status, 0);
    EXPECT_NE(decoded.out.find("\\x1b[31mZZ\\x7f"), std::string::npos) << decoded.out;
    EXPECT_EQ(decoded.out.find('\x1b'), std::string::npos);
}

// ---- The program under a file-size limit, and files of the wrong kind ----------

std::string CliProgram() {
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return std::string();
    std::string path(self, static_cast<size_t>(n));
    path = path.substr(0, path.rfind('/'));
    return path + "/../src/tirvolo-cli";
}

// Runs a shell line; the exit status (128 + signal when one ended the
// program, as the shell reports it) and what it wrote to stderr.
std::pair<int, std::string> Shell(const std::string& line) {
    std::FILE* p = ::popen((line + " 2>&1 >/dev/null").c_str(), "r");
    if (!p) return {-1, ""};
    std::string text;
    char buf[512];
    while (size_t n = std::fread(buf, 1, sizeof buf, p)) text.append(buf, n);
    const int status = ::pclose(p);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

TEST(CliLimits, FileSizeLimitGivesAMessageNotASignal) {
    const std::string cli = CliProgram();
    if (::access(cli.c_str(), X_OK) != 0) GTEST_SKIP() << "no tirvolo-cli beside the tests";
    char folder[] = "/tmp/tirvolo-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string csv = std::string(folder) + "/airports.csv";
    const std::string output = std::string(folder) + "/out.dat";
    {
        std::FILE* f = std::fopen(csv.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs("ident,type,latitude_deg,longitude_deg\n", f);
        for (int i = 0; i < 300; ++i) std::fprintf(f, "A%03d,medium_airport,48.5,2.5\n", i);
        std::fclose(f);
    }
    // 300 waypoints make 3756 bytes; "ulimit -f 1" allows 1024.
    const auto [status, err] =
        Shell("ulimit -f 1; exec '" + cli + "' navdb build --airports '" + csv + "' --output '" + output + "'");
    EXPECT_EQ(status, 2) << err;
    EXPECT_NE(err.find("tirvolo-cli: --output: cannot write " + output), std::string::npos) << err;
    EXPECT_NE(::access(output.c_str(), F_OK), 0) << "no half-written database";
    EXPECT_NE(::access((output + ".part").c_str(), F_OK), 0) << "no leftover";
    std::remove(csv.c_str());
    ::rmdir(folder);
}

TEST(CliLimits, DatabaseThatIsNoFileSaysWhatItIs) {
    char folder[] = "/tmp/tirvolo-cli-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string fifo = std::string(folder) + "/fifo.dat";
    const std::string sub = std::string(folder) + "/folder.dat";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(sub.c_str(), 0700), 0);
    struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"waypoint", "--db", fifo, "LFPG"},
         "tirvolo-cli: --db: " + fifo + " is not a usable waypoint database: it is a FIFO (named pipe), not a regular file\n"},
        {{"navdb", "info", fifo}, "tirvolo-cli: " + fifo + " is not a usable waypoint database: it is a FIFO (named pipe), not a regular file\n"},
        {{"waypoint", "--db", sub, "LFPG"},
         "tirvolo-cli: --db: " + sub + " is not a usable waypoint database: it is a folder, not a file\n"},
        {{"waypoint", "--db", std::string(folder) + "/none.dat", "LFPG"},
         "tirvolo-cli: --db: " + std::string(folder) + "/none.dat is not a usable waypoint database: no such file\n"},
    };
    for (const auto& c : cases) {
        const CliRun r = RunLine(c.args);  // never waits for a writer
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.message);
    }
    ::unlink(fifo.c_str());
    ::rmdir(sub.c_str());
    ::rmdir(folder);
}
