#include "weather/metar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>

namespace tirvolo::weather {

namespace {

// Groups longer than this are never a known group; they are kept undecoded
// without being matched.
constexpr size_t kLongestGroup = 40;

std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        while (i < n && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '\0')) ++i;
        const size_t begin = i;
        while (i < n && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '\0') ++i;
        if (i == begin) continue;
        // The end-of-report sign, written on its own or after the last group.
        size_t end = i;
        while (end - begin > 1 && text[end - 1] == '=') --end;
        if (end - begin == 1 && text[begin] == '=') continue;
        tokens.emplace_back(text.substr(begin, end - begin));
    }
    return tokens;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

int Num(std::string_view s) {
    int v = 0;
    for (char c : s) {
        if (!IsDigit(c)) return -1;
        v = v * 10 + (c - '0');
        if (v > 1000000) return -1;
    }
    return s.empty() ? -1 : v;
}

// "M05" -> -5, "12" -> 12.
int SignedTemp(std::string_view s) { return s[0] == 'M' ? -Num(s.substr(1)) : Num(s); }

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit);
}

bool AllLetters(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsUpper); }

// A left-to-right reader over one group: each step either consumes what it
// asks for and returns true, or leaves the position where it was.
class Scan {
public:
    explicit Scan(std::string_view s) : s_(s) {}
    bool End() const { return i_ == s_.size(); }
    std::string_view Rest() const { return s_.substr(i_); }
    char Peek() const { return i_ < s_.size() ? s_[i_] : '\0'; }
    bool Lit(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool Char(char c) {
        if (Peek() != c || End()) return false;
        ++i_;
        return true;
    }
    // One of the characters of set; the character read in c.
    bool OneOf(std::string_view set, char& c) {
        if (End() || set.find(Peek()) == std::string_view::npos) return false;
        c = s_[i_++];
        return true;
    }
    // Between min and max digits, as many as there are.
    bool Digits(size_t min, size_t max, std::string_view& out) {
        size_t j = i_;
        while (j < s_.size() && j - i_ < max && IsDigit(s_[j])) ++j;
        if (j - i_ < min) return false;
        out = s_.substr(i_, j - i_);
        i_ = j;
        return true;
    }
    bool Digits(size_t n, std::string_view& out) { return Digits(n, n, out); }
    bool Digits(size_t n, int& value) {
        std::string_view d;
        if (!Digits(n, d)) return false;
        value = Num(d);
        return true;
    }
    // n digits or n slashes ("//" for not measured).
    bool DigitsOrSlashes(size_t n, std::string_view& out) {
        if (Digits(n, out)) return true;
        if (s_.substr(i_, n) == std::string_view("//////").substr(0, n) && s_.size() - i_ >= n) {
            out = s_.substr(i_, n);
            i_ += n;
            return true;
        }
        return false;
    }
    // An optional M followed by min..max digits: "M05", "12".
    bool SignedDigits(size_t min, size_t max, std::string_view& out) {
        const size_t start = i_;
        Char('M');
        std::string_view d;
        if (!Digits(min, max, d)) {
            i_ = start;
            return false;
        }
        out = s_.substr(start, i_ - start);
        return true;
    }

private:
    std::string_view s_;
    size_t i_ = 0;
};

bool ValidDay(int d) { return d >= 1 && d <= 31; }
bool ValidHour(int h) { return h >= 0 && h <= 24; }
bool ValidMinute(int m) { return m >= 0 && m <= 59; }

// "12R", "05", "27L": the runway after "R".
bool RunwayDesignator(Scan& s, std::string& runway) {
    std::string_view d;
    if (!s.Digits(2, d)) return false;
    runway = std::string(d);
    char side = 0;
    if (s.OneOf("LCR", side)) runway += side;
    return true;
}

bool ParseDayTimeZ(std::string_view token, DayTime& t) {
    Scan s(token);
    if (token.size() != 7 || !s.Digits(2, t.day) || !s.Digits(2, t.hour) || !s.Digits(2, t.minute) ||
        !s.Lit("Z"))
        return false;
    return ValidDay(t.day) && t.hour <= 23 && ValidMinute(t.minute);
}

// DDHH/DDHH, or the older DDHHHH (day, first hour, last hour).
bool ParsePeriod(std::string_view token, DayTime& from, DayTime& to, bool allowOld) {
    Scan s(token);
    DayTime f, t;
    if (token.size() == 9 && s.Digits(2, f.day) && s.Digits(2, f.hour) && s.Char('/') && s.Digits(2, t.day) &&
        s.Digits(2, t.hour)) {
    } else if (allowOld && token.size() == 6 && AllDigits(token)) {
        f = {Num(token.substr(0, 2)), Num(token.substr(2, 2)), -1};
        t = {f.day, Num(token.substr(4, 2)), -1};
    } else {
        return false;
    }
    if (!(ValidDay(f.day) && ValidHour(f.hour) && ValidDay(t.day) && ValidHour(t.hour))) return false;
    from = f;
    to = t;
    return true;
}

// HHHH: the oldest TAF change-group period, hours only.
bool ParseHourPeriod(std::string_view token, DayTime& from, DayTime& to) {
    if (token.size() != 4 || !AllDigits(token)) return false;
    const DayTime f{-1, Num(token.substr(0, 2)), -1}, t{-1, Num(token.substr(2, 2)), -1};
    if (!ValidHour(f.hour) || !ValidHour(t.hour)) return false;
    from = f;
    to = t;
    return true;
}

// HHMM/HHMM: a period of a METAR trend ("TEMPO 1300/1430", "INTER 2100/2400").
bool ParseClockPeriod(std::string_view token, DayTime& from, DayTime& to) {
    Scan s(token);
    DayTime f, t;
    if (token.size() != 9 || !s.Digits(2, f.hour) || !s.Digits(2, f.minute) || !s.Char('/') ||
        !s.Digits(2, t.hour) || !s.Digits(2, t.minute))
        return false;
    if (!ValidHour(f.hour) || !ValidMinute(f.minute) || !ValidHour(t.hour) || !ValidMinute(t.minute)) return false;
    from = f;
    to = t;
    return true;
}

// FMhhmm, TLhhmm, AThhmm: a time in a METAR trend; word gets "FM", "TL" or "AT".
bool ParseTrendTime(std::string_view token, std::string& word, DayTime& at) {
    if (token.size() != 6) return false;
    const std::string_view w = token.substr(0, 2);
    if (w != "FM" && w != "TL" && w != "AT") return false;
    Scan s(token.substr(2));
    DayTime t;
    if (!s.Digits(2, t.hour) || !s.Digits(2, t.minute) || !ValidHour(t.hour) || !ValidMinute(t.minute))
        return false;
    word = std::string(w);
    at = t;
    return true;
}

SpeedUnit UnitOf(std::string_view s) {
    if (s == "MPS") return SpeedUnit::kMetresPerSecond;
    if (s == "KMH") return SpeedUnit::kKilometresPerHour;
    return SpeedUnit::kKnots;
}

// dddff(Gfmfm)KT with VRB or /// for the direction, // for the speed, P for
// "more than"; also MPS and KMH.
bool ParseWind(std::string_view token, Wind& out) {
    std::string_view unit;
    for (std::string_view u : {"KT", "MPS", "KMH"})
        if (EndsWith(token, u)) unit = u;
    if (unit.empty() || token.size() > 16) return false;
    Scan s(token.substr(0, token.size() - unit.size()));
    Wind w;
    w.unit = UnitOf(unit);
    std::string_view dir, speed, gust;
    if (s.Lit("VRB")) dir = "VRB";
    else if (s.Lit("///")) dir = "///";
    else if (!s.Digits(3, dir)) return false;
    const bool above = s.Char('P');
    if (!s.Digits(2, 3, speed) && !(s.Lit("//") && (speed = "//", true))) return false;
    bool gustAbove = false;
    if (s.Char('G')) {
        gustAbove = s.Char('P');
        if (!s.Digits(2, 3, gust)) return false;
    }
    if (!s.End()) return false;
    if (dir == "///" && speed == "//" && gust.empty()) {
        if (above) return false;
        w.missing = true;
        out = w;
        return true;
    }
    if (speed == "//") return false;
    if (dir == "///") {
        w.directionMissing = true;
    } else if (dir == "VRB") {
        w.variable = true;
    } else {
        w.direction = Num(dir);
        if (w.direction > 360) return false;
    }
    w.speed = Num(speed);
    w.speedAbove = above;
    if (!gust.empty()) {
        w.gust = Num(gust);
        w.gustAbove = gustAbove;
    }
    out = w;
    return true;
}

bool ParseSector(std::string_view token, WindSector& out) {
    Scan s(token);
    WindSector w;
    if (token.size() != 7 || !s.Digits(3, w.from) || !s.Char('V') || !s.Digits(3, w.to)) return false;
    if (w.from > 360 || w.to > 360) return false;
    out = w;
    return true;
}

// "1/2", "3/4", "10", "15": statute miles; false for a zero denominator.
bool MilesValue(std::string_view s, double& miles) {
    const size_t slash = s.find('/');
    if (slash == std::string::npos) {
        miles = Num(s);
        return miles >= 0;
    }
    const int n = Num(s.substr(0, slash)), d = Num(s.substr(slash + 1));
    if (n < 0 || d <= 0) return false;
    miles = static_cast<double>(n) / d;
    return true;
}

// Visibility in metres: "0800", "9999", "9999NDV", or a directional minimum "1200SW".
bool ParseMetreVisibility(std::string_view token, Visibility& out, bool& directional) {
    if (token.size() < 4 || token.size() > 7 || !AllDigits(token.substr(0, 4))) return false;
    const std::string_view suffix = token.substr(4);
    static const char* const kSuffixes[] = {"", "NDV", "N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    if (std::none_of(std::begin(kSuffixes), std::end(kSuffixes), [&](const char* x) { return suffix == x; }))
        return false;
    Visibility v;
    v.metres = Num(token.substr(0, 4));
    v.moreThan = v.metres == 9999;
    v.lessThan = v.metres == 0;
    directional = !suffix.empty() && suffix != "NDV";
    if (suffix == "NDV") v.noDirectionalVariation = true;
    else v.direction = std::string(suffix);
    out = v;
    return true;
}

// Statute miles: "10SM", "120SM", "1/2SM", "M1/4SM", "P6SM"; whole is the
// whole-mile group before a fraction ("1 1/2SM"), or "" alone.
bool ParseMileVisibility(std::string_view whole, std::string_view token, Visibility& out) {
    if (!EndsWith(token, "SM") || token.size() > 10) return false;
    Scan s(token.substr(0, token.size() - 2));
    char prefix = 0;
    s.OneOf("PM", prefix);
    std::string_view value = s.Rest();
    const size_t slash = value.find('/');
    if (slash == std::string_view::npos) {
        if (value.size() < 1 || value.size() > 3 || !AllDigits(value)) return false;
    } else if (slash < 1 || slash > 2 || value.size() - slash - 1 < 1 || value.size() - slash - 1 > 2 ||
               !AllDigits(value.substr(0, slash)) || !AllDigits(value.substr(slash + 1))) {
        return false;
    }
    Visibility v;
    double miles = 0;
    if (!MilesValue(value, miles)) return false;
    if (!whole.empty()) {
        if (slash == std::string_view::npos || prefix) return false;
        miles += Num(whole);
        v.milesText = std::string(whole) + " " + std::string(value);
    } else {
        v.milesText = std::string(value);
    }
    v.statuteMiles = true;
    v.miles = miles;
    v.metres = miles * kMetresPerStatuteMile;
    v.moreThan = prefix == 'P';
    v.lessThan = prefix == 'M';
    out = v;
    return true;
}

// R27L/P1500VM2000FT/U, R24/////, R24/0800N.
bool ParseRvr(std::string_view token, RunwayVisualRange& out) {
    if (token.size() < 5 || token.size() > 24 || token[0] != 'R') return false;
    Scan s(token.substr(1));
    RunwayVisualRange r;
    if (!RunwayDesignator(s, r.runway) || !s.Char('/')) return false;
    if (s.Lit("////")) {
        r.missing = true;
        r.feet = s.Lit("FT");
        if (!s.End()) return false;
        out = r;
        return true;
    }
    char p = 0;
    std::string_view d;
    if (s.OneOf("PM", p)) r.valuePrefix = p;
    if (!s.Digits(4, d)) return false;
    r.value = Num(d);
    if (s.Char('V')) {
        p = 0;
        if (s.OneOf("PM", p)) r.maxPrefix = p;
        if (!s.Digits(4, d)) return false;
        r.maxValue = Num(d);
    }
    r.feet = s.Lit("FT");
    s.Char('/');
    char tendency = 0;
    if (s.OneOf("UDN", tendency)) r.tendency = tendency;
    if (!s.End()) return false;
    out = r;
    return true;
}

// R24L/290050, R24/CLRD62, R/SNOCLO, SNOCLO, R21/SNOCLO, R88/60D, R13/D.
bool ParseRunwayState(std::string_view token, RunwayState& out) {
    RunwayState r;
    if (token == "R/SNOCLO" || token == "SNOCLO") {
        r.closedBySnow = true;
        out = r;
        return true;
    }
    if (token.size() < 5 || token.size() > 12 || token[0] != 'R') return false;
    Scan s(token.substr(1));
    if (!RunwayDesignator(s, r.runway) || !s.Char('/')) return false;
    std::string_view a, b;
    if (s.Lit("SNOCLO")) {
        r.closedBySnow = true;
    } else if (s.Lit("CLRD")) {
        if (!s.DigitsOrSlashes(2, b)) return false;
        r.cleared = true;
        r.friction = std::string(b);
    } else if (s.Rest() == "D" || (s.Rest().size() == 3 && s.Rest().back() == 'D')) {
        // The short form: the friction coefficient alone, "D" after it.
        r.frictionOnly = true;
        if (s.Rest().size() == 3) {
            if (!s.Digits(2, b)) return false;
            r.friction = std::string(b);
        }
        s.Char('D');
    } else {
        char deposit = 0, extent = 0;
        if (!s.OneOf("0123456789/", deposit) || !s.OneOf("1259/", extent) || !s.DigitsOrSlashes(2, a) ||
            !s.DigitsOrSlashes(2, b))
            return false;
        r.deposit = deposit;
        r.extent = extent;
        r.depth = std::string(a);
        r.friction = std::string(b);
        if (r.depth == "91") return false;
    }
    if (!s.End()) return false;
    if (!(r.friction == "//" || Num(r.friction) <= 95 || r.friction == "99")) return false;
    out = r;
    return true;
}

const char* const kDescriptors[] = {"MI", "PR", "BC", "DR", "BL", "SH", "TS", "FZ"};
const char* const kKinds[] = {"DZ", "RA", "SN", "SG", "IC", "PL", "GR", "GS", "UP", "BR", "FG",
                              "FU", "VA", "DU", "SA", "HZ", "PY", "PO", "SQ", "FC", "SS", "DS"};

bool IsOneOf(std::string_view s, const char* const* list, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (s == list[i]) return true;
    return false;
}

// Present weather: [-|+|VC][descriptor][kinds...], at least a descriptor or a kind.
bool ParsePhenomenon(std::string_view code, Phenomenon& out) {
    Phenomenon p;
    p.code = std::string(code);
    if (code == "//") {
        p.missing = true;
        out = std::move(p);
        return true;
    }
    if (code.size() > 12) return false;
    size_t i = 0;
    if (code.substr(0, 2) == "VC") {
        p.vicinity = true;
        i = 2;
    } else if (!code.empty() && (code[0] == '-' || code[0] == '+')) {
        p.intensity = std::string(code.substr(0, 1));
        i = 1;
        // "+VCTS" is not a form; "-VCSH" is occasionally seen: keep it.
        if (code.substr(1, 2) == "VC") {
            p.vicinity = true;
            i = 3;
        }
    }
    if ((code.size() - i) % 2 != 0) return false;
    if (i + 2 <= code.size() && IsOneOf(code.substr(i, 2), kDescriptors, 8)) {
        p.descriptor = std::string(code.substr(i, 2));
        i += 2;
    }
    for (; i + 2 <= code.size(); i += 2) {
        const std::string two(code.substr(i, 2));
        if (!IsOneOf(two, kKinds, sizeof(kKinds) / sizeof(kKinds[0]))) return false;
        if (std::find(p.kinds.begin(), p.kinds.end(), two) != p.kinds.end()) return false;
        p.kinds.push_back(two);
    }
    if (p.descriptor.empty() && p.kinds.empty()) return false;
    if (!p.intensity.empty() && p.kinds.empty() && p.descriptor != "SH" && p.descriptor != "TS") return false;
    out = std::move(p);
    return true;
}

// CB, TCU, /// after a layer.
bool CloudType(Scan& s, std::string& type) {
    if (s.Lit("CB")) type = "CB";
    else if (s.Lit("TCU")) type = "TCU";
    else if (s.Lit("///")) type = "///";
    return s.End();
}

bool ParseCloud(std::string_view token, Cloud& out) {
    Cloud c;
    if (token.size() < 3 || token.size() > 12 || !(IsUpper(token[0]) || token[0] == '/')) return false;
    if (token == "NSC" || token == "NCD" || token == "SKC" || token == "CLR") {
        c.cover = std::string(token);
        out = c;
        return true;
    }
    Scan s(token);
    std::string_view h;
    for (const char* cover : {"FEW", "SCT", "BKN", "OVC"}) {
        if (!s.Lit(cover)) continue;
        if (!s.DigitsOrSlashes(3, h) || !CloudType(s, c.type)) return false;
        c.cover = cover;
        c.heightFt = h == "///" ? -1 : Num(h) * 100;
        out = c;
        return true;
    }
    if (s.Lit("VV")) {
        if (!s.DigitsOrSlashes(3, h) || !s.End()) return false;
        c.cover = "VV";
        c.heightFt = h == "///" ? -1 : Num(h) * 100;
        out = c;
        return true;
    }
    // "//////", "///015" with an optional type: the cover not observed.
    if (s.Lit("///") && s.DigitsOrSlashes(3, h) && CloudType(s, c.type)) {
        c.missingCover = true;
        c.heightFt = h == "///" ? -1 : Num(h) * 100;
        out = c;
        return true;
    }
    return false;
}

bool ParseTemperature(std::string_view token, TemperatureDew& out) {
    if (token.size() < 3 || token.size() > 7 || token.find('/') == std::string::npos) return false;
    Scan s(token);
    std::string_view t, d;
    if (!s.SignedDigits(2, 2, t) && !s.Lit("//")) return false;
    if (!s.Char('/')) return false;
    if (!s.End() && !s.SignedDigits(2, 2, d) && !s.Lit("//")) return false;
    if (!s.End()) return false;
    TemperatureDew r;
    if (!t.empty()) r.temperature = SignedTemp(t);
    if (!d.empty()) r.dewPoint = SignedTemp(d);
    out = r;
    return true;
}

bool ParsePressure(std::string_view token, Pressure& out) {
    if (token.size() < 5 || token.size() > 10 || (token[0] != 'Q' && token[0] != 'A')) return false;
    Scan s(token);
    std::string_view digits;
    Pressure p;
    if (s.Lit("QNH") && s.Digits(4, digits) && s.Lit("INS") && s.End()) {
        p.unit = PressureUnit::kInchesOfMercury;
    } else {
        s = Scan(token);
        char unit = 0;
        if (!s.OneOf("QA", unit) || !s.DigitsOrSlashes(4, digits) || !s.End()) return false;
        p.unit = unit == 'A' ? PressureUnit::kInchesOfMercury : PressureUnit::kHectopascal;
    }
    if (digits == "////") {
        p.missing = true;
        out = p;
        return true;
    }
    const int n = Num(digits);
    if (p.unit == PressureUnit::kInchesOfMercury) {
        p.value = n / 100.0;
        p.inches = p.value;
        p.hectopascal = p.value * kHectopascalPerInch;
    } else {
        p.value = n;
        p.hectopascal = n;
        p.inches = n / kHectopascalPerInch;
    }
    // Plausible sea-level pressures only (Q0113 or A0992 are typing errors).
    if (p.hectopascal < 850 || p.hectopascal > 1100) return false;
    out = p;
    return true;
}

// TX05/1815Z, TNM02/1906Z, and the older T30/1218Z (a temperature at a time).
bool ParseExtreme(std::string_view token, ExtremeTemperature& out) {
    if (token.size() < 7 || token.size() > 12 || token[0] != 'T') return false;
    Scan s(token);
    ExtremeTemperature e;
    if (s.Lit("TX")) e.maximum = true;
    else if (s.Lit("TN")) e.maximum = false;
    else if (s.Char('T')) e.atTime = true;
    std::string_view t;
    if (!s.SignedDigits(1, 2, t) || !s.Char('/') || !s.Digits(2, e.at.day) || !s.Digits(2, e.at.hour) ||
        !s.Lit("Z") || !s.End())
        return false;
    e.temperature = SignedTemp(t);
    if (!ValidDay(e.at.day) || !ValidHour(e.at.hour)) return false;
    out = e;
    return true;
}

// WS020/24045KT: low-level wind shear in a TAF.
bool ParseTafWindShear(std::string_view token, WindShear& out) {
    if (token.size() < 12 || token.substr(0, 2) != "WS") return false;
    Scan s(token.substr(2));
    std::string_view h;
    if (!s.Digits(3, h) || !s.Char('/')) return false;
    const std::string_view wind = s.Rest();
    // Only a measured direction and speed: no VRB, ///, // or P.
    if (wind.size() < 7 || !AllDigits(wind.substr(0, 5)) || wind.find_first_of("P/") != std::string_view::npos)
        return false;
    WindShear ws;
    ws.heightFt = Num(h) * 100;
    if (!ParseWind(wind, ws.wind)) return false;
    out = ws;
    return true;
}

// R24L, RWY24L.
bool IsRunwayDesignator(std::string_view s) {
    Scan scan(s);
    std::string runway;
    if (!scan.Lit("RWY") && !scan.Char('R')) return false;
    return RunwayDesignator(scan, runway) && scan.End();
}

std::string RunwayOf(const std::string& s) { return s.rfind("RWY", 0) == 0 ? s.substr(3) : s.substr(1); }

// BLU, WHT, GRN, YLO, YLO1, YLO2, AMB, RED, each with an optional "+", BLACK
// before one of them or alone.
bool ParseColourState(std::string_view token, ColourState& out) {
    ColourState c;
    std::string_view t = token;
    if (t.substr(0, 5) == "BLACK") {
        c.black = true;
        t.remove_prefix(5);
    }
    if (!t.empty() && t.back() == '+') {
        c.plus = true;
        t.remove_suffix(1);
    }
    static const char* const kCodes[] = {"BLU", "WHT", "GRN", "YLO", "YLO1", "YLO2", "AMB", "RED"};
    if (t.empty() ? !c.black || c.plus : !IsOneOf(t, kCodes, 8)) return false;
    c.code = std::string(t);
    out = c;
    return true;
}

// 6IhhhT (icing) and 5BhhhT (turbulence) of US military forecasts.
bool ParseLayerGroup(std::string_view token, char indicator, IcingTurbulence& out) {
    if (token.size() != 6 || token[0] != indicator || !AllDigits(token.substr(2))) return false;
    const char code = token[1];
    if (!IsDigit(code) && !(indicator == '5' && code == 'X')) return false;
    out.code = code;
    out.baseFt = Num(token.substr(2, 3)) * 100;
    out.thicknessFt = (token[5] - '0') * 1000;
    return true;
}

// RF00.0/000.0: Australian rainfall in mm.
bool ParseRainfall(std::string_view token, Rainfall& out) {
    if (token.size() != 12 || token.substr(0, 2) != "RF" || token[4] != '.' || token[6] != '/' ||
        token[10] != '.')
        return false;
    const std::string_view a = token.substr(2, 2), b = token.substr(5, 1), c = token.substr(7, 3),
                           d = token.substr(11, 1);
    if (!AllDigits(a) || !AllDigits(b) || !AllDigits(c) || !AllDigits(d)) return false;
    out.lastTenMinutes = Num(a) + Num(b) / 10.0;
    out.sinceNine = Num(c) + Num(d) / 10.0;
    return true;
}

// W17/S5, WM01/S3, W12/H17, W//S4.
bool ParseSeaState(std::string_view token, SeaState& out) {
    if (token.size() < 5 || token.size() > 9 || token[0] != 'W') return false;
    Scan s(token.substr(1));
    SeaState sea;
    std::string_view t;
    if (s.SignedDigits(2, 2, t)) sea.temperature = SignedTemp(t);
    else if (!s.Lit("//")) return false;
    if (!s.Char('/')) return false;
    std::string_view v;
    if (s.Char('S')) {
        if (!s.Digits(1, v) && !s.Lit("/")) return false;
        if (!v.empty()) sea.state = Num(v);
    } else if (s.Char('H')) {
        if (!s.Digits(1, 3, v) && !s.Lit("///")) return false;
        if (!v.empty()) sea.waveHeightDm = Num(v);
    } else {
        return false;
    }
    if (!s.End()) return false;
    out = sea;
    return true;
}

// Words of plain-language text in forecasts and reports ("AMD NOT SKED",
// "LAST NO AMDS AFT 1215 NEXT 1709", "WND 33009KT AFT 1315"). A word of this
// list is never a group.
bool IsPlainWord(std::string_view w) {
    static const char* const kWords[] = {"AFT",  "AMD",  "AMDS", "AND",  "AVBL", "BFR",  "BY",   "CLD",
                                         "FCST", "LAST", "LTD",  "NEXT", "NO",   "NOT",  "NXT",  "OBS",
                                         "SKED", "TIL",  "TO",   "UNTIL", "VIS", "WIND", "WND"};
    return IsOneOf(w, kWords, sizeof(kWords) / sizeof(kWords[0]));
}

// The order of the groups of a section; a metre visibility may stand only
// before any group of a later stage.
enum Stage { kStageStart, kStageWind, kStageVisibility, kStageLater };

class Decoder {
public:
    explicit Decoder(std::string_view text) : tokens_(Tokens(text)) {}

    Report Run() {
        report_.sections.emplace_back();
        Header();
        Body();
        for (const Section& s : report_.sections)
            for (const Group& g : s.groups)
                if (g.kind == GroupKind::kNotDecoded) report_.notDecoded.push_back(g.text);
        return std::move(report_);
    }

private:
    bool AtEnd() const { return pos_ >= tokens_.size(); }
    const std::string& Peek(size_t ahead = 0) const {
        static const std::string empty;
        return pos_ + ahead < tokens_.size() ? tokens_[pos_ + ahead] : empty;
    }
    Section& Current() { return report_.sections.back(); }

    Group& Add(GroupKind kind, size_t count = 1) {
        Group g;
        g.kind = kind;
        for (size_t i = 0; i < count && pos_ < tokens_.size(); ++i, ++pos_) {
            if (i) g.text += ' ';
            g.text += tokens_[pos_];
        }
        Current().groups.push_back(std::move(g));
        return Current().groups.back();
    }

    bool IsTaf() const { return report_.kind == ReportKind::kTaf; }

    static bool IsStation(const std::string& s) {
        return s.size() == 4 && IsUpper(s[0]) &&
               std::all_of(s.begin() + 1, s.end(), [](char c) { return IsUpper(c) || IsDigit(c); });
    }

    void Header() {
        const std::string& first = Peek();
        if (first == "METAR" || first == "SPECI" || first == "TAF") {
            report_.kind = first == "METAR"   ? ReportKind::kMetar
                           : first == "SPECI" ? ReportKind::kSpeci
                                              : ReportKind::kTaf;
            Add(GroupKind::kReportType).word = first;
        }
        // Flags that some centres put before the station; AMD counts only here.
        while (!AtEnd() && Flag(/*beforeStation=*/true)) {
        }
        if (!AtEnd() && IsStation(Peek()) && !IsKeyword(Peek())) {
            report_.station = Peek();
            Add(GroupKind::kStation).word = report_.station;
        }
        DayTime t;
        if (!AtEnd() && ParseDayTimeZ(Peek(), t)) {
            report_.issued = t;
            Add(GroupKind::kIssueTime).time = t;
        }
        // Flags before the validity ("TAF KXYZ 181120Z COR 1812/1918"); some
        // centres put AMD here too, still in the heading.
        while (!AtEnd() && (Flag(false) || HeaderAmd(/*beforeValidity=*/true))) {
        }
        // A TAF without its keyword is told by its validity period.
        DayTime from, to;
        if (!AtEnd() && ParsePeriod(Peek(), from, to, /*allowOld=*/IsTaf())) {
            // Old TAFs (DDHHHH) give their change periods as HHHH.
            oldPeriods_ = Peek().find('/') == std::string::npos;
            report_.kind = ReportKind::kTaf;
            report_.validFrom = from;
            report_.validTo = to;
            Group& g = Add(GroupKind::kValidity);
            g.from = from;
            g.to = to;
        }
        while (!AtEnd() && (Flag(false) || HeaderAmd(/*beforeValidity=*/false))) {
        }
    }

    // AMD after the station: an amendment phrase ("1812/1918 AMD NOT SKED")
    // is a group of its own; a lone AMD between the issue time and the
    // validity is still the heading's amended flag ("TAF KXYZ 181120Z AMD
    // 1812/1918"), one after the validity is kept undecoded rather than
    // starting plain language that would take the forecast with it.
    bool HeaderAmd(bool beforeValidity) {
        if (Peek() != "AMD") return false;
        if (AmendmentPhrase()) return true;
        if (beforeValidity) {
            report_.amended = true;
            Add(GroupKind::kAmended);
        } else {
            Add(GroupKind::kNotDecoded);
        }
        return true;
    }

    // The US phrases about amendments, wherever they stand: "AMD NOT SKED"
    // and "AMD LTD TO CLD VIS AND WIND". Each is one plain-language group
    // that ends with the phrase and leaves the section's order of groups as
    // it was.
    size_t AmendmentPhraseLength() const {
        if (Peek() != "AMD") return 0;
        if (Peek(1) == "NOT" && Peek(2) == "SKED") return 3;
        if (Peek(1) != "LTD" || Peek(2) != "TO") return 0;
        static const char* const kWhat[] = {"CLD", "VIS", "WIND", "WND", "AND"};
        size_t n = 3, end = 3;
        while (IsOneOf(Peek(n), kWhat, sizeof(kWhat) / sizeof(kWhat[0]))) {
            ++n;
            if (Peek(n - 1) != "AND") end = n;
        }
        return end > 3 ? end : 0;
    }

    bool AmendmentPhrase() {
        const size_t n = AmendmentPhraseLength();
        if (n == 0) return false;
        Add(GroupKind::kPlainText, n);
        return true;
    }

    static bool IsKeyword(const std::string& s) {
        static const char* const words[] = {"AUTO", "CAVOK", "NOSIG", "TEMPO", "BECMG", "NSW",
                                            "CCA",  "CCB",   "RMK",   "INTER", "METAR", "SPECI"};
        return IsOneOf(s, words, sizeof(words) / sizeof(words[0]));
    }

    // AUTO, COR, AMD, NIL, CNL, CCx: report flags. AMD is the amended flag
    // only before the station ("TAF AMD KJFK ..."); later it is plain
    // language ("AMD NOT SKED").
    bool Flag(bool beforeStation) {
        const std::string& t = Peek();
        if (t == "COR" || (t.size() == 3 && t[0] == 'C' && t[1] == 'C' && IsUpper(t[2]))) {
            report_.corrected = true;
            Add(GroupKind::kCorrected);
        } else if (t == "AMD" && beforeStation) {
            report_.amended = true;
            Add(GroupKind::kAmended);
        } else if (beforeStation) {
            return false;
        } else if (t == "AUTO") {
            report_.automatic = true;
            Add(GroupKind::kAutomatic);
        } else if (t == "NIL") {
            report_.nil = true;
            Add(GroupKind::kNil);
        } else if (t == "CNL") {
            report_.cancelled = true;
            Add(GroupKind::kCancelled);
        } else {
            return false;
        }
        return true;
    }

    // Whether the tokens at pos_ start a new section; s and count describe it.
    bool SectionAt(Section& s, size_t& count) const {
        const std::string& t = Peek();
        count = 1;
        std::string word;
        DayTime at;
        if (t == "NOSIG") {
            s.kind = SectionKind::kNoSignificantChange;
        } else if (t == "BECMG" || t == "TEMPO" || t == "INTER") {
            s.kind = t == "BECMG"   ? SectionKind::kBecoming
                     : t == "TEMPO" ? SectionKind::kTemporary
                                    : SectionKind::kIntermittent;
        } else if (t.size() == 6 && t.compare(0, 4, "PROB") == 0 && (t.substr(4) == "30" || t.substr(4) == "40")) {
            s.kind = SectionKind::kProbability;
            s.probability = Num(t.substr(4));
            if (Peek(1) == "TEMPO" || Peek(1) == "INTER") {
                s.temporary = true;
                count = 2;
            }
        } else if (IsTaf() && t.size() == 8 && t.compare(0, 2, "FM") == 0 && AllDigits(std::string_view(t).substr(2))) {
            s.kind = SectionKind::kFrom;
            s.from = {Num(t.substr(2, 2)), Num(t.substr(4, 2)), Num(t.substr(6, 2))};
            return ValidDay(s.from.day) && ValidHour(s.from.hour) && ValidMinute(s.from.minute);
        } else if (IsTaf() && t.size() == 6 && t.compare(0, 2, "FM") == 0 && AllDigits(std::string_view(t).substr(2))) {
            s.kind = SectionKind::kFrom;
            s.from = {-1, Num(t.substr(2, 2)), Num(t.substr(4, 2))};
            return ValidHour(s.from.hour) && ValidMinute(s.from.minute);
        } else if (!IsTaf() && ParseTrendTime(t, word, at)) {
            // A bare FM, TL or AT time starts a METAR trend of its own.
            s.kind = SectionKind::kFrom;
            count = 0;
        } else {
            return false;
        }
        if (s.kind == SectionKind::kNoSignificantChange || (s.kind == SectionKind::kFrom && count > 0)) return true;
        // The period: DDHH/DDHH (or HHHH in old TAFs); FM/TL/AT times or an
        // HHMM/HHMM period in a METAR trend.
        if (IsTaf()) {
            if (ParsePeriod(Peek(count), s.from, s.to, false) ||
                (oldPeriods_ && ParseHourPeriod(Peek(count), s.from, s.to)))
                ++count;
        } else if (ParseClockPeriod(Peek(count), s.from, s.to)) {
            ++count;
        } else {
            while (ParseTrendTime(Peek(count), word, at)) {
                (word == "FM" ? s.from : word == "TL" ? s.to : s.at) = at;
                ++count;
            }
        }
        return true;
    }

    // Starts a new section at a change group; consumes its words and period.
    bool Change() {
        Section s;
        size_t count = 0;
        if (!SectionAt(s, count)) return false;
        report_.sections.push_back(std::move(s));
        stage_ = kStageStart;
        Add(GroupKind::kChange, count);
        return true;
    }

    bool AtSectionStart() const {
        Section s;
        size_t count = 0;
        return AtEnd() || Peek() == "RMK" || SectionAt(s, count);
    }

    void Body() {
        while (!AtEnd()) {
            const std::string& t = Peek();
            if (t == "RMK") {
                std::string rest;
                for (size_t i = pos_ + 1; i < tokens_.size(); ++i) {
                    if (!rest.empty()) rest += ' ';
                    rest += tokens_[i];
                }
                report_.remarks = std::move(rest);
                Add(GroupKind::kRemarks, tokens_.size() - pos_);
                return;
            }
            if (Change() || Flag(false)) continue;
            if (AmendmentPhrase() || PlainText()) continue;
            Weather(t);
        }
    }

    // A word that is no group starts plain language when it is a word of
    // such text, or when another such word follows it; it and everything up
    // to the next section start (or amendment phrase) are kept as one group
    // of text.
    bool PlainText() {
        const std::string& t = Peek();
        if (!AllLetters(t) || t.size() > kLongestGroup) return false;
        const bool plain = IsPlainWord(t) || (!IsGroupWord(t) && AllLetters(Peek(1)) && !IsGroupWord(Peek(1)) &&
                                              !IsKeyword(Peek(1)) && Peek(1) != "RMK");
        if (!plain || IsGroupWord(t)) return false;
        size_t count = 0;
        const size_t start = pos_;
        do {
            ++pos_;
            ++count;
        } while (!AtSectionStart() && AmendmentPhraseLength() == 0);
        pos_ = start;
        Add(GroupKind::kPlainText, count);
        stage_ = kStageLater;
        return true;
    }

    // Whether a word of letters alone is a group the decoder knows.
    static bool IsGroupWord(const std::string& t) {
        Phenomenon ph;
        Cloud cloud;
        ColourState colour;
        RunwayState state;
        return IsKeyword(t) || t == "M" || t == "CB" || t == "TCU" || t == "WS" || t == "ALL" || t == "RWY" ||
               t == "RWYS" || t == "NIL" || t == "CNL" || t == "COR" || t == "NDV" ||
               ParsePhenomenon(t, ph) || ParseCloud(t, cloud) || ParseColourState(t, colour) ||
               ParseRunwayState(t, state) ||
               (t.size() > 2 && t.compare(0, 2, "RE") == 0 && ParsePhenomenon(std::string_view(t).substr(2), ph));
    }

    Group& Repeated() {
        Group& g = Add(GroupKind::kNotDecoded);
        g.reason = "repeated";
        return g;
    }

    void Later() { stage_ = kStageLater; }

    // One group of weather (or two or three tokens for "1 1/2SM", "WS R24", "WS ALL RWY").
    void Weather(const std::string& t) {
        Conditions& c = Current().conditions;
        if (t.size() > kLongestGroup) {
            Add(GroupKind::kNotDecoded);
            return;
        }
        Wind wind;
        WindSector sector;
        Visibility vis;
        RunwayVisualRange rvr;
        Phenomenon ph;
        Cloud cloud;
        TemperatureDew td;
        Pressure pressure;
        ExtremeTemperature extreme;
        WindShear ws;
        RunwayState state;
        ColourState colour;
        IcingTurbulence layer;
        Rainfall rain;
        SeaState sea;
        bool directional = false;
        const bool visibilityMayStand = stage_ <= kStageVisibility;

        DayTime time;
        if (report_.issued.hour < 0 && ParseDayTimeZ(t, time)) {
            // The time after a group that was not understood.
            report_.issued = time;
            Add(GroupKind::kIssueTime).time = time;
        } else if (ParseWind(t, wind)) {
            if (c.wind) {
                Repeated();
                return;
            }
            c.wind = wind;
            Add(GroupKind::kWind).wind = wind;
            stage_ = std::max(stage_, kStageWind);
        } else if (ParseSector(t, sector)) {
            if (c.sector) {
                Repeated();
                return;
            }
            c.sector = sector;
            Add(GroupKind::kWindSector).sector = sector;
            stage_ = std::max(stage_, kStageWind);
        } else if (t == "CAVOK") {
            c.cavok = true;
            Add(GroupKind::kCavok);
            stage_ = kStageVisibility;
        } else if (t == "////" && visibilityMayStand) {
            if (c.visibility) {
                Repeated();
                return;
            }
            vis.missing = true;
            c.visibility = vis;
            Add(GroupKind::kVisibility).visibility = vis;
            stage_ = kStageVisibility;
        } else if (visibilityMayStand && ParseMetreVisibility(t, vis, directional)) {
            // After the prevailing visibility a lower one, with a direction or
            // without (automatic stations), is the lowest visibility.
            const bool minimum = c.visibility && !c.minimumVisibility && !c.visibility->statuteMiles &&
                                 !c.visibility->missing && (directional || vis.metres < c.visibility->metres);
            if (minimum) {
                c.minimumVisibility = vis;
                Add(GroupKind::kMinimumVisibility).visibility = vis;
            } else if (c.visibility || c.cavok) {
                Repeated();
                return;
            } else {
                c.visibility = vis;
                Add(GroupKind::kVisibility).visibility = vis;
            }
            stage_ = kStageVisibility;
        } else if (!visibilityMayStand && (c.visibility || c.cavok) &&
                   (t == "////" || ParseMetreVisibility(t, vis, directional))) {
            // A second visibility after a group of a later kind: repeated as
            // well, and never the lowest visibility.
            Repeated();
            return;
        } else if (t.size() <= 2 && AllDigits(t) && ParseMileVisibility(t, Peek(1), vis)) {
            if (c.visibility) {
                Add(GroupKind::kNotDecoded, 2).reason = "repeated";
                return;
            }
            c.visibility = vis;
            Add(GroupKind::kVisibility, 2).visibility = vis;
            stage_ = kStageVisibility;
        } else if (ParseMileVisibility("", t, vis)) {
            if (c.visibility) {
                Repeated();
                return;
            }
            c.visibility = vis;
            Add(GroupKind::kVisibility).visibility = vis;
            stage_ = kStageVisibility;
        } else if (ParseRvr(t, rvr)) {
            c.rvr.push_back(rvr);
            Add(GroupKind::kRunwayVisualRange).rvr = rvr;
            Later();
        } else if (ParseRunwayState(t, state)) {
            Add(GroupKind::kRunwayState).runwayState = state;
            Later();
        } else if (ParseCloud(t, cloud)) {
            c.clouds.push_back(cloud);
            Add(GroupKind::kCloud).cloud = cloud;
            Later();
        } else if (t == "NSW") {
            c.noSignificantWeather = true;
            Add(GroupKind::kNoSignificantWeather);
            Later();
        } else if (ParsePhenomenon(t, ph)) {
            c.weather.push_back(ph);
            Add(GroupKind::kWeather).weather = std::move(ph);
            Later();
        } else if (JoinedWeather(t, c)) {
            Later();
        } else if (t.size() > 2 && t.compare(0, 2, "RE") == 0 && ParsePhenomenon(std::string_view(t).substr(2), ph) &&
                   !ph.missing) {
            Add(GroupKind::kRecentWeather).weather = std::move(ph);
            Later();
        } else if (ParseTemperature(t, td)) {
            c.temperature = td.temperature;
            c.dewPoint = td.dewPoint;
            Add(GroupKind::kTemperature).temperature = td;
            Later();
        } else if (t == "M") {
            // A lone M: temperature and dew point missing.
            Add(GroupKind::kTemperature);
            Later();
        } else if (ParsePressure(t, pressure)) {
            if (c.pressure) {
                Repeated();
                return;
            }
            c.pressure = pressure;
            Add(GroupKind::kPressure).pressure = pressure;
            Later();
        } else if (ParseExtreme(t, extreme)) {
            Add(GroupKind::kExtremeTemperature).extreme = extreme;
            Later();
        } else if (ParseTafWindShear(t, ws)) {
            Add(GroupKind::kWindShear).windShear = ws;
            Later();
        } else if (t == "WS" && Peek(1) == "ALL" && (Peek(2) == "RWY" || Peek(2) == "RWYS")) {
            ws.allRunways = true;
            Add(GroupKind::kWindShear, 3).windShear = ws;
            Later();
        } else if (t == "WS" && IsRunwayDesignator(Peek(1))) {
            ws.runway = RunwayOf(Peek(1));
            Add(GroupKind::kWindShear, 2).windShear = ws;
            Later();
        } else if (t == "WS" && Peek(1) == "RWY" && IsRunwayDesignator("R" + Peek(2))) {
            ws.runway = Peek(2);
            Add(GroupKind::kWindShear, 3).windShear = ws;
            Later();
        } else if (ParseColourState(t, colour)) {
            Add(GroupKind::kColourState).colour = colour;
            Later();
        } else if (ParseLayerGroup(t, '6', layer)) {
            Add(GroupKind::kIcing).layer = layer;
            Later();
        } else if (ParseLayerGroup(t, '5', layer)) {
            Add(GroupKind::kTurbulence).layer = layer;
            Later();
        } else if (ParseRainfall(t, rain)) {
            Add(GroupKind::kRainfall).rainfall = rain;
            Later();
        } else if (ParseSeaState(t, sea)) {
            Add(GroupKind::kSeaState).sea = sea;
            Later();
        } else if (t == "CB" || t == "TCU") {
            Add(GroupKind::kCloudType).cloud.type = t;
            Later();
        } else {
            Add(GroupKind::kNotDecoded);
        }
    }

    // "SA/TSRA", "-TSRA/RA": weather groups joined with a slash.
    bool JoinedWeather(const std::string& t, Conditions& c) {
        const size_t slash = t.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 >= t.size()) return false;
        std::vector<Phenomenon> parts;
        size_t begin = 0;
        while (begin <= t.size()) {
            size_t end = t.find('/', begin);
            if (end == std::string::npos) end = t.size();
            Phenomenon p;
            if (end == begin || !ParsePhenomenon(std::string_view(t).substr(begin, end - begin), p) || p.missing)
                return false;
            parts.push_back(std::move(p));
            begin = end + 1;
        }
        for (const Phenomenon& p : parts) c.weather.push_back(p);
        Group& g = Add(GroupKind::kWeather);
        g.weather = std::move(parts.front());
        g.moreWeather.assign(std::make_move_iterator(parts.begin() + 1), std::make_move_iterator(parts.end()));
        return true;
    }

    std::vector<std::string> tokens_;
    size_t pos_ = 0;
    bool oldPeriods_ = false;
    Stage stage_ = kStageStart;
    Report report_;
};

bool IsCeilingCover(const Cloud& c) { return c.cover == "BKN" || c.cover == "OVC" || c.cover == "VV"; }

FlightCategory Worse(FlightCategory a, FlightCategory b) { return a > b ? a : b; }

}  // namespace

