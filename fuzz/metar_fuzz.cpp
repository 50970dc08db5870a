// libFuzzer target: any text given to the weather decoder gives an answer
// (no crash, no hang, no sanitizer report), keeps every group, and its
// plain-English lines and JSON are well formed and never show "nan" or "inf".
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "cli/decoded_report.h"
#include "weather/metar.h"
#include "weather/metar_text.h"

using namespace tirvolo::weather;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == '\0'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Report report = DecodeReport(text);
    Check(!report.sections.empty());

    // Every group of the text is in exactly one decoded group, in order: the
    // groups joined by spaces are the text's tokens (without the end-of-report
    // "=") joined by spaces.
    std::string expected, token;
    const auto flush = [&] {
        while (token.size() > 1 && token.back() == '=') token.pop_back();
        if (!token.empty() && token != "=") expected += (expected.empty() ? "" : " ") + token;
        token.clear();
    };
    for (char c : text) {
        if (IsSpace(c)) flush();
        else token += c;
    }
    flush();
    std::string joined;
    size_t undecoded = 0;
    for (const Section& s : report.sections)
        for (const Group& g : s.groups) {
            Check(!g.text.empty());
            joined += (joined.empty() ? "" : " ") + g.text;
            if (g.kind == GroupKind::kNotDecoded) ++undecoded;
        }
    Check(joined == expected);
    Check(undecoded == report.notDecoded.size());

    const DecodedView view = DescribeReport(report);
    for (const DecodedLine& line : view.lines) {
        Check(!line.text.empty() || line.group.empty());
        if (line.group == "RMK" || line.notDecoded) continue;  // may repeat the input
        Check(line.text.find("nan") == std::string::npos);
        Check(line.text.find("inf") == std::string::npos);
    }
    (void)ViewLines(view);
    (void)CategoryOf(report.Now());
    // The JSON output is valid UTF-8 JSON whatever bytes the report held.
    const nlohmann::json parsed = nlohmann::json::parse(tirvolo::cli::DecodedJson(report));
    Check(parsed.is_object());
    return 0;
}
