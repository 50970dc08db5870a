// What tirvolo-cli prints for scripts and shells: --help fits the terminal's
// width (80 columns when there is no terminal) and shows an example per
// command in menu order; coordinates printed go back into the options;
// JSON carries numbers as numbers in every command.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/command.h"
#include "cli/help_format.h"

namespace tirvolo {
namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

size_t Width(const std::string& line) {
    size_t n = 0;
    for (unsigned char c : line) n += (c & 0xC0) != 0x80;
    return n;
}

size_t WidestLine(const std::string& text) {
    size_t widest = 0;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) widest = std::max(widest, Width(line));
    return widest;
}

// COLUMNS set for one test and put back afterwards.
class Columns {
public:
    explicit Columns(const char* value) {
        if (const char* old = std::getenv("COLUMNS")) old_ = old, had_ = true;
        if (value) setenv("COLUMNS", value, 1);
        else unsetenv("COLUMNS");
    }
    ~Columns() {
        if (had_) setenv("COLUMNS", old_.c_str(), 1);
        else unsetenv("COLUMNS");
    }

private:
    std::string old_;
    bool had_ = false;
};

class HelpWidthTest : public ::testing::TestWithParam<int> {};

TEST_P(HelpWidthTest, EveryHelpFitsTheColumns) {
    const int width = GetParam();
    Columns columns(std::to_string(width).c_str());
    std::vector<std::vector<std::string>> lines = {{"--help"}};
    for (const cli::CommandDoc& c : cli::CommandTable()) {
        std::vector<std::string> words = Words(c.name);
        words.push_back("--help");
        lines.push_back(words);
    }
    for (const auto& line : lines) {
        const CliRun r = Cli(line);
        SCOPED_TRACE(line.front());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_LE(WidestLine(r.out), static_cast<size_t>(width)) << r.out;
        // The words of the command line, not of the window's boxes.
        for (const char* windowWords : {"characters)", "or empty", "ubcommand", "written with at most",
                                        "included", " box", "window"}) {
            // The program's own description names the windows it mirrors.
            if (line.front() == "--help" && std::string(windowWords) == "window") continue;
            EXPECT_EQ(r.out.find(windowWords), std::string::npos) << windowWords << "\n" << r.out;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpWidthTest, ::testing::Values(80, 60, 132));

// The example as --help prints it: the lines after "Example:", joined again
// where they end in a backslash.
std::string PrintedExample(const std::string& help, bool& quotesBroken) {
    const size_t at = help.find("\nExample:\n");
    if (at == std::string::npos) return "";
    std::istringstream in(help.substr(at + 10));
    std::string joined;
    quotesBroken = false;
    for (std::string line; std::getline(in, line);) {
        quotesBroken = quotesBroken || std::count(line.begin(), line.end(), '"') % 2 != 0;
        const size_t start = line.find_first_not_of(' ');
        const bool continued = line.size() >= 2 && line.compare(line.size() - 2, 2, " \\") == 0;
        joined += (joined.empty() ? "" : " ") +
                  line.substr(start == std::string::npos ? line.size() : start,
                              continued ? line.size() - 2 - start : std::string::npos);
        if (!continued) break;
    }
    return joined;
}

class HelpExampleTest : public ::testing::TestWithParam<int> {};

// Every command's help, a command with subcommands too, ends with its example,
// broken only outside quotes and continued with backslashes, so that the lines
// pasted into a shell are the example; at 40 columns a quoted report longer
// than a line stands alone on its line.
TEST_P(HelpExampleTest, EveryCommandShowsAPasteableExample) {
    const int width = GetParam();
    Columns columns(std::to_string(width).c_str());
    for (const cli::CommandDoc& c : cli::CommandTable()) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> words = Words(c.name);
        words.push_back("--help");
        const CliRun r = Cli(words);
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_FALSE(c.example.empty());
        bool quotesBroken = false;
        EXPECT_EQ(PrintedExample(r.out, quotesBroken), c.example) << r.out;
        EXPECT_FALSE(quotesBroken) << r.out;
        EXPECT_EQ(r.out.substr(r.out.size() - 1), "\n");
        // Nothing after the example.
        EXPECT_EQ(r.out.find("\n\n", r.out.find("\nExample:\n")), std::string::npos) << r.out;
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, HelpExampleTest, ::testing::Values(40, 52, 60, 80, 132));

// The calculator's keys and then its example.
TEST(Help, CalcListsItsKeysAndEndsWithItsExample) {
    Columns columns(nullptr);
    const CliRun r = Cli({"calc", "--help"});
    ASSERT_EQ(r.status, 0);
    const size_t keys = r.out.find("KEYS: numbers such as 12.5");
    ASSERT_NE(keys, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("SQRT"), std::string::npos) << r.out;
    const std::string end = "\n\nExample:\n  tirvolo-cli calc 1 / 3 =\n";
    ASSERT_GE(r.out.size(), end.size());
    EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end) << r.out;
}

struct ExampleCase {
    const char* example;
    size_t width, first, indent;
    std::vector<std::string> lines;
};

class ExampleLinesTest : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ExampleLinesTest, BreaksBetweenOptionsOutsideQuotes) {
    const ExampleCase& c = GetParam();
    EXPECT_EQ(cli::ExampleLines(c.example, c.width, c.first, c.indent), c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExampleLinesTest,
    ::testing::Values(
        ExampleCase{"tirvolo-cli speed --cas 280 --fl 350", 80, 2, 6, {"  tirvolo-cli speed --cas 280 --fl 350"}},
        // 81 characters in one line: broken before the last option, which
        // keeps its value.
        ExampleCase{"tirvolo-cli magvar --lat N48:51 --lon E002:21 --model wmm2005 --date 2005-01-01",
                    80,
                    2,
                    6,
                    {"  tirvolo-cli magvar --lat N48:51 --lon E002:21 --model wmm2005 \\",
                     "      --date 2005-01-01"}},
        // A negative value stays with its option.
        ExampleCase{"tirvolo-cli descent --wind -150 --fl-initial 100",
                    30,
                    0,
                    4,
                    {"tirvolo-cli descent \\", "    --wind -150 \\", "    --fl-initial 100"}},
        // The quoted report (57 characters) whole: fitting the line, indented
        // less, or alone on a line too narrow for it.
        ExampleCase{"tirvolo-cli decode \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\"",
                    80,
                    2,
                    6,
                    {"  tirvolo-cli decode \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\""}},
        ExampleCase{"tirvolo-cli decode \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\"",
                    60,
                    2,
                    6,
                    {"  tirvolo-cli decode \\", "   \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\""}},
        ExampleCase{"tirvolo-cli decode \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\"",
                    40,
                    2,
                    6,
                    {"  tirvolo-cli decode \\", "\"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\""}},
        ExampleCase{"tirvolo-cli decode 'METAR A B'", 20, 0, 4, {"tirvolo-cli decode \\", "    'METAR A B'"}},
        // The calculator's "--" key is a word like the others.
        ExampleCase{"tirvolo-cli calc 5 -- 3 =", 20, 0, 4, {"tirvolo-cli calc 5 \\", "    -- 3 ="}}));

// ---- What the options take, in words -----------------------------------------

struct AcceptedCase {
    bool real;
    int maxLength;
    double min, max;
    int decimals;
    const char* note;
    const char* text;
};

class OptionAcceptedTextTest : public ::testing::TestWithParam<AcceptedCase> {};

TEST_P(OptionAcceptedTextTest, NamesTheRangeInTheWordsOfTheCommandLine) {
    const AcceptedCase& c = GetParam();
    InputSpec box;
    box.real = c.real;
    box.kind = c.real ? (c.min < 0 ? kKindSignedDecimal : kKindDecimal) : (c.min < 0 ? kKindSignedDigits : kKindDigits);
    box.maxLength = c.maxLength;
    box.min = c.min;
    box.max = c.max;
    box.decimals = c.decimals;
    box.note = c.note;
    EXPECT_EQ(cli::OptionAcceptedText(box), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionAcceptedTextTest,
    ::testing::Values(
        AcceptedCase{false, 3, 0, 650, 0, "flight level", "a whole number from 0 to 650 (flight level)"},
        AcceptedCase{false, 4, -150, 150, 0, "kts", "a whole number from -150 to 150 (kts)"},
        // "3.000" fills the five characters: three decimals.
        AcceptedCase{true, 5, 0.05, 3, 2, "Mach number", "a number from 0.05 to 3.00 with up to 3 decimals (Mach number)"},
        // "-179" leaves no room for a decimal, "-17.5" does: the characters are the limit.
        AcceptedCase{true, 5, -179, 179, 0, "degrees, east positive",
                     "a number from -179 to 179 (degrees, east positive), up to 5 characters counting sign and point"},
        AcceptedCase{true, 5, -179, 179, 0, "", "a number from -179 to 179, up to 5 characters counting sign and point"},
        AcceptedCase{true, 5, 0, 5400, 0, "NM", "a number from 0 to 5400 (NM), up to 5 characters counting the point"},
        AcceptedCase{true, 6, 100, 10000, 0, "sqft",
                     "a number from 100 to 10000 (sqft), up to 6 characters counting the point"}));

// The same words in the help and in the message of a value it refuses.
TEST(OptionAcceptedText, HelpAndMessageAgree) {
    const struct {
        std::vector<std::string> args;
        const char* option;
        const char* accepted;
    } cases[] = {
        {{"point", "--from", "N45,E000", "--track", "1", "--distance", "5400.1"}, "--distance",
         "a number from 0 to 5400 (NM), up to 5 characters counting the point"},
        {{"point", "--from", "N45,E000", "--track", "1", "--distance", "1", "--magnetic", "--variation", "180"},
         "--variation", "a number from -179 to 179 (degrees, east positive), up to 5 characters counting sign and point"},
        {{"intersect", "--from1", "N0,E0", "--track1", "1", "--from2", "N1,E1", "--track2", "2", "--magnetic",
          "--variation2", "-17.55"},
         "--variation2", "a number from -179 to 179 (degrees, east positive), up to 5 characters counting sign and point"},
    };
    Columns columns("1000");  // the help's descriptions on one line each
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, std::string("tirvolo-cli: ") + c.option + " must be " + c.accepted + "\n");
        const CliRun help = Cli({c.args.front(), "--help"});
        EXPECT_NE(help.out.find(c.accepted), std::string::npos) << help.out;
    }
}

