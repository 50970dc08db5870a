// tirvolo-cli batch: one command a line in, one JSON object a line out.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/cli.h"

extern char** environ;

using namespace tirvolo;
using namespace tirvolo::cli;

namespace {

std::string Batch(const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out), 0);
    return out.str();
}

// The --json output of one ordinary call, without its line end.
std::string Single(std::vector<std::string> args) {
    args.push_back("--json");
    std::ostringstream out, err;
    EXPECT_EQ(RunCli(args, out, err), 0) << err.str();
    std::string text = out.str();
    EXPECT_FALSE(text.empty());
    if (!text.empty()) text.pop_back();
    return text;
}

const std::string kAtmosphere11000 =
    R"({"temperature":-56.5,"pressure":226.321,"density":0.363918,"speed_of_sound":1062.3,)"
    R"("theta":0.7518653,"delta":0.2233611,"sigma":0.2970759})";
// Heading and ground speed for TAS 250 kt on track 090 with 30 kt from 000:
// correction asin(30/250) = 6.9 degrees to the left, GS 250 cos 6.9 = 248.
const std::string kWind =
    R"({"ground_speed":248,"heading":83,"wind_correction_angle":-7,"head_tail":-2})";

struct LineCase {
    const char* name;
    std::string line;
    std::string output;
};

std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }

std::string Error(const std::string& message) { return R"({"error":")" + message + R"(","status":2})"; }

}  // namespace

class BatchLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BatchLineTest, GivesItsOutputLine) {
    EXPECT_EQ(Batch(GetParam().line + "\n"), GetParam().output + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BatchLineTest,
    ::testing::Values(
        LineCase{"Words", "atmosphere --altitude 11000 --altitude-unit m --altitude-type geopotential",
                 kAtmosphere11000},
        LineCase{"WordsWithJson", "atmosphere --json --altitude 11000 --altitude-unit m --altitude-type geopotential",
                 kAtmosphere11000},
        LineCase{"WordsWithTabsAndQuotes",
                 "atmosphere\t--altitude '11000' \"--altitude-unit\" m --altitude-type geo\\potential",
                 kAtmosphere11000},
        LineCase{"WordsWithSubcommand", "wind known --tas 250 --track 90 --wind-speed 30 --wind-dir 0", kWind},
        LineCase{"Json",
                 R"({"command":"atmosphere","options":{"altitude":11000,"altitude-unit":"m","altitude-type":"geopotential"}})",
                 kAtmosphere11000},
        LineCase{"JsonSubcommandAsArray",
                 R"({"command":["wind","known"],"options":{"tas":"250","track":90,"wind-speed":30,"wind-dir":0}})",
                 kWind},
        LineCase{"JsonSubcommandAsWords",
                 R"({"command":"wind known","options":{"tas":250,"track":90,"wind-speed":30,"wind-dir":0,"json":false}})",
                 kWind},
        LineCase{"JsonArgsAndFlag",
                 R"({"command":"convert","options":{"type":"length-distance","from":"nm","to":"km","list":false},"args":[1]})",
                 R"({"result":1.852})"},
        LineCase{"JsonRealNumber", R"({"command":"convert","options":{"type":"length-distance","from":"km","to":"m"},"args":[0.5]})",
                 R"({"result":500})"},
        LineCase{"CalculatorKeysWithMinus", "calc 5 -- 3 =",
                 R"({"display":2,"exponent":"E+00","memory":0})"},
        LineCase{"JsonCalculatorKeysWithMinus", R"({"command":"calc","args":[5,"--",3,"="]})",
                 R"({"display":2,"exponent":"E+00","memory":0})"},
        LineCase{"BadValue", "speed --cas abc --fl 350",
                 Error("--cas must be a whole number from 0 to 1500 (kts)")},
        LineCase{"BadJsonValue", R"({"command":"speed","options":{"cas":[280],"fl":350}})",
                 Error(R"(the value of \"cas\" must be a string or a number)")},
        LineCase{"UnknownCommand", "hover --fl 10", Error("unknown command 'hover' (see tirvolo-cli --help)")},
        LineCase{"EmptyLine", "", Error("empty line")},
        LineCase{"BlankLine", " \t ", Error("empty line")},
        LineCase{"UnterminatedQuote", "speed --cas '280 --fl 350", Error("unterminated ' in the line")},
        LineCase{"BrokenJson", R"({"command":"speed")",
                 Error("not a JSON object: parse error at line 1, column 19: syntax error while parsing "
                       "object - unexpected end of input; expected '}'")},
        LineCase{"JsonWithoutCommand", R"({"options":{"cas":280}})", Error(R"(no \"command\" in the object)")},
        LineCase{"JsonUnknownKey", R"({"command":"speed","option":{"cas":280}})",
                 Error(R"(unknown key \"option\" (a line takes \"command\", \"options\" and \"args\"))")},
        LineCase{"JsonOptionWithDashes", R"({"command":"speed","options":{"--cas":280}})",
                 Error(R"(option names in \"options\" are written without dashes, not '--cas')")},
        LineCase{"Help", "speed --help",
                 Error("the command gives no JSON result (help and version are not answered in a batch)")},
        LineCase{"NestedBatch", "batch", Error("batch cannot run in a batch")},
        LineCase{"NoReportToDecode", "decode",
                 Error("no report to decode (give it in quotes or on standard input)")},
        // A zero byte must not cut a word down to one that is accepted.
        LineCase{"ZeroByteInJson", R"({"command":"weather","args":["LFPG\u0000X"]})",
                 Error("a zero byte in the line (no command-line word can hold one)")},
        LineCase{"ZeroByteInWords", std::string("speed --cas 280\0 --fl 350", 25),
                 Error("a zero byte in the line (no command-line word can hold one)")}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(BatchTest, EachLineGivesOneLineAndABadLineDoesNotEndTheBatch) {
    EXPECT_EQ(Batch("speed --cas abc\n\nwind known --tas 250 --track 90 --wind-speed 30 --wind-dir 0\r\n"
                    "wind known --tas 250 --track 90 --wind-speed 30 --wind-dir 0"),
              Error("--cas must be a whole number from 0 to 1500 (kts)") + "\n" + Error("empty line") + "\n" +
                  kWind + "\n" + kWind + "\n");
}

TEST(BatchTest, AgreesWithTheSingleCommandsJson) {
    const std::vector<std::vector<std::string>> calls = {
        {"speed", "--cas", "280", "--fl", "350"},
        {"atmosphere", "--altitude", "5000", "--units", "us", "--mslp", "29.92"},
        {"decode", "METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012"},
        {"sun", "--lat", "N48:51", "--lon", "E002:21", "--date", "2026-12-19"},
        {"calc", "2", "SQRT"},
    };
    for (const auto& call : calls) {
        std::string line;
        for (const std::string& word : call) line += (line.empty() ? "" : " ") + ("'" + word + "'");
        EXPECT_EQ(Batch(line + "\n"), Single(call) + "\n") << line;
    }
    EXPECT_EQ(Batch(R"({"command":"decode","args":["METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012"]})"
                    "\n"),
              Single({"decode", "METAR", "KJFK", "181051Z", "31015G25KT", "10SM", "FEW035", "M02/M14", "A3012"}) +
                  "\n");
}

TEST(BatchTest, ALineOfTheLongestLengthIsTakenALongerOneIsRefused) {
    const std::string call = "speed --cas 280 --fl 350";
    const std::string longest = call + std::string(kBatchMaxLine - call.size(), ' ');
    const std::string result = Single({"speed", "--cas", "280", "--fl", "350"});
    EXPECT_EQ(Batch(longest + "\n" + longest + " \n" + call + "\n"),
              result + "\n" + Error("line longer than 65536 bytes") + "\n" + result + "\n");
}

namespace {

// An input whose first line never ends within any memory worth holding:
// length bytes of 'x', then the rest.
class EndlessLine : public std::streambuf {
public:
    EndlessLine(std::size_t length, std::string rest) : left_(length), rest_(std::move(rest)), block_(65536, 'x') {}

protected:
    int_type underflow() override {
        if (left_ > 0) {
            const std::size_t n = std::min(left_, block_.size());
            left_ -= n;
            setg(block_.data(), block_.data(), block_.data() + n);
        } else if (!restGiven_) {
            restGiven_ = true;
            setg(rest_.data(), rest_.data(), rest_.data() + rest_.size());
        } else {
            return traits_type::eof();
        }
        return traits_type::to_int_type(*gptr());
    }

private:
    std::size_t left_;
    std::string rest_;
    std::string block_;
    bool restGiven_ = false;
};

}  // namespace

TEST(BatchTest, AnEndlessLineIsRefusedAndTheNextLineRuns) {
    EndlessLine source(std::size_t{256} << 20, "\nspeed --cas 280 --fl 350\n");
    std::istream in(&source);
    std::ostringstream out;
    EXPECT_EQ(RunBatch(in, out), 0);
    EXPECT_EQ(out.str(), Error("line longer than 65536 bytes") + "\n" + Single({"speed", "--cas", "280", "--fl", "350"}) +
                             "\n");
}

TEST(BatchTest, ProgramReadsStandardInputAndAnswersEachLine) {
    char inputPath[] = "/tmp/tirvolo-batch-inXXXXXX";
    char outputPath[] = "/tmp/tirvolo-batch-outXXXXXX";
    const int inFd = mkstemp(inputPath);
    const int outFd = mkstemp(outputPath);
    ASSERT_GE(inFd, 0);
    ASSERT_GE(outFd, 0);
    const std::string input =
        "speed --cas 280 --fl 350\nspeed --cas abc\n{\"command\":\"decode\"}\n"
        "wind known --tas 250 --track 90 --wind-speed 30 --wind-dir 0\n";
    ASSERT_EQ(write(inFd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
    lseek(inFd, 0, SEEK_SET);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    char program[] = TIRVOLO_CLI_PROGRAM;
    char command[] = "batch";
    char* argv[] = {program, command, nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(inFd);
    close(outFd);
    std::ifstream file(outputPath);
    std::stringstream output;
    output << file.rdbuf();
    std::remove(inputPath);
    std::remove(outputPath);

    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output.str(), Single({"speed", "--cas", "280", "--fl", "350"}) + "\n" +
                                Error("--cas must be a whole number from 0 to 1500 (kts)") + "\n" +
                                Error("no report to decode (give it in quotes or on standard input)") + "\n" +
                                kWind + "\n");
}
