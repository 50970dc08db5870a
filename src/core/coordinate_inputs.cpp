#include "core/coordinate_inputs.h"

#include <cmath>
#include <cstdlib>

#include "core/angles.h"
#include "core/numtext.h"

namespace tirvolo {

namespace {

InputSpec Part(int index, const std::string& toolTip, int maxLength, int kind, bool mayBeEmpty,
               bool real, double max, int decimals, const std::string& note) {
    InputSpec s;
    s.index = index;
    s.toolTip = toolTip;
    s.maxLength = maxLength;
    s.kind = kind;
    s.mayBeEmpty = mayBeEmpty;
    s.real = real;
    s.min = 0;
    s.max = max;
    s.decimals = decimals;
    s.note = note;
    return s;
}

const char* const kPartNames[3] = {"degrees", "minutes", "seconds"};

}  // namespace

CoordinateBoxes MakeCoordinateBoxes(int firstIndex, bool isLongitude, bool withSeconds,
                                    const std::string& what) {
    CoordinateBoxes b;
    b.isLongitude = isLongitude;
    b.withSeconds = withSeconds;
    const int maxDeg = isLongitude ? 179 : 89;
    const std::string kind = isLongitude ? "longitude" : "latitude";
    b.parts[0] = Part(firstIndex, what + " degrees (0 to " + std::to_string(maxDeg) + ")",
                      isLongitude ? 3 : 2, kKindDigits, false, false, maxDeg, 0, kind + " degrees");
    b.parts[1] = Part(firstIndex + 1, what + " minutes (0 to 59)", 2, kKindDigits, true, false, 59,
                      0, kind + " minutes");
    b.parts[2] = Part(withSeconds ? firstIndex + 2 : -1, what + " seconds (0 to 59.99)", 5,
                      kKindDecimal, true, true, 59.99, 2, kind + " seconds");
    return b;
}

PointInputs MakePointInputs(int firstIndex, bool withSeconds, const std::string& latWhat,
                            const std::string& lonWhat, const std::string& option) {
    PointInputs p;
    const int count = withSeconds ? 3 : 2;
    p.lat = MakeCoordinateBoxes(firstIndex, false, withSeconds, latWhat);
    p.lon = MakeCoordinateBoxes(firstIndex + count, true, withSeconds, lonWhat);
    p.option = option;
    return p;
}

std::vector<InputSpec> AllBoxes(const PointInputs& point) {
    std::vector<InputSpec> boxes;
    for (const CoordinateBoxes* c : {&point.lat, &point.lon})
        for (int i = 0; i < (c->withSeconds ? 3 : 2); ++i) boxes.push_back(c->parts[i]);
    return boxes;
}

bool CoordinateTextsAcceptable(const CoordinateBoxes& boxes, const CoordinateTexts& texts,
                               std::string_view decSep) {
    if (!InputAccepts(boxes.parts[0], texts.degrees, decSep)) return false;
    if (!InputAccepts(boxes.parts[1], texts.minutes, decSep)) return false;
    if (boxes.withSeconds) return InputAccepts(boxes.parts[2], texts.seconds, decSep);
    return texts.seconds.empty();
}

bool DegreesFromTexts(const CoordinateTexts& texts, std::string_view decSep, double& out) {
    std::int32_t deg = 0, min = 0;
    double sec = 0;
    if (!ParseIntText(texts.degrees, deg)) return false;
    if (!texts.minutes.empty() && !ParseIntText(texts.minutes, min)) return false;
    if (!texts.seconds.empty() && !ParseRealText(texts.seconds, decSep, sec)) return false;
    const double value = deg + min / 60.0 + sec / 3600.0;
    out = texts.negative ? -value : value;
    return true;
}

CoordinateTexts TextsFromTenths(std::int32_t tenths, bool withSeconds, std::string_view decSep) {
    CoordinateTexts t;
    t.negative = tenths < 0;
    const long long a = std::llabs(static_cast<long long>(tenths));
    if (withSeconds) {
        t.degrees = std::to_string(a / 36000);
        t.minutes = std::to_string(a % 36000 / 600);
        t.seconds = std::to_string(a % 600 / 10) + std::string(decSep) + std::to_string(a % 10);
    } else {
        const long long minutes = (a + 300) / 600;  // nearest minute, 30 s and more up
        t.degrees = std::to_string(minutes / 60);
        t.minutes = std::to_string(minutes % 60);
    }
    return t;
}

CoordinateTexts TextsFromDegrees(double degrees, bool withSeconds, std::string_view decSep) {
    double tenths = std::round(degrees * 36000.0);
    if (!std::isfinite(tenths)) tenths = 0;
    if (tenths > 180 * 36000.0) tenths = 180 * 36000.0;
    if (tenths < -180 * 36000.0) tenths = -180 * 36000.0;
    return TextsFromTenths(static_cast<std::int32_t>(tenths), withSeconds, decSep);
}

bool ParseCoordinateText(const CoordinateBoxes& boxes, std::string_view text,
                         CoordinateTexts& texts, std::string& error) {
    const std::string kind = boxes.isLongitude ? "longitude" : "latitude";
    const char positive = boxes.isLongitude ? 'E' : 'N';
    const char negative = boxes.isLongitude ? 'W' : 'S';
    if (text.empty()) {
        error = "the " + kind + " is missing";
        return false;
    }
    const char letter = static_cast<char>(text[0] >= 'a' && text[0] <= 'z' ? text[0] - 32 : text[0]);
    if (letter != positive && letter != negative) {
        error = "the " + kind + " must start with " + positive + " or " + negative;
        return false;
    }
    CoordinateTexts t;
    t.negative = letter == negative;
    std::string parts[3];
    int count = 0;
    std::string_view rest = text.substr(1);
    while (true) {
        const size_t colon = rest.find(':');
        if (count == 3) {
            error = "the " + kind + " has too many parts";
            return false;
        }
        parts[count++] = std::string(rest.substr(0, colon));
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    const int allowed = boxes.withSeconds ? 3 : 2;
    if (count > allowed) {
        error = "the " + kind + " takes degrees and minutes only (no seconds)";
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (!InputAccepts(boxes.parts[i], parts[i], ".")) {
            error = "the " + kind + " " + kPartNames[i] + " must be " +
                    AcceptedText(boxes.parts[i]) + ", not '" + parts[i] + "'";
            return false;
        }
    }
    t.degrees = parts[0];
    t.minutes = parts[1];
    t.seconds = parts[2];
    texts = t;
    return true;
}

bool ParsePointText(const PointInputs& point, std::string_view text, CoordinateTexts& lat,
                    CoordinateTexts& lon, std::string& error) {
    const size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        error = "a point is LAT,LON, e.g. " + std::string(point.lat.withSeconds
                                                               ? "N48:51:29.88,E002:21:03"
                                                               : "N48:51,E002:21");
        return false;
    }
    return ParseCoordinateText(point.lat, text.substr(0, comma), lat, error) &&
           ParseCoordinateText(point.lon, text.substr(comma + 1), lon, error);
}

std::string PointFormText(const PointInputs& point) {
    if (point.lat.withSeconds)
        return "LAT,LON as N|S D:M:S and E|W D:M:S, e.g. N48:51:29.88,E002:21:03 (minutes and "
               "seconds may be left out; degrees 0 to 89 and 0 to 179, minutes 0 to 59, seconds "
               "0 to 59.99)";
    return "LAT,LON as N|S D:M and E|W D:M, e.g. N48:51,E002:21 (minutes may be left out; "
           "degrees 0 to 89 and 0 to 179, minutes 0 to 59)";
}

double AutomaticMagVar(double latDegrees, double lonDegrees, const CalendarDate& date, int model) {
    double lat = latDegrees * DEG_TO_RAD;
    if (std::fabs(latDegrees) > 89.98) lat = (latDegrees < 0 ? -1 : 1) * 1.57050543858;  // 89 59'
    return GetMagVar(lat, lonDegrees * DEG_TO_RAD, 0.0, date, model);
}

}  // namespace tirvolo
