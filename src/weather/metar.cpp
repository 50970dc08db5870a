#include "weather/metar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace tirvolo::weather {

namespace {

// Groups longer than this are never a known group; they are kept undecoded
// without being matched (which also bounds the matching work per group).
constexpr size_t kLongestGroup = 40;

std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isspace(u) || c == '\0') {
            if (!current.empty()) tokens.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    // The end-of-report sign, written on its own or after the last group.
    for (auto it = tokens.begin(); it != tokens.end();) {
        while (it->size() > 1 && it->back() == '=') it->pop_back();
        if (*it == "=") {
            it = tokens.erase(it);
        } else {
            ++it;
        }
    }
    return tokens;
}

int Num(const std::string& s) {
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        v = v * 10 + (c - '0');
        if (v > 1000000) return -1;
    }
    return s.empty() ? -1 : v;
}

// "M05" -> -5, "12" -> 12.
int SignedTemp(const std::string& s) {
    return s[0] == 'M' ? -Num(s.substr(1)) : Num(s);
}

bool EndsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Match(const std::string& token, const std::regex& re, std::smatch& m) {
    return token.size() <= kLongestGroup && std::regex_match(token, m, re);
}

bool ValidDay(int d) { return d >= 1 && d <= 31; }
bool ValidHour(int h) { return h >= 0 && h <= 24; }
bool ValidMinute(int m) { return m >= 0 && m <= 59; }

bool ParseDayTimeZ(const std::string& token, DayTime& t) {
    static const std::regex re("(\\d{2})(\\d{2})(\\d{2})Z");
    std::smatch m;
    if (token.size() != 7 || !Match(token, re, m)) return false;
    t = {Num(m[1]), Num(m[2]), Num(m[3])};
    return ValidDay(t.day) && t.hour <= 23 && ValidMinute(t.minute);
}

// DDHH/DDHH, or the older DDHHHH (day, first hour, last hour).
bool ParsePeriod(const std::string& token, DayTime& from, DayTime& to, bool allowOld) {
    static const std::regex re("(\\d{2})(\\d{2})/(\\d{2})(\\d{2})");
    static const std::regex old("(\\d{2})(\\d{2})(\\d{2})");
    std::smatch m;
    if (token.size() != 9 && token.size() != 6) return false;
    if (Match(token, re, m)) {
        from = {Num(m[1]), Num(m[2]), -1};
        to = {Num(m[3]), Num(m[4]), -1};
    } else if (allowOld && Match(token, old, m)) {
        from = {Num(m[1]), Num(m[2]), -1};
        to = {Num(m[1]), Num(m[3]), -1};
    } else {
        return false;
    }
    return ValidDay(from.day) && ValidHour(from.hour) && ValidDay(to.day) && ValidHour(to.hour);
}

// HHHH: the oldest TAF change-group period, hours only.
bool ParseHourPeriod(const std::string& token, DayTime& from, DayTime& to) {
    static const std::regex re("(\\d{2})(\\d{2})");
    std::smatch m;
    if (token.size() != 4 || !Match(token, re, m)) return false;
    from = {-1, Num(m[1]), -1};
    to = {-1, Num(m[2]), -1};
    return ValidHour(from.hour) && ValidHour(to.hour);
}

SpeedUnit UnitOf(const std::string& s) {
    if (s == "MPS") return SpeedUnit::kMetresPerSecond;
    if (s == "KMH") return SpeedUnit::kKilometresPerHour;
    return SpeedUnit::kKnots;
}

