// tirvolo-cli decode: a METAR, SPECI or TAF given on the command line or on
// standard input, decoded as the weather window shows it. No network.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "cli/commands.h"
#include "cli/decoded_report.h"
#include "weather/metar.h"

namespace tirvolo::cli {

namespace {

// The longest report decode reads: far above any real METAR or TAF (a few
// hundred characters), and a bound on what the decoder has to hold.
constexpr size_t kMaxReportBytes = 64 * 1024;

std::string TooLong() {
    return "the report is longer than " + std::to_string(kMaxReportBytes / 1024) +
           " KiB; a METAR or TAF is a few hundred characters";
}

// Standard input up to the limit, checked while reading: an endless stream
// is refused after kMaxReportBytes + 1 bytes.
std::string ReadReport(std::istream& in) {
    std::string text;
    char block[4096];
    while (in) {
        in.read(block, sizeof block);
        text.append(block, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxReportBytes) throw UsageError(TooLong());
    }
    return text;
}

// A weather server's station file begins with a line "2026/12/18 10:51", the
// date and time of the report: the report is what follows.
std::string WithoutRecordedLine(const std::string& text) {
    const size_t end = text.find('\n');
    if (end == std::string::npos) return text;
    std::string first = text.substr(0, end);
    while (!first.empty() && (first.back() == '\r' || first.back() == ' ')) first.pop_back();
    const bool recorded = first.size() == 16 && first[4] == '/' && first[7] == '/' && first[10] == ' ' &&
                          first[13] == ':' &&
                          std::all_of(first.begin(), first.end(), [](char c) {
                              return (c >= '0' && c <= '9') || c == '/' || c == ' ' || c == ':';
                          });
    return recorded ? text.substr(end + 1) : text;
}

// The date line a weather server's file begins with, or "".
std::string RecordedLine(const std::string& text) {
    const std::string rest = WithoutRecordedLine(text);
    if (rest.size() == text.size()) return "";
    std::string first = text.substr(0, text.size() - rest.size());
    while (!first.empty() && (first.back() == '\n' || first.back() == '\r' || first.back() == ' ')) first.pop_back();
    return first;
}

}  // namespace

std::unique_ptr<Command> MakeDecodeCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "decode",
        "Decode a METAR, SPECI or TAF report into plain language, with the flight category "
        "(the report in quotes, or on standard input)",
        out);
    c->SetExample("tirvolo-cli decode \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 A3012\"");
    auto words = std::make_shared<std::vector<std::string>>();
    c->App()
        .add_option("report", *words,
                    "the report text, e.g. \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 "
                    "A3012\"; '-' or nothing reads it from standard input (where a first line holding only "
                    "the date and time of a weather server's file is skipped); at most 64 KiB")
        ->type_name("TEXT");
    c->AddJson();
    c->AddSvg("the forecast's periods (a METAR's trend) on a time line coloured by flight category");
    c->SetRun([words, &out](Command& cmd) {
        std::string text;
        if (words->empty() || (words->size() == 1 && words->front() == "-")) {
            text = ReadReport(std::cin);
        } else {
            for (const std::string& w : *words) {
                text += (text.empty() ? "" : " ") + w;
                if (text.size() > kMaxReportBytes) throw UsageError(TooLong());
            }
        }
        if (text.find_first_not_of(" \t\r\n=") == std::string::npos)
            throw UsageError("no report to decode (give it in quotes or on standard input)");
        const weather::Report report = weather::DecodeReport(WithoutRecordedLine(text));
        if (cmd.Given("json")) {
            out << DecodedJson(report) << '\n';
        } else {
            PrintDecodedLines(out, report);
        }
        WriteWeatherSvg(cmd, report, RecordedLine(text));
    });
    return c;
}

}  // namespace tirvolo::cli
