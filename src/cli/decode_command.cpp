// tirvolo-cli decode: a METAR, SPECI or TAF given on the command line or on
// standard input, decoded as the weather window shows it. No network.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>
#include <iterator>

#include "cli/commands.h"
#include "cli/decoded_report.h"
#include "weather/metar.h"

namespace tirvolo::cli {

namespace {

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

}  // namespace

std::unique_ptr<Command> MakeDecodeCommand(CLI::App& root, std::ostream& out) {
    auto c = std::make_unique<Command>(
        root, "decode",
        "Decode a METAR, SPECI or TAF report into plain language, with the flight category "
        "(the report in quotes, or on standard input)",
        out);
    auto words = std::make_shared<std::vector<std::string>>();
    c->App()
        .add_option("report", *words,
                    "the report text, e.g. \"METAR KJFK 181051Z 31015G25KT 10SM FEW035 M02/M14 "
                    "A3012\"; '-' or nothing reads it from standard input (where a first line holding only "
                    "the date and time of a weather server's file is skipped)")
        ->type_name("TEXT");
    c->AddJson();
    c->SetRun([words, &out](Command& cmd) {
        std::string text;
        if (words->empty() || (words->size() == 1 && words->front() == "-")) {
            text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        } else {
            for (const std::string& w : *words) text += (text.empty() ? "" : " ") + w;
        }
        if (text.find_first_not_of(" \t\r\n=") == std::string::npos)
            throw UsageError("no report to decode (give it in quotes or on standard input)");
        const weather::Report report = weather::DecodeReport(WithoutRecordedLine(text));
        if (cmd.Given("json")) {
            out << DecodedJson(report) << '\n';
        } else {
            PrintDecodedLines(out, report);
        }
    });
    return c;
}

}  // namespace tirvolo::cli
