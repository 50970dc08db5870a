#include "cli/coordinate_options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace tirvolo::cli {

namespace {

void AddTextOption(Command& c, const std::string& name, const std::string& typeName,
                   const std::string& help) {
    c.App()
        .add_option("--" + name)
        ->description(help)
        ->type_name(typeName)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->allow_extra_args(false);
}

std::string Required(const Command& c, const std::string& name) {
    if (!c.Given(name)) throw UsageError("--" + name + " is required");
    return c.Value(name);
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

long Ordinal(const CalendarDate& d) { return d.year * 10000L + d.month * 100L + d.day; }

}  // namespace

void AddPointOption(Command& c, const PointInputs& point, const std::string& what) {
    AddTextOption(c, point.option, "LAT,LON", what + " (required): " + PointFormText(point));
}

void PointOption(const Command& c, const PointInputs& point, CoordinateTexts& lat,
                 CoordinateTexts& lon) {
    const std::string text = Required(c, point.option);
    std::string error;
    if (!ParsePointText(point, text, lat, lon, error))
        throw UsageError("--" + point.option + ": " + error);
}

void AddCoordinateOption(Command& c, const std::string& name, const CoordinateBoxes& boxes,
                         const std::string& what) {
    const std::string letters = boxes.isLongitude ? "E|W" : "N|S";
    const std::string example = boxes.isLongitude ? (boxes.withSeconds ? "E002:21:03" : "E002:21")
                                                  : (boxes.withSeconds ? "N48:51:29.88" : "N48:51");
    AddTextOption(c, name, boxes.isLongitude ? "LON" : "LAT",
                  what + " (required): " + letters + (boxes.withSeconds ? "D:M:S" : "D:M") +
                      ", e.g. " + example + " (degrees 0 to " +
                      (boxes.isLongitude ? "179" : "89") + ", minutes 0 to 59, may be left out)");
}

CoordinateTexts CoordinateOption(const Command& c, const std::string& name,
                                 const CoordinateBoxes& boxes) {
    CoordinateTexts texts;
    std::string error;
    if (!ParseCoordinateText(boxes, Required(c, name), texts, error))
        throw UsageError("--" + name + ": " + error);
    return texts;
}

bool ParseIsoDate(const std::string& text, CalendarDate& date) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    const int y = std::stoi(text.substr(0, 4)), m = std::stoi(text.substr(5, 2)),
              d = std::stoi(text.substr(8, 2));
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1) return false;
    if (d > days[m - 1] + (m == 2 && LeapYear(y) ? 1 : 0)) return false;
    date = {y, m, d};
    return true;
}

std::string IsoDateText(const CalendarDate& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

void AddDateOption(Command& c, const std::string& name, const CalendarDate& first,
                   const CalendarDate& last, const std::string& what) {
    AddTextOption(c, name, "YYYY-MM-DD",
                  what + ": a date from " + IsoDateText(first) + " to " + IsoDateText(last) +
                      " (default " + IsoDateText(first) + ")");
}

CalendarDate DateOption(const Command& c, const std::string& name, const CalendarDate& first,
                        const CalendarDate& last, const CalendarDate& fallback) {
    if (!c.Given(name)) return fallback;
    CalendarDate date{};
    if (!ParseIsoDate(c.Value(name), date) || Ordinal(date) < Ordinal(first) ||
        Ordinal(date) > Ordinal(last))
        throw UsageError("--" + name + " must be a date YYYY-MM-DD from " + IsoDateText(first) +
                         " to " + IsoDateText(last));
    return date;
}

namespace {

InputSpec MvYearInput() {
    InputSpec s;
    s.option = "mv-year";
    s.maxLength = 4;
    s.kind = kKindDigits;
    s.min = 2005;
    s.max = 2009;
    s.mayBeEmpty = true;
    s.note = "year";
    return s;
}

}  // namespace

void AddVariationSettings(Command& c) {
    c.AddInput(MvYearInput(), "year of automatically computed variations (1 January; default 2005)");
    c.AddChoice("mv-model", {"igrf10", "wmm2005"}, "model of automatically computed variations");
}

void VariationSettings(const Command& c, int& year, int& model) {
    const std::string text = c.Input(MvYearInput());
    year = text.empty() ? 2005 : std::stoi(text);
    model = c.Choice("mv-model");
}

}  // namespace tirvolo::cli
