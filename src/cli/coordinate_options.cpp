#include "cli/coordinate_options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <ctime>
#include <cstdio>
#include <vector>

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

std::string CommandLineCoordinate(const std::string& shown) {
    if (shown.empty() || std::string("NSEW").find(shown[0]) == std::string::npos) return shown;
    std::string text = shown;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ' ') text[i] = ':';
        else if (!std::isdigit(static_cast<unsigned char>(text[i])) && text[i] != '.') return shown;
    }
    return text;
}

void AddDateOption(Command& c, const std::string& name, const std::string& what) {
    AddTextOption(c, name, "YYYY-MM-DD", what);
}

CalendarDate DateOption(const Command& c, const std::string& name, const CalendarDate& first,
                        const CalendarDate& last, const CalendarDate& fallback,
                        const std::string& rangeName) {
    if (!c.Given(name)) return fallback;
    CalendarDate date{};
    if (!ParseIsoDate(c.Value(name), date) || Ordinal(date) < Ordinal(first) ||
        Ordinal(date) > Ordinal(last))
        throw UsageError("--" + name + " must be a date YYYY-MM-DD from " + IsoDateText(first) +
                         " to " + IsoDateText(last) +
                         (rangeName.empty() ? "" : ", the dates of " + rangeName));
    return date;
}

CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {

// The words of --model and --mv-model, the newest model first: the first
// word of a choice is its default.
std::vector<int> ModelsByChoice() {
    std::vector<int> models{NewestMagModel()};
    for (int i = 0; i < MagModelCount(); ++i)
        if (i != NewestMagModel()) models.push_back(i);
    return models;
}

}  // namespace

void AddModelChoice(Command& c, const std::string& name, const std::string& what) {
    std::vector<std::string> words;
    for (int model : ModelsByChoice()) words.push_back(MagModelAt(model).Word());
    c.AddChoice(name, words, what);
}

int ModelChoice(const Command& c, const std::string& name) {
    return ModelsByChoice().at(static_cast<std::size_t>(c.Choice(name)));
}

namespace {

// The years of one model (or, without a model, every year some model has).
InputSpec MvYearInput(int model) {
    InputSpec s;
    s.option = "mv-year";
    s.maxLength = 4;
    s.kind = kKindDigits;
    s.min = model < 0 ? MagModelAt(0).FirstYear() : MagModelOf(model).FirstYear();
    s.max = model < 0 ? MagModelAt(NewestMagModel()).LastYear() : MagModelOf(model).LastYear();
    s.mayBeEmpty = true;
    s.note = model < 0 ? "year" : "year of " + MagModelOf(model).Name();
    return s;
}

}  // namespace

void AddVariationSettings(Command& c) {
    std::vector<InputVariant> years;
    for (int i = 0; i < MagModelCount(); ++i)
        years.push_back({MagModelAt(i).Word(), MvYearInput(i)});
    c.AddInput(years,
               "year of automatically computed variations (1 January; default this year for "
               "wmm2025, 2005 for the others)");
    AddModelChoice(c, "mv-model", "model of automatically computed variations");
}

void VariationSettings(const Command& c, int& year, int& model) {
    model = ModelChoice(c, "mv-model");
    const std::string text = c.Input(MvYearInput(model));
    year = text.empty() ? DefaultMagYear(model, Today().year) : std::stoi(text);
}

void WriteRouteSvg(const Command& c, const std::optional<pictures::RoutePicture>& route) {
    Command::Painter paint;
    if (route) {
        const pictures::RoutePicture picture = *route;
        paint = [picture](pictures::Canvas& canvas, double width, double height) {
            pictures::PaintRoute(canvas, picture, width, height);
        };
    }
    c.WriteSvg(480, 300, paint);
}

}  // namespace tirvolo::cli
