// A decoded weather report in plain English: one line per group, as the
// weather window and tirvolo-cli show it, and the flight category with its
// colour. Plain C++, no Qt.
#pragma once

#include <string>
#include <vector>

#include "weather/metar.h"

namespace tirvolo::weather {

struct DecodedLine {
    std::string group;   // the group as reported: "BKN008", "1 1/2SM", "BECMG FM1000 TL1200"
    std::string text;    // "broken clouds (5-7 oktas) at 800 ft (240 m)"
    int indent = 0;      // 1 for the groups of a trend or change period
    bool notDecoded = false;
};

struct DecodedView {
    std::vector<DecodedLine> lines;
    FlightCategory category = FlightCategory::kUnknown;
    // "VFR (visual flight rules)", kUnknownCategoryText when the visibility or
    // the clouds are missing, "" for a TAF or a NIL report.
    std::string categoryText;
    // The category's colour, a 24-bit number with red in the low byte: VFR
    // green, MVFR blue, IFR red, LIFR magenta; 0 (black) when unknown.
    unsigned categoryColor = 0;
};

// The text a window shows for an undecoded group.
inline constexpr const char* kNotDecodedText = "not decoded";

inline constexpr const char* kUnknownCategoryText = "not known (visibility or cloud not reported)";

// The plain-English view of a report. The category is given for a METAR or
// SPECI only (a forecast has one per period).
DecodedView DescribeReport(const Report& report);

// What the weather window shows below a fetched report: the report text
// decoded and described (DescribeReport(DecodeReport(text))).
DecodedView DescribeReportText(std::string_view text);

// The text of one group alone ("wind 240° at 12 kt (22 km/h)").
std::string DescribeGroup(const Group& group, const Report& report);

// The header line text of a trend or change period ("temporarily, from the
// 18th at 15:00 to the 18th at 18:00 UTC").
// forecast: the section belongs to a TAF (a METAR trend without times covers
// the next two hours).
std::string DescribeSection(const Section& section, bool forecast);

// "Flight category: VFR (visual flight rules)", or "" when the view has no
// category (a forecast, a NIL report).
std::string CategoryLine(const DecodedView& view);

// The view as lines of text: "  group  text", the group column padded to
// width, and CategoryLine last when it is not empty.
std::vector<std::string> ViewLines(const DecodedView& view, size_t width = 12);

// 24-bit colour of a category (see DecodedView::categoryColor).
unsigned CategoryColor(FlightCategory category);

// "VFR (visual flight rules)" ...; "" for kUnknown.
std::string CategoryText(FlightCategory category);

// A day of the month in words: "1st", "2nd", "3rd", "11th", "22nd".
std::string Ordinal(int day);

}  // namespace tirvolo::weather
