// tirvolo-cli decode: the report from the command line or standard input, as
// lines or JSON.
#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunLine(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::streambuf* saved = std::cin.rdbuf(in.rdbuf());
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    std::cin.rdbuf(saved);
    return {status, out.str(), err.str()};
}

const std::string kJfk = "METAR KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2";

}  // namespace

TEST(DecodeCommand, JsonHasTheDecodedFields) {
    const CliRun r = RunLine({"decode", "--json", kJfk});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["kind"], "METAR");
    EXPECT_EQ(j["station"], "KJFK");
    EXPECT_EQ(j["wind_direction"], 310);
    EXPECT_EQ(j["wind_speed"], 15);
    EXPECT_EQ(j["wind_gust"], 25);
    EXPECT_EQ(j["wind_unit"], "KT");
    EXPECT_EQ(j["visibility_sm"], 10.0);
    EXPECT_EQ(j["visibility_m"], 16093);
    EXPECT_EQ(j["weather"], nlohmann::json::array());
    EXPECT_EQ(j["clouds"], nlohmann::json::parse(R"([{"cover":"FEW","height_ft":3500,"type":null},
                                                     {"cover":"BKN","height_ft":25000,"type":null}])"));
    EXPECT_EQ(j["temperature"], -2);
    EXPECT_EQ(j["dew_point"], -14);
    EXPECT_EQ(j["qnh_hpa"], 1020);
    EXPECT_EQ(j["qnh_inhg"], 30.12);
    EXPECT_EQ(j["flight_category"], "VFR");
    EXPECT_EQ(j["not_decoded"], nlohmann::json::array());
    EXPECT_EQ(j["remarks"], "AO2");
}

TEST(DecodeCommand, LinesAreTheWindowsLines) {
    const CliRun r = RunLine({"decode", kJfk});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("31015G25KT    wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)\n"), std::string::npos);
    EXPECT_NE(r.out.find("A3012         QNH 1020 hPa (30.12 inHg)\n"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.rfind("Flight")), "Flight category: VFR (visual flight rules)\n");
}

TEST(DecodeCommand, ReadsStandardInput) {
    const std::string input = "TAF LFPG 181100Z 1812/1918 03005KT CAVOK\n     TEMPO 1814/1818 4000 BR\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "--json"}, std::vector<std::string>{"decode", "--json", "-"}}) {
        const CliRun r = RunLine(args, input);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        EXPECT_EQ(j["kind"], "TAF");
        EXPECT_EQ(j["cavok"], true);
        ASSERT_EQ(j["changes"].size(), 1u);
        EXPECT_EQ(j["changes"][0]["change"], "TEMPO 1814/1818");
        EXPECT_EQ(j["changes"][0]["visibility_m"], 4000);
        EXPECT_EQ(j["changes"][0]["weather"][0]["code"], "BR");
    }
}

TEST(DecodeCommand, SkipsTheDateLineOfAWeatherServerFile) {
    const CliRun r = RunLine({"decode", "--json"}, "2026/12/18 10:51\nKJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["station"], "KJFK");
    EXPECT_EQ(j["not_decoded"], nlohmann::json::array());
}

TEST(DecodeCommand, WordsOfAnUnquotedReportAreJoined) {
    const CliRun r = RunLine({"decode", "--json", "KORD", "181051Z", "36008KT", "1", "1/2SM", "OVC006", "M04/M06", "A2985"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["visibility_sm"], 1.5);
    EXPECT_EQ(j["flight_category"], "IFR");
}

TEST(DecodeCommand, UndecodedGroupsAreListed) {
    const CliRun r = RunLine({"decode", "--json", "METAR LIRF 181050Z 18010KT 9999 XYZ12 FEW030 15/08 Q1015 ABC"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["not_decoded"], nlohmann::json::parse(R"(["XYZ12","ABC"])"));
    EXPECT_EQ(j["flight_category"], "VFR");
    EXPECT_EQ(j["wind_gust"], nullptr);
}

TEST(DecodeCommand, NoReportIsAUsageError) {
    for (const std::string& input : {std::string(), std::string("  \n ="), std::string("\n")}) {
        const CliRun r = RunLine({"decode"}, input);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "tirvolo-cli: no report to decode (give it in quotes or on standard input)\n");
    }
}

TEST(DecodeCommand, BytesThatAreNotUtf8StillGiveValidJson) {
    const CliRun r = RunLine({"decode", "--json", "KJFK \xff\xfe 181051Z 31015KT"});
    ASSERT_EQ(r.status, 0) << r.err;
    const nlohmann::json j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["wind_speed"], 15);
    EXPECT_EQ(j["not_decoded"].size(), 1u);
}

// The report is read up to 64 KiB: at the limit it is decoded, one byte more
// is refused with exit 2, and so is a stream that never ends.
TEST(DecodeCommand, ReportLengthLimit) {
    const std::string metar = "METAR KJFK 181051Z 31015KT 10SM FEW035 M02/M14 A3012";
    const std::string atLimit = metar + std::string(64 * 1024 - metar.size(), ' ');
    const CliRun ok = RunLine({"decode", "--json", "-"}, atLimit);
    EXPECT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(nlohmann::json::parse(ok.out)["wind_speed"], 15);
    const std::string message =
        "tirvolo-cli: the report is longer than 64 KiB; a METAR or TAF is a few hundred characters\n";
    for (const std::vector<std::string>& args : {std::vector<std::string>{"decode", "-"}, {"decode"}}) {
        const CliRun over = RunLine(args, atLimit + "X");
        EXPECT_EQ(over.status, 2);
        EXPECT_EQ(over.out, "");
        EXPECT_EQ(over.err, message);
    }
    EXPECT_EQ(RunLine({"decode", atLimit + "X"}).err, message);
}

// A stream without end (the program's own standard input from /dev/zero).
TEST(DecodeCommand, EndlessInputIsRefused) {
    std::ifstream zero("/dev/zero", std::ios::binary);
    ASSERT_TRUE(zero.is_open());
    std::streambuf* saved = std::cin.rdbuf(zero.rdbuf());
    std::ostringstream out, err;
    const int status = RunCli({"decode", "-"}, out, err);
    std::cin.rdbuf(saved);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("longer than 64 KiB"), std::string::npos);
}