bool ParseWind(const std::string& token, Wind& w) {
    static const std::regex re("(\\d{3}|VRB|///)(P?)(\\d{2,3}|//)(?:G(P?)(\\d{2,3}))?(KT|MPS|KMH)");
    std::smatch m;
    if (!EndsWith(token, "KT") && !EndsWith(token, "MPS") && !EndsWith(token, "KMH")) return false;
    if (!Match(token, re, m)) return false;
    w = Wind{};
    w.unit = UnitOf(m[6]);
    const std::string dir = m[1], speed = m[3];
    if (dir == "///" && speed == "//" && !m[5].matched) {
        w.missing = true;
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
    w.speedAbove = m[2].length() > 0;
    if (m[5].matched) {
        w.gust = Num(m[5]);
        w.gustAbove = m[4].length() > 0;
    }
    return true;
}

bool ParseSector(const std::string& token, WindSector& s) {
    static const std::regex re("(\\d{3})V(\\d{3})");
    std::smatch m;
    if (token.size() != 7 || token[3] != 'V' || !Match(token, re, m)) return false;
    s = {Num(m[1]), Num(m[2])};
    return s.from <= 360 && s.to <= 360;
}

// "1/2", "3/4", "10", "15": statute miles; false for a zero denominator.
bool MilesValue(const std::string& s, double& miles) {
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
bool ParseMetreVisibility(const std::string& token, Visibility& v, bool& directional) {
    static const std::regex re("(\\d{4})(NDV|N|NE|E|SE|S|SW|W|NW)?");
    std::smatch m;
    if (token.size() < 4 || token.size() > 7 || !IsDigit(token[0]) || !Match(token, re, m))
        return false;
    v = Visibility{};
    v.metres = Num(m[1]);
    v.moreThan = v.metres == 9999;
    v.lessThan = v.metres == 0;
    const std::string suffix = m[2];
    directional = !suffix.empty() && suffix != "NDV";
    if (suffix == "NDV") v.noDirectionalVariation = true;
    else v.direction = suffix;
    return true;
}

// Statute miles: "10SM", "1/2SM", "M1/4SM", "P6SM"; whole is the whole-mile
// group before a fraction ("1 1/2SM"), or "" alone.
bool ParseMileVisibility(const std::string& whole, const std::string& token, Visibility& v) {
    static const std::regex re("([PM]?)(\\d{1,2}|\\d{1,2}/\\d{1,2})SM");
    std::smatch m;
    if (!EndsWith(token, "SM") || !Match(token, re, m)) return false;
    v = Visibility{};
    double miles = 0;
    const std::string value = m[2];
    if (!MilesValue(value, miles)) return false;
    if (!whole.empty()) {
        if (value.find('/') == std::string::npos || !m[1].str().empty()) return false;
        miles += Num(whole);
        v.milesText = whole + " " + value;
    } else {
        v.milesText = value;
    }
    v.statuteMiles = true;
    v.miles = miles;
    v.metres = miles * kMetresPerStatuteMile;
    v.moreThan = m[1] == "P";
    v.lessThan = m[1] == "M";
    return true;
}

bool ParseRvr(const std::string& token, RunwayVisualRange& r) {
    static const std::regex re("R(\\d{2}[LCR]?)/([PM]?)(\\d{4})(?:V([PM]?)(\\d{4}))?(FT)?(?:/?([UDN]))?");
    static const std::regex missing("R(\\d{2}[LCR]?)/(/{4})(FT)?");
    std::smatch m;
    r = RunwayVisualRange{};
    if (token.size() < 5 || token[0] != 'R' || token.find('/') == std::string::npos) return false;
    if (Match(token, missing, m)) {
        r.runway = m[1];
        r.missing = true;
        r.feet = m[3].matched;
        return true;
    }
    if (!Match(token, re, m)) return false;
    r.runway = m[1];
    r.valuePrefix = m[2].length() ? m[2].str()[0] : 0;
    r.value = Num(m[3]);
    if (m[5].matched) {
        r.maxValue = Num(m[5]);
        r.maxPrefix = m[4].length() ? m[4].str()[0] : 0;
    }
    r.feet = m[6].matched;
    r.tendency = m[7].matched ? m[7].str()[0] : 0;
    return true;
}

bool ParseRunwayState(const std::string& token, RunwayState& r) {
    static const std::regex re("R(\\d{2}[LCR]?)/([0-9/])([1259/])(\\d{2}|//)(\\d{2}|//)");
    static const std::regex cleared("R(\\d{2}[LCR]?)/CLRD(\\d{2}|//)");
    std::smatch m;
    r = RunwayState{};
    if (token == "R/SNOCLO" || token == "SNOCLO") {
        r.closedBySnow = true;
        return true;
    }
    if (token.size() < 8 || token[0] != 'R') return false;
    if (Match(token, cleared, m)) {
        r.runway = m[1];
        r.cleared = true;
        r.friction = m[2];
        return true;
    }
    if (!Match(token, re, m)) return false;
    r.runway = m[1];
    r.deposit = m[2].str()[0];
    r.extent = m[3].str()[0];
    r.depth = m[4];
    r.friction = m[5];
    return r.depth != "91" && (r.friction == "//" || Num(r.friction) <= 95 || r.friction == "99");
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
bool ParsePhenomenon(const std::string& code, Phenomenon& p) {
    p = Phenomenon{};
    p.code = code;
    if (code == "//") {
        p.missing = true;
        return true;
    }
    if (code.size() > 12) return false;
    size_t i = 0;
    if (code.compare(0, 2, "VC") == 0) {
        p.vicinity = true;
        i = 2;
    } else if (!code.empty() && (code[0] == '-' || code[0] == '+')) {
        p.intensity = code.substr(0, 1);
        i = 1;
        // "+VCTS" is not a form; "-VCSH" is occasionally seen: keep it.
        if (code.compare(1, 2, "VC") == 0) {
            p.vicinity = true;
            i = 3;
        }
    }
    if ((code.size() - i) % 2 != 0) return false;
    if (i + 2 <= code.size() && IsOneOf(std::string_view(code).substr(i, 2), kDescriptors, 8)) {
        p.descriptor = code.substr(i, 2);
        i += 2;
        // "TSSH" is not standard but "SHRA" after TS is written TSRA; allow TSGR etc.
    }
    for (; i + 2 <= code.size(); i += 2) {
        const std::string two = code.substr(i, 2);
        if (!IsOneOf(two, kKinds, sizeof(kKinds) / sizeof(kKinds[0]))) return false;
        if (std::find(p.kinds.begin(), p.kinds.end(), two) != p.kinds.end()) return false;
        p.kinds.push_back(two);
    }
    if (p.descriptor.empty() && p.kinds.empty()) return false;
    if (!p.intensity.empty() && p.kinds.empty() && p.descriptor != "SH" && p.descriptor != "TS")
        return false;
    return true;
}

bool ParseCloud(const std::string& token, Cloud& c) {
    static const std::regex layer("(FEW|SCT|BKN|OVC)(\\d{3}|///)(CB|TCU|///)?");
    static const std::regex vv("VV(\\d{3}|///)");
    static const std::regex missing("(?:/{6}|/{3}\\d{3})(CB|TCU|///)?");
    std::smatch m;
    c = Cloud{};
    if (token.size() < 3 || !(std::isupper(static_cast<unsigned char>(token[0])) || token[0] == '/'))
        return false;
    if (token == "NSC" || token == "NCD" || token == "SKC" || token == "CLR") {
        c.cover = token;
        return true;
    }
    if (Match(token, layer, m)) {
        c.cover = m[1];
        c.heightFt = m[2] == "///" ? -1 : Num(m[2]) * 100;
        c.type = m[3];
        return true;
    }
    if (Match(token, vv, m)) {
        c.cover = "VV";
        c.heightFt = m[1] == "///" ? -1 : Num(m[1]) * 100;
        return true;
    }
    if (Match(token, missing, m)) {
        c.missingCover = true;
        c.heightFt = token.compare(3, 3, "///") == 0 ? -1 : Num(token.substr(3, 3)) * 100;
        c.type = m[1];
        return true;
    }
    return false;
}

bool ParseTemperature(const std::string& token, TemperatureDew& t) {
    static const std::regex re("(M?\\d{2}|//)/(M?\\d{2}|//)?");
    std::smatch m;
    if (token.size() < 3 || token.size() > 7 || token.find('/') == std::string::npos ||
        !Match(token, re, m))
        return false;
    t = TemperatureDew{};
    if (m[1] != "//") t.temperature = SignedTemp(m[1]);
    if (m[2].matched && m[2] != "//") t.dewPoint = SignedTemp(m[2]);
    return true;
}

bool ParsePressure(const std::string& token, Pressure& p) {
    static const std::regex re("([QA])(\\d{4}|////)");
    static const std::regex ins("QNH(\\d{4})INS");
    std::smatch m;
    p = Pressure{};
    std::string unit, digits;
    if (token.size() < 5 || (token[0] != 'Q' && token[0] != 'A')) return false;
    if (Match(token, re, m)) {
        unit = m[1];
        digits = m[2];
    } else if (Match(token, ins, m)) {
        unit = "A";
        digits = m[1];
    } else {
        return false;
    }
    p.unit = unit == "A" ? PressureUnit::kInchesOfMercury : PressureUnit::kHectopascal;
    if (digits == "////") {
        p.missing = true;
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
    return p.hectopascal >= 850 && p.hectopascal <= 1100;
}

bool ParseExtreme(const std::string& token, ExtremeTemperature& e) {
    static const std::regex re("(TX|TN)(M?\\d{1,2})/(\\d{2})(\\d{2})Z");
    std::smatch m;
    if (token.compare(0, 2, "TX") != 0 && token.compare(0, 2, "TN") != 0) return false;
    if (!Match(token, re, m)) return false;
    e.maximum = m[1] == "TX";
    e.temperature = SignedTemp(m[2]);
    e.at = {Num(m[3]), Num(m[4]), -1};
    return ValidDay(e.at.day) && ValidHour(e.at.hour);
}

bool ParseTafWindShear(const std::string& token, WindShear& ws) {
    static const std::regex re("WS(\\d{3})/(\\d{3}\\d{2,3}(?:G\\d{2,3})?(?:KT|MPS|KMH))");
    std::smatch m;
    if (token.compare(0, 2, "WS") != 0 || !Match(token, re, m)) return false;
    ws = WindShear{};
    ws.heightFt = Num(m[1]) * 100;
    return ParseWind(m[2], ws.wind);
}

bool IsRunwayDesignator(const std::string& s) {
    static const std::regex re("(?:R|RWY)(\\d{2}[LCR]?)");
    std::smatch m;
    return Match(s, re, m);
}

std::string RunwayOf(const std::string& s) {
    return s.rfind("RWY", 0) == 0 ? s.substr(3) : s.substr(1);
}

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
        for (size_t i = 0; i < count && pos_ < tokens_.size(); ++i, ++pos_)
            g.text += (i ? " " : "") + tokens_[pos_];
        Current().groups.push_back(std::move(g));
        return Current().groups.back();
    }

    bool IsTaf() const { return report_.kind == ReportKind::kTaf; }

    void Header() {
        const std::string& first = Peek();
        if (first == "METAR" || first == "SPECI" || first == "TAF") {
            report_.kind = first == "METAR"   ? ReportKind::kMetar
                           : first == "SPECI" ? ReportKind::kSpeci
                                              : ReportKind::kTaf;
            Add(GroupKind::kReportType).word = first;
        }
        // Flags that some centres put before the station.
        while (!AtEnd() && Flag(/*beforeStation=*/true)) {
        }
        static const std::regex station("[A-Z][A-Z0-9]{3}");
        std::smatch m;
        if (!AtEnd() && Match(Peek(), station, m) && !IsKeyword(Peek())) {
            report_.station = Peek();
            Add(GroupKind::kStation).word = report_.station;
        }
        DayTime t;
        if (!AtEnd() && ParseDayTimeZ(Peek(), t)) {
            report_.issued = t;
            Add(GroupKind::kIssueTime).time = t;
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
        while (!AtEnd() && Flag(false)) {
        }
    }

    static bool IsKeyword(const std::string& s) {
        static const char* const words[] = {"AUTO", "CAVOK", "NOSIG", "TEMPO", "BECMG", "NSW",
                                            "CCA",  "CCB",   "RMK",   "INTER", "METAR", "SPECI"};
        return IsOneOf(s, words, sizeof(words) / sizeof(words[0]));
    }

    // AUTO, COR, AMD, NIL, CNL, CCx: report flags.
    bool Flag(bool beforeStation) {
        const std::string& t = Peek();
        static const std::regex cc("CC[A-Z]");
        std::smatch m;
        if (t == "COR" || Match(t, cc, m)) {
            report_.corrected = true;
            Add(GroupKind::kCorrected);
        } else if (t == "AMD") {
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

    // Starts a new section at a change group; consumes its words and period.
    bool Change() {
        const std::string& t = Peek();
        static const std::regex fm6("FM(\\d{2})(\\d{2})(\\d{2})");
        static const std::regex fm4("FM(\\d{2})(\\d{2})");
        static const std::regex prob("PROB(30|40)");
        std::smatch m;
        Section s;
        size_t count = 1;
        if (t == "NOSIG") {
            s.kind = SectionKind::kNoSignificantChange;
        } else if (t == "BECMG" || t == "TEMPO" || t == "INTER") {
            s.kind = t == "BECMG"   ? SectionKind::kBecoming
                     : t == "TEMPO" ? SectionKind::kTemporary
                                    : SectionKind::kIntermittent;
        } else if (Match(t, prob, m)) {
            s.kind = SectionKind::kProbability;
            s.probability = Num(m[1]);
            if (Peek(1) == "TEMPO" || Peek(1) == "INTER") {
                s.temporary = true;
                count = 2;
            }
        } else if (IsTaf() && Match(t, fm6, m)) {
            s.kind = SectionKind::kFrom;
            s.from = {Num(m[1]), Num(m[2]), Num(m[3])};
            if (!ValidDay(s.from.day) || !ValidHour(s.from.hour) || !ValidMinute(s.from.minute))
                return false;
        } else if (IsTaf() && Match(t, fm4, m)) {
            s.kind = SectionKind::kFrom;
            s.from = {-1, Num(m[1]), Num(m[2])};
            if (!ValidHour(s.from.hour) || !ValidMinute(s.from.minute)) return false;
        } else {
            return false;
        }
        if (s.kind != SectionKind::kFrom && s.kind != SectionKind::kNoSignificantChange) {
            // The period: DDHH/DDHH (or HHHH in old TAFs), or FM/TL/AT times in a METAR trend.
            if (IsTaf()) {
                if (ParsePeriod(Peek(count), s.from, s.to, false) ||
                    (oldPeriods_ && ParseHourPeriod(Peek(count), s.from, s.to)))
                    ++count;
            } else {
                static const std::regex when("(FM|TL|AT)(\\d{2})(\\d{2})");
                while (Match(Peek(count), when, m)) {
                    const DayTime at{-1, Num(m[2]), Num(m[3])};
                    if (!ValidHour(at.hour) || !ValidMinute(at.minute)) break;
                    const std::string word = m[1];
                    (word == "FM" ? s.from : word == "TL" ? s.to : s.at) = at;
                    ++count;
                }
            }
        }
        report_.sections.push_back(std::move(s));
        Add(GroupKind::kChange, count);
        return true;
    }

    void Body() {
        while (!AtEnd()) {
            const std::string& t = Peek();
            if (t == "RMK") {
                std::string rest;
                for (size_t i = pos_ + 1; i < tokens_.size(); ++i)
                    rest += (rest.empty() ? "" : " ") + tokens_[i];
                report_.remarks = rest;
                Add(GroupKind::kRemarks, tokens_.size() - pos_);
                return;
            }
            if (Change() || Flag(false)) continue;
            Weather(t);
        }
    }

    // One group of weather (or two or three tokens for "1 1/2SM", "WS R24", "WS ALL RWY").
    void Weather(const std::string& t) {
        Conditions& c = Current().conditions;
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
        bool directional = false;
        static const std::regex wholeMiles("\\d{1,2}");
        std::smatch m;

        DayTime time;
        if (report_.issued.hour < 0 && ParseDayTimeZ(t, time)) {
            // The time after a group that was not understood.
            report_.issued = time;
            Add(GroupKind::kIssueTime).time = time;
        } else if (ParseWind(t, wind)) {
            c.wind = wind;
            Add(GroupKind::kWind).wind = wind;
        } else if (ParseSector(t, sector)) {
            c.sector = sector;
            Add(GroupKind::kWindSector).sector = sector;
        } else if (t == "CAVOK") {
            c.cavok = true;
            Add(GroupKind::kCavok);
        } else if (t == "////") {
            vis = Visibility{};
            vis.missing = true;
            c.visibility = vis;
            Add(GroupKind::kVisibility).visibility = vis;
        } else if (ParseMetreVisibility(t, vis, directional)) {
            if (directional && c.visibility) {
                c.minimumVisibility = vis;
                Add(GroupKind::kMinimumVisibility).visibility = vis;
            } else {
                c.visibility = vis;
                Add(GroupKind::kVisibility).visibility = vis;
            }
        } else if (Match(t, wholeMiles, m) && ParseMileVisibility(t, Peek(1), vis)) {
            c.visibility = vis;
            Add(GroupKind::kVisibility, 2).visibility = vis;
        } else if (ParseMileVisibility("", t, vis)) {
            c.visibility = vis;
            Add(GroupKind::kVisibility).visibility = vis;
        } else if (ParseRvr(t, rvr)) {
            c.rvr.push_back(rvr);
            Add(GroupKind::kRunwayVisualRange).rvr = rvr;
        } else if (RunwayState state; ParseRunwayState(t, state)) {
            Add(GroupKind::kRunwayState).runwayState = state;
        } else if (ParseCloud(t, cloud)) {
            c.clouds.push_back(cloud);
            Add(GroupKind::kCloud).cloud = cloud;
        } else if (t == "NSW") {
            c.noSignificantWeather = true;
            Add(GroupKind::kNoSignificantWeather);
        } else if (ParsePhenomenon(t, ph)) {
            c.weather.push_back(ph);
            Add(GroupKind::kWeather).weather = ph;
        } else if (t.size() > 2 && t.compare(0, 2, "RE") == 0 && ParsePhenomenon(t.substr(2), ph) &&
                   !ph.missing) {
            Add(GroupKind::kRecentWeather).weather = ph;
        } else if (ParseTemperature(t, td)) {
            c.temperature = td.temperature;
            c.dewPoint = td.dewPoint;
            Add(GroupKind::kTemperature).temperature = td;
        } else if (ParsePressure(t, pressure)) {
            c.pressure = pressure;
            Add(GroupKind::kPressure).pressure = pressure;
        } else if (ParseExtreme(t, extreme)) {
            Add(GroupKind::kExtremeTemperature).extreme = extreme;
        } else if (ParseTafWindShear(t, ws)) {
            Add(GroupKind::kWindShear).windShear = ws;
        } else if (t == "WS" && Peek(1) == "ALL" && (Peek(2) == "RWY" || Peek(2) == "RWYS")) {
            ws = WindShear{};
            ws.allRunways = true;
            Add(GroupKind::kWindShear, 3).windShear = ws;
        } else if (t == "WS" && IsRunwayDesignator(Peek(1))) {
            ws = WindShear{};
            ws.runway = RunwayOf(Peek(1));
            Add(GroupKind::kWindShear, 2).windShear = ws;
        } else if (t == "WS" && Peek(1) == "RWY" && IsRunwayDesignator("R" + Peek(2))) {
            ws = WindShear{};
            ws.runway = Peek(2);
            Add(GroupKind::kWindShear, 3).windShear = ws;
        } else {
            Add(GroupKind::kNotDecoded);
        }
    }

    std::vector<std::string> tokens_;
    size_t pos_ = 0;
    bool oldPeriods_ = false;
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