Report DecodeReport(std::string_view text) { return Decoder(text).Run(); }

std::optional<int> CeilingFt(const Conditions& c) {
    std::optional<int> ceiling;
    for (const Cloud& cloud : c.clouds)
        if (IsCeilingCover(cloud) && cloud.heightFt >= 0 && (!ceiling || cloud.heightFt < *ceiling))
            ceiling = cloud.heightFt;
    return ceiling;
}

FlightCategory CategoryOf(const Conditions& c) {
    std::optional<FlightCategory> byVisibility, byCeiling;
    if (c.cavok) {
        byVisibility = FlightCategory::kVfr;
        byCeiling = FlightCategory::kVfr;
    }
    if (c.visibility && !c.visibility->missing) {
        const Visibility& v = *c.visibility;
        if (v.statuteMiles) {
            // "M1SM" is below 1 SM; "P6SM" above 6.
            const double miles = v.lessThan ? v.miles - 1e-9 : v.miles;
            byVisibility = miles < 1 ? FlightCategory::kLifr
                           : miles < 3 ? FlightCategory::kIfr
                           : miles <= 5 ? FlightCategory::kMvfr
                                        : FlightCategory::kVfr;
        } else {
            // Metres against the customary equivalents of 1, 3 and 5 SM.
            const double metres = v.metres;
            byVisibility = metres < 1600 ? FlightCategory::kLifr
                           : metres < 4800 ? FlightCategory::kIfr
                           : metres <= 8000 ? FlightCategory::kMvfr
                                            : FlightCategory::kVfr;
        }
    }
    bool cloudsKnown = !c.clouds.empty();
    for (const Cloud& cloud : c.clouds)
        if (cloud.missingCover || (IsCeilingCover(cloud) && cloud.heightFt < 0)) cloudsKnown = false;
    const std::optional<int> ceiling = CeilingFt(c);
    if (ceiling) {
        const FlightCategory f = *ceiling < 500    ? FlightCategory::kLifr
                                 : *ceiling < 1000 ? FlightCategory::kIfr
                                 : *ceiling <= 3000 ? FlightCategory::kMvfr
                                                    : FlightCategory::kVfr;
        // A lower layer that was not measured can only make it worse.
        if (cloudsKnown || f == FlightCategory::kLifr) byCeiling = f;
    } else if (cloudsKnown && !byCeiling) {
        byCeiling = FlightCategory::kVfr;
    }
    if (byVisibility && byCeiling) return Worse(*byVisibility, *byCeiling);
    if (byVisibility == FlightCategory::kLifr || byCeiling == FlightCategory::kLifr)
        return FlightCategory::kLifr;
    return FlightCategory::kUnknown;
}

std::string CategoryName(FlightCategory category) {
    switch (category) {
        case FlightCategory::kVfr: return "VFR";
        case FlightCategory::kMvfr: return "MVFR";
        case FlightCategory::kIfr: return "IFR";
        case FlightCategory::kLifr: return "LIFR";
        case FlightCategory::kUnknown: break;
    }
    return "";
}

double RelativeHumidity(double t, double td) {
    const double a = 17.625, b = 243.04;
    const double rh = 100.0 * std::exp(a * td / (b + td) - a * t / (b + t));
    return std::min(rh, 100.0);
}

double SpeedInKnots(double speed, SpeedUnit unit) {
    switch (unit) {
        case SpeedUnit::kMetresPerSecond: return speed * 3600.0 / 1852.0;
        case SpeedUnit::kKilometresPerHour: return speed * 1000.0 / 1852.0;
        case SpeedUnit::kKnots: break;
    }
    return speed;
}

}  // namespace tirvolo::weather