// Not a terminal (the tests' output is a pipe or a file) and no COLUMNS: 80.
TEST(Help, WithoutATerminalIsEightyColumns) {
    Columns columns(nullptr);
    const CliRun r = Cli({"--help"});
    ASSERT_EQ(r.status, 0);
    EXPECT_LE(WidestLine(r.out), 80u);
    EXPECT_GT(WidestLine(r.out), 70u) << "the descriptions use the width";
}

TEST(Help, CommandsInMenuOrderWithTheFooterOnce) {
    const CliRun r = Cli({"--help"});
    const std::vector<std::string> menu = {"atmosphere", "speed",   "changeover", "descent",  "density-altitude",
                                           "wind",       "turn",    "tracks",     "point",    "intersect",
                                           "magvar",     "sun",     "convert",    "angle",    "stall",
                                           "racetrack",  "holding", "calc",       "weather",  "decode",
                                           "waypoint",   "navdb",   "batch"};
    size_t at = 0;
    for (const std::string& name : menu) {
        const size_t found = r.out.find("\n  " + name + " ", at);
        ASSERT_NE(found, std::string::npos) << name << " after position " << at;
        at = found + 1;
    }
    // A command's help ends with its example, not with the program's footer.
    const CliRun speed = Cli({"speed", "--help"});
    EXPECT_NE(speed.out.find("Example:\n  tirvolo-cli speed --cas 280 --fl 350\n"), std::string::npos) << speed.out;
    EXPECT_EQ(speed.out.find("COMMAND --help"), std::string::npos) << speed.out;
}

