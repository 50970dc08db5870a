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

// Whether word stands in text on its own, as a number printed as "nan" or
// "-inf" would ("rainfall" does not show "inf").
static bool ShowsWord(const std::string& text, const std::string& word) {
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool before = at > 0 && letter(text[at - 1]);
        const bool after = at + word.size() < text.size() && letter(text[at + word.size()]);
        if (!before && !after) return true;
    }
    return false;
}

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
        Check(!ShowsWord(line.text, "nan") && !ShowsWord(line.text, "inf"));
    }
    (void)ViewLines(view);
    (void)CategoryOf(report.Now());
    // The JSON output is valid UTF-8 JSON whatever bytes the report held.
    const nlohmann::json parsed = nlohmann::json::parse(tirvolo::cli::DecodedJson(report));
    Check(parsed.is_object());
    return 0;
}