// ---- Coordinates back into the options -------------------------------------

nlohmann::json Json(const std::vector<std::string>& args) {
    std::vector<std::string> withJson = args;
    withJson.push_back("--json");
    const CliRun r = Cli(withJson);
    EXPECT_EQ(r.status, 0) << r.err;
    return nlohmann::json::parse(r.out);
}

struct RoundTrip {
    const char* from;
    const char* track;
    const char* distance;
    double expectedTrack;  // the great-circle initial track back from the origin
};

class PointRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// The point reached is printed as --from takes it: tracks from the origin to it
// gives back the track and the distance, and point from it with distance 0
// prints it again unchanged.
TEST_P(PointRoundTrip, PrintedPointGoesBackIntoFrom) {
    const RoundTrip& c = GetParam();
    const nlohmann::json point = Json({"point", "--from", c.from, "--track", c.track, "--distance", c.distance});
    const std::string lat = point.at("latitude"), lon = point.at("longitude");
    const std::string reached = lat + "," + lon;
    const nlohmann::json tracks = Json({"tracks", "--from", c.from, "--to", reached});
    EXPECT_NEAR(tracks.at("gc_distance").get<double>(), std::stod(c.distance), 0.01) << reached;
    EXPECT_NEAR(tracks.at("gc_initial_track").get<double>(), c.expectedTrack, 0.1) << reached;
    const nlohmann::json again = Json({"point", "--from", reached, "--track", "0", "--distance", "0"});
    EXPECT_EQ(again.at("latitude"), lat);
    EXPECT_EQ(again.at("longitude"), lon);
    // The text form prints the same coordinates.
    const CliRun text = Cli({"point", "--from", c.from, "--track", c.track, "--distance", c.distance});
    EXPECT_EQ(text.out, "Latitude: " + lat + "\nLongitude: " + lon + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointRoundTrip,
    ::testing::Values(RoundTrip{"N45:00:00,E000:00:00", "90", "60", 90},
                      RoundTrip{"N48:51:29.88,E002:21:03", "225", "300", 225},
                      RoundTrip{"S33:56:48,E151:10:37", "10", "1000", 10},
                      RoundTrip{"N00:00:00,E179:30:00", "90", "60", 90}));

TEST(Coordinates, IntersectionGoesBackIntoFrom) {
    const nlohmann::json cross = Json({"intersect", "--from1", "N10:00:00,E020:00:00", "--track1", "30", "--from2",
                                       "N12:00:00,E025:00:00", "--track2", "300"});
    EXPECT_EQ(cross.at("latitude"), "N13:35:30.98");
    EXPECT_EQ(cross.at("longitude"), "E022:08:11.94");
    const std::string at = std::string(cross.at("latitude")) + "," + std::string(cross.at("longitude"));
    const nlohmann::json tracks = Json({"tracks", "--from", "N10:00:00,E020:00:00", "--to", at});
    EXPECT_NEAR(tracks.at("gc_initial_track").get<double>(), 30.0, 0.1);
}

// ---- JSON types ---------------------------------------------------------------

// Every command's example with --json: numbers are JSON numbers, a text in a
// number's place is null with the text beside it, no value is an empty text.
TEST(Json, NumbersAreNumbersInEveryCommand) {
    const std::set<std::string> needOutside = {"weather", "waypoint", "navdb build", "navdb info", "batch"};
    std::vector<std::vector<std::string>> lines;
    for (const cli::CommandDoc& c : cli::CommandTable()) {
        if (c.hasSubcommands || needOutside.count(c.name)) continue;
        std::vector<std::string> words;
        // The example's words, a quoted report as one.
        std::string word;
        bool quoted = false;
        for (char ch : c.example.substr(std::string("tirvolo-cli ").size()) + " ") {
            if (ch == '"') quoted = !quoted;
            else if (ch == ' ' && !quoted) {
                if (!word.empty()) words.push_back(word);
                word.clear();
            } else word += ch;
        }
        lines.push_back(words);
    }
    // Texts in a number's place, and results that are texts.
    lines.push_back({"speed", "--mach", "2", "--fl", "400"});
    lines.push_back({"changeover", "--ias", "100", "--mach", "3"});
    lines.push_back({"tracks", "--from", "N10,E090", "--to", "S10,W090"});
    lines.push_back({"sun", "--lat", "N89:00", "--lon", "E000:00", "--date", "2005-06-21"});
    lines.push_back({"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                     "N00:00:00,E001:00:00", "--track2", "270"});
    lines.push_back({"magvar", "--lat", "N0", "--lon", "E0", "--model", "igrf10"});
    ASSERT_GE(lines.size(), 23u);
    for (const auto& line : lines) {
        SCOPED_TRACE(line.front() + (line.size() > 1 ? " " + line[1] : std::string()));
        const nlohmann::json j = Json(line);
        ASSERT_TRUE(j.is_object());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string key = it.key();
            if (it->is_string()) {
                const std::string text = *it;
                EXPECT_FALSE(text.empty()) << key << ": an empty result is null";
                double number = 0;
                size_t used = 0;
                try {
                    number = std::stod(text, &used);
                } catch (...) {
                    used = 0;
                }
                EXPECT_FALSE(used == text.size() && used > 0) << key << " is a number written as a text: " << text
                                                              << " (" << number << ")";
            }
            const bool besideKey = key.size() > 5 && key.compare(key.size() - 5, 5, "_text") == 0;
            if (it->is_string() && !besideKey) {
                // A text the window shows in a value's place is never the value.
                for (const char* placeholder : {"NA", "ND", "None", "Not calculable", ">65000", "fixed"})
                    EXPECT_NE(it->get<std::string>(), placeholder) << key;
            }
            if (besideKey) {
                const std::string base = key.substr(0, key.size() - 5);
                ASSERT_TRUE(j.contains(base)) << key;
                ASSERT_TRUE(it->is_string()) << key;
                const std::string text = *it;
                ASSERT_FALSE(text.empty()) << key;
                if (!j.at(base).is_null()) {
                    // Beside a number only where the window writes its sign as
                    // a hemisphere letter.
                    ASSERT_TRUE(j.at(base).is_number()) << key;
                    ASSERT_TRUE(text[0] == 'E' || text[0] == 'W') << key << ": " << text;
                    EXPECT_DOUBLE_EQ(j.at(base).get<double>(), (text[0] == 'W' ? -1 : 1) * std::stod(text.substr(1)))
                        << key << ": " << text;
                }
            }
        }
    }
    const nlohmann::json speed = Json({"speed", "--mach", "2", "--fl", "400"});
    EXPECT_TRUE(speed.at("eas").is_null());
    EXPECT_EQ(speed.at("eas_text"), "NA");
    EXPECT_EQ(speed.at("tas"), 1147);
    EXPECT_EQ(speed.at("mach"), 2.0);
    const nlohmann::json changeover = Json({"changeover", "--ias", "100", "--mach", "3"});
    EXPECT_EQ(changeover.at("pressure_altitude_text"), ">65000");
    const nlohmann::json density =
        Json({"density-altitude", "--altitude", "5000", "--altimeter", "1013", "--temperature", "30", "--dew-point", "10"});
    EXPECT_EQ(density.at("relative_humidity"), 29);
}

struct FieldCase {
    std::vector<std::string> args;
    const char* key;
    const char* value;  // the key's JSON
    const char* text;   // the window's text beside it under "<key>_text", or nullptr for none
};

class JsonFieldTest : public ::testing::TestWithParam<FieldCase> {};

TEST_P(JsonFieldTest, ValueAndTheWindowsTextBesideIt) {
    const FieldCase& c = GetParam();
    const nlohmann::json j = Json(c.args);
    ASSERT_TRUE(j.contains(c.key)) << j.dump();
    EXPECT_EQ(j.at(c.key), nlohmann::json::parse(c.value)) << j.dump();
    const std::string textKey = std::string(c.key) + "_text";
    if (c.text) {
        ASSERT_TRUE(j.contains(textKey)) << j.dump();
        EXPECT_EQ(j.at(textKey), c.text);
    } else {
        EXPECT_FALSE(j.contains(textKey)) << j.dump();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFieldTest,
    ::testing::Values(
        // The variation: west negative, east positive, as --variation takes it.
        FieldCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--model", "wmm2005"}, "variation", "-1.2", "W1.2"},
        FieldCase{{"magvar", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-18"}, "variation", "2.1", "E2.1"},
        FieldCase{{"magvar", "--lat", "N0", "--lon", "E0", "--model", "igrf10"}, "variation", "-6.7", "W6.7"},
        // Times as texts; "None" (no sunrise near the pole at midsummer) null.
        FieldCase{{"sun", "--lat", "N89:00", "--lon", "E000:00", "--date", "2005-06-21"}, "sunrise", "null", "None"},
        FieldCase{{"sun", "--lat", "N89:00", "--lon", "E000:00", "--date", "2005-06-21"}, "dusk", "null", "None"},
        FieldCase{{"sun", "--lat", "N89:00", "--lon", "E000:00", "--date", "2005-06-21"}, "message",
                  "\"Permanent day/night\"", nullptr},
        FieldCase{{"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2024-06-21"}, "sunrise", "\"03:47\"",
                  nullptr},
        FieldCase{{"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2024-06-21"}, "message", "null", nullptr},
        // 10000 ft at 2000 fpm: five minutes; the fixed rates are no numbers.
        FieldCase{{"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod", "2000"}, "time",
                  "\"0:05:00\"", nullptr},
        FieldCase{{"descent", "--fl-initial", "100", "--fl-final", "0", "--ias", "250", "--rod", "2000"},
                  "rod_initial", "null", "fixed"},
        // Coordinates as --from takes them; none where the radials do not cross.
        FieldCase{{"point", "--from", "N45:00:00,E000:00:00", "--track", "0", "--distance", "60"}, "latitude",
                  "\"N46:00:00.00\"", nullptr},
        FieldCase{{"intersect", "--from1", "N00:00:00,E000:00:00", "--track1", "90", "--from2",
                   "N00:00:00,E001:00:00", "--track2", "270"},
                  "longitude", "null", "Not calculable"},
        FieldCase{{"speed", "--mach", "2", "--fl", "400"}, "eas", "null", "NA"},
        // 10° 30' 36": 10.51°.
        FieldCase{{"angle", "--dms", "10", "30", "36"}, "d", "10.51", nullptr},
        FieldCase{{"angle", "--dms", "10", "30", "36"}, "dm", "\"10 30.600000\"", nullptr}));

// A calculation the window refuses: nothing on standard output in text form,
// the window's message on standard error, status 3.
TEST(Refused, MessageOnStandardErrorAndStatusThree) {
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"wind", "known", "--tas", "50", "--track", "0", "--wind-speed", "100", "--wind-dir", "0"},
         "Too strong wind for course"},
        {{"descent", "--fl-initial", "100", "--fl-final", "100", "--ias", "250", "--rod", "2000"},
         "Invalid FL data (FLf >= FLi)"},
        {{"calc", "1", "/", "0", "="}, "Division by zero"},
        {{"racetrack", "--tas", "60", "--outbound", "180", "--wind-speed", "75", "--wind-dir", "90"},
         "Unable to flow the pattern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, std::string("tirvolo-cli: ") + c.message + "\n");
    }
    // A result the window leaves empty prints no line.
    const CliRun turn = Cli({"turn", "--tas", "120"});
    EXPECT_EQ(turn.out.find(": \n"), std::string::npos) << turn.out;
    const CliRun sun = Cli({"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-06-21"});
    EXPECT_EQ(sun.out.find("Message"), std::string::npos) << sun.out;
}

}  // namespace
}  // namespace tirvolo
