#include "weather/metar_text.h"

#include <cmath>

#include "core/numtext.h"

namespace tirvolo::weather {

namespace {

const char* const kDegree = "\xC2\xB0";

std::string Whole(double value) { return FormatMask(value, "0"); }

std::string Two(int v) { return FormatMask(v, "00"); }

// "the 18th at 15:00", "15:00", "the 18th at 15h" ...; no "UTC".
std::string When(const DayTime& t) {
    std::string clock = Two(t.hour) + ":" + Two(t.minute < 0 ? 0 : t.minute);
    if (t.day < 0) return clock;
    return "the " + Ordinal(t.day) + " at " + clock;
}

std::string UnitName(SpeedUnit unit) {
    switch (unit) {
        case SpeedUnit::kMetresPerSecond: return "m/s";
        case SpeedUnit::kKilometresPerHour: return "km/h";
        case SpeedUnit::kKnots: break;
    }
    return "kt";
}

// "12 kt (22 km/h)", "6 m/s (12 kt)", "more than 99 m/s (192 kt)".
std::string Speed(int speed, bool above, SpeedUnit unit) {
    const double knots = SpeedInKnots(speed, unit);
    std::string s = (above ? "more than " : "") + std::to_string(speed) + " " + UnitName(unit);
    if (unit == SpeedUnit::kKnots) return s + " (" + Whole(knots * 1.852) + " km/h)";
    return s + " (" + Whole(knots) + " kt)";
}

std::string WindText(const Wind& w) {
    if (w.missing) return "wind not measured";
    if (w.speed == 0 && w.gust < 0) return "wind calm";
    std::string s = "wind ";
    if (w.directionMissing) s += "direction not measured, speed " + Speed(w.speed, w.speedAbove, w.unit);
    else s += (w.variable ? std::string("variable") : FormatMask(w.direction, "000") + kDegree) + " at " +
              Speed(w.speed, w.speedAbove, w.unit);
    if (w.gust >= 0) s += ", gusts " + Speed(w.gust, w.gustAbove, w.unit);
    return s;
}

// Metres in a readable form: "400 m", "2400 m", "10 km".
std::string Metres(double metres) {
    if (metres < 5000) return Whole(RoundHalfEven(metres / 100) * 100) + " m";
    return Whole(metres / 1000) + " km";
}

std::string Miles(double miles) { return FormatMask(miles, "0.#") + " SM"; }

std::string Compass(const std::string& d) {
    static const std::pair<const char*, const char*> names[] = {
        {"N", "north"}, {"NE", "north-east"}, {"E", "east"}, {"SE", "south-east"},
        {"S", "south"}, {"SW", "south-west"}, {"W", "west"}, {"NW", "north-west"}};
    for (const auto& [code, name] : names)
        if (d == code) return name;
    return d;
}

std::string VisibilityValue(const Visibility& v) {
    if (v.statuteMiles) {
        const std::string prefix = v.moreThan ? "more than " : v.lessThan ? "less than " : "";
        return prefix + v.milesText + " SM (" + Metres(v.metres) + ")";
    }
    if (v.moreThan) return "10 km or more";
    if (v.lessThan) return "less than 50 m";
    const std::string metres = Whole(v.metres) + " m";
    if (v.metres >= 5000) return Whole(v.metres / 1000) + " km";
    return metres + " (" + Miles(v.metres / kMetresPerStatuteMile) + ")";
}

std::string VisibilityText(const Visibility& v, bool minimum) {
    if (v.missing) return "visibility not measured";
    // An automatic station's lowest visibility may come without a direction.
    std::string s = (minimum ? "lowest visibility " : "visibility ") + VisibilityValue(v);
    if (!v.direction.empty()) s += " towards the " + Compass(v.direction);
    if (v.noDirectionalVariation) s += " (no directional variation)";
    return s;
}

std::string RvrValue(char prefix, int value, bool feet) {
    std::string s = prefix == 'P' ? "more than " : prefix == 'M' ? "less than " : "";
    s += std::to_string(value) + (feet ? " ft (" + Whole(value * 0.3048) + " m)" : " m");
    return s;
}

std::string RvrText(const RunwayVisualRange& r) {
    std::string s = "runway " + r.runway + " visual range ";
    if (r.missing) return s + "not available";
    if (r.maxValue >= 0)
        s += "varying from " + RvrValue(r.valuePrefix, r.value, r.feet) + " to " +
             RvrValue(r.maxPrefix, r.maxValue, r.feet);
    else
        s += RvrValue(r.valuePrefix, r.value, r.feet);
    if (r.tendency == 'U') s += ", increasing";
    if (r.tendency == 'D') s += ", decreasing";
    if (r.tendency == 'N') s += ", no change";
    return s;
}

std::string RunwayStateText(const RunwayState& r) {
    const std::string runway = r.runway == "88" ? "all runways" : "runway " + r.runway;
    if (r.closedBySnow) return r.runway.empty() ? "aerodrome closed by snow" : runway + " closed by snow";
    std::string s = runway + ": ";
    if (r.frictionOnly)
        return s + (r.friction == "//" ? std::string("friction not reported")
                                       : "friction coefficient 0." + r.friction);
    std::string friction;
    if (r.friction == "99") {
        friction = "braking action unreliable";
    } else if (r.friction != "//") {
        const int bb = std::stoi(r.friction);
        static const char* const actions[] = {"poor", "medium to poor", "medium", "medium to good", "good"};
        friction = bb >= 91 ? std::string("braking action ") + actions[bb - 91]
                            : "friction coefficient 0." + r.friction;
    }
    if (r.cleared) return s + "contamination cleared" + (friction.empty() ? "" : ", " + friction);
    static const char* const deposits[] = {"clear and dry", "damp", "wet or water patches", "rime or frost",
                                           "dry snow", "wet snow", "slush", "ice",
                                           "compacted or rolled snow", "frozen ruts or ridges"};
    std::vector<std::string> parts;
    parts.push_back(r.deposit == '/' ? "deposit not reported" : deposits[r.deposit - '0']);
    if (r.extent == '1') parts.push_back("10 % or less covered");
    if (r.extent == '2') parts.push_back("11 to 25 % covered");
    if (r.extent == '5') parts.push_back("26 to 50 % covered");
    if (r.extent == '9') parts.push_back("51 to 100 % covered");
    if (r.depth == "99") {
        parts.push_back("runway not operational");
    } else if (r.depth != "//") {
        const int ee = std::stoi(r.depth);
        if (ee == 0) parts.push_back("depth less than 1 mm");
        else if (ee <= 90) parts.push_back("depth " + std::to_string(ee) + " mm");
        else if (ee >= 92 && ee <= 97) parts.push_back("depth " + std::to_string((ee - 90) * 5) + " cm");
        else if (ee == 98) parts.push_back("depth 40 cm or more");
    }
    if (!friction.empty()) parts.push_back(friction);
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? ", " : "") + parts[i];
    return s;
}

std::string KindName(const std::string& k) {
    static const std::pair<const char*, const char*> names[] = {
        {"DZ", "drizzle"},   {"RA", "rain"},          {"SN", "snow"},
        {"SG", "snow grains"}, {"IC", "ice crystals"}, {"PL", "ice pellets"},
        {"GR", "hail"},      {"GS", "small hail or snow pellets"},
        {"UP", "unknown precipitation"}, {"BR", "mist"}, {"FG", "fog"},
        {"FU", "smoke"},     {"VA", "volcanic ash"},  {"DU", "widespread dust"},
        {"SA", "sand"},      {"HZ", "haze"},          {"PY", "spray"},
        {"PO", "dust or sand whirls"}, {"SQ", "squalls"}, {"FC", "funnel cloud"},
        {"SS", "sandstorm"}, {"DS", "duststorm"}};
    for (const auto& [code, name] : names)
        if (k == code) return name;
    return k;
}

bool IsPrecipitation(const std::string& k) {
    return k == "DZ" || k == "RA" || k == "SN" || k == "SG" || k == "IC" || k == "PL" ||
           k == "GR" || k == "GS" || k == "UP";
}

std::string JoinAnd(const std::vector<std::string>& parts) {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) s += i + 1 == parts.size() ? " and " : ", ";
        s += parts[i];
    }
    return s;
}

std::string PhenomenonText(const Phenomenon& p, bool recent = false) {
    if (p.missing) return "present weather not observed";
    std::vector<std::string> names;
    bool precipitation = false;
    for (const std::string& k : p.kinds) {
        precipitation = precipitation || IsPrecipitation(k);
        if (k == "FC" && p.intensity == "+") names.push_back("tornado or waterspout");
        else names.push_back(KindName(k));
    }
    std::string intensity = p.intensity == "-"   ? "light "
                            : p.intensity == "+" ? (precipitation || p.descriptor == "SH" ? "heavy " : "")
                                                 : "";
    if (p.intensity == "+" && !precipitation && p.descriptor != "SH" && names.size() == 1 &&
        (p.kinds[0] == "SS" || p.kinds[0] == "DS"))
        intensity = "heavy ";
    const bool onlyUnknown = p.kinds.size() == 1 && p.kinds[0] == "UP";
    if (p.intensity.empty() && precipitation && !p.vicinity && !recent && !onlyUnknown) intensity = "moderate ";
    const std::string what = JoinAnd(names);
    std::string s;
    const std::string& d = p.descriptor;
    if (d == "TS") s = what.empty() ? intensity + "thunderstorm" : "thunderstorm with " + intensity + what;
    else if (d == "SH") s = intensity + (what.empty() ? "showers" : "showers of " + what);
    else if (d == "FZ") s = intensity + "freezing " + what;
    else if (d == "MI") s = intensity + "shallow " + what;
    else if (d == "PR") s = intensity + "partial " + what;
    else if (d == "BC") s = intensity + "patches of " + what;
    else if (d == "DR") s = intensity + "low drifting " + what;
    else if (d == "BL") s = intensity + "blowing " + what;
    else s = intensity + what;
    if (p.vicinity) s += " in the vicinity";
    return s;
}

std::string Feet(int ft) { return std::to_string(ft) + " ft (" + Whole(RoundHalfEven(ft * 0.3048 / 10) * 10) + " m)"; }

std::string TypeText(const std::string& type) {
    if (type == "CB") return ", cumulonimbus";
    if (type == "TCU") return ", towering cumulus";
    if (type == "///") return ", cloud type not observed";
    return "";
}

std::string CloudText(const Cloud& c) {
    if (c.cover == "NSC") return "no significant cloud";
    if (c.cover == "NCD") return "no cloud detected";
    if (c.cover == "SKC") return "sky clear";
    if (c.cover == "CLR") return "no cloud below 12000 ft";
    std::string s;
    if (c.cover == "VV") {
        s = "sky obscured, vertical visibility ";
        return s + (c.heightFt >= 0 ? Feet(c.heightFt) : "not measured");
    }
    if (c.missingCover && c.heightFt < 0) return "cloud not observed" + TypeText(c.type);
    if (c.missingCover) s = "cloud cover not observed";
    else if (c.cover == "FEW") s = "few clouds (1-2 oktas)";
    else if (c.cover == "SCT") s = "scattered clouds (3-4 oktas)";
    else if (c.cover == "BKN") s = "broken clouds (5-7 oktas)";
    else s = "overcast (8 oktas)";
    s += c.heightFt >= 0 ? " at " + Feet(c.heightFt) : ", height not measured";
    return s + TypeText(c.type);
}

std::string Celsius(int t) {
    return std::to_string(t) + " " + kDegree + "C (" + Whole(t * 9.0 / 5.0 + 32) + " " + kDegree + "F)";
}

std::string TemperatureText(const TemperatureDew& t) {
    std::string s = "temperature " + (t.temperature ? Celsius(*t.temperature) : "not measured");
    s += ", dew point " + (t.dewPoint ? Celsius(*t.dewPoint) : "not measured");
    if (t.temperature && t.dewPoint)
        s += ", relative humidity " + Whole(RelativeHumidity(*t.temperature, *t.dewPoint)) + " %";
    return s;
}

std::string PressureText(const Pressure& p) {
    if (p.missing) return "QNH not available";
    return "QNH " + Whole(p.hectopascal) + " hPa (" + FormatMask(p.inches, "0.00") + " inHg)";
}

std::string ColourText(const ColourState& c) {
    static const struct {
        const char* code;
        const char* name;
        const char* limits;
    } kStates[] = {
        {"BLU", "blue", "visibility 8 km or more and cloud base 2500 ft or higher"},
        {"WHT", "white", "visibility 5 km or more and cloud base 1500 ft or higher"},
        {"GRN", "green", "visibility 3700 m or more and cloud base 700 ft or higher"},
        {"YLO1", "yellow 1", "visibility 2500 m or more and cloud base 500 ft or higher"},
        {"YLO2", "yellow 2", "visibility 1600 m or more and cloud base 300 ft or higher"},
        {"YLO", "yellow", "visibility 1600 m or more and cloud base 300 ft or higher"},
        {"AMB", "amber", "visibility 800 m or more and cloud base 200 ft or higher"},
        {"RED", "red", "visibility below 800 m or cloud base below 200 ft"},
    };
    std::string s = c.black ? "aerodrome not usable for reasons other than cloud or visibility" : "";
    for (const auto& state : kStates) {
        if (c.code != state.code) continue;
        if (!s.empty()) s += "; ";
        s += std::string("colour state ") + state.name + (c.plus ? " plus (better than " + std::string(state.name) + ")" : "") +
             ": " + state.limits;
    }
    return s;
}

std::string LayerRange(const IcingTurbulence& l) {
    const std::string base = l.baseFt == 0 ? std::string("the surface") : Feet(l.baseFt);
    if (l.thicknessFt == 0) return "from " + base;
    return "from " + base + " to " + Feet(l.baseFt + l.thicknessFt);
}

std::string IcingText(const IcingTurbulence& l) {
    static const char* const kIcing[] = {"trace of icing",
                                         "light mixed icing",
                                         "light rime icing in cloud",
                                         "light clear icing in precipitation",
                                         "moderate mixed icing",
                                         "moderate rime icing in cloud",
                                         "moderate clear icing in precipitation",
                                         "severe mixed icing",
                                         "severe rime icing in cloud",
                                         "severe clear icing in precipitation"};
    return std::string(kIcing[l.code - '0']) + " " + LayerRange(l);
}

std::string TurbulenceText(const IcingTurbulence& l) {
    static const char* const kTurbulence[] = {"no turbulence",
                                              "light turbulence",
                                              "occasional moderate turbulence in clear air",
                                              "frequent moderate turbulence in clear air",
                                              "occasional moderate turbulence in cloud",
                                              "frequent moderate turbulence in cloud",
                                              "occasional severe turbulence in clear air",
                                              "frequent severe turbulence in clear air",
                                              "occasional severe turbulence in cloud",
                                              "frequent severe turbulence in cloud"};
    const std::string what = l.code == 'X' ? std::string("extreme turbulence") : kTurbulence[l.code - '0'];
    return what + " " + LayerRange(l);
}

std::string RainfallText(const Rainfall& r) {
    return "rainfall " + FormatMask(r.lastTenMinutes, "0.0") + " mm in the last 10 minutes, " +
           FormatMask(r.sinceNine, "0.0") + " mm since 09:00 local time";
}

std::string SeaText(const SeaState& sea) {
    static const char* const kStates[] = {"calm (glassy)", "calm (rippled)", "smooth", "slight", "moderate",
                                          "rough", "very rough", "high", "very high", "phenomenal"};
    std::string s = "sea surface temperature " + (sea.temperature ? Celsius(*sea.temperature) : "not measured");
    if (sea.state >= 0) s += ", sea " + std::string(kStates[sea.state]);
    else if (sea.waveHeightDm >= 0) s += ", significant wave height " + FormatMask(sea.waveHeightDm / 10.0, "0.0") + " m";
    else s += ", state of the sea not reported";
    return s;
}

// Plain-language text of a forecast; the US phrases about amendments in words.
std::string PlainTextMeaning(const std::string& text) {
    if (text == "AMD NOT SKED") return "amendments not scheduled";
    if (text.rfind("AMD LTD TO ", 0) == 0) {
        static const std::pair<const char*, const char*> kWords[] = {
            {"CLD", "cloud"}, {"VIS", "visibility"}, {"WIND", "wind"}, {"WND", "wind"}, {"AND", "and"}};
        // "CLD VIS AND WIND": a comma between two things without "and".
        std::string s = "amendments limited to";
        bool lastWasThing = false;
        size_t i = 11;
        while (i < text.size()) {
            size_t end = text.find(' ', i);
            if (end == std::string::npos) end = text.size();
            const std::string word = text.substr(i, end - i);
            std::string meaning = word;
            for (const auto& [code, name] : kWords)
                if (word == code) meaning = name;
            const bool thing = meaning != word && word != "AND";
            s += (thing && lastWasThing ? ", " : " ") + meaning;
            lastWasThing = thing;
            i = end + 1;
        }
        return s;
    }
    return "plain-language text, not decoded into values";
}

std::string ReportName(ReportKind kind) {
    switch (kind) {
        case ReportKind::kSpeci: return "special weather report";
        case ReportKind::kTaf: return "terminal aerodrome forecast";
        case ReportKind::kMetar: break;
    }
    return "routine weather report";
}

}  // namespace

std::string Ordinal(int day) {
    const int lastTwo = day % 100, last = day % 10;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        if (last == 1) suffix = "st";
        else if (last == 2) suffix = "nd";
        else if (last == 3) suffix = "rd";
    }
    return std::to_string(day) + suffix;
}

std::string DescribeGroup(const Group& g, const Report& report) {
    switch (g.kind) {
        case GroupKind::kReportType: return ReportName(report.kind);
        case GroupKind::kStation: return "station " + g.word;
        case GroupKind::kIssueTime:
            return std::string(report.kind == ReportKind::kTaf ? "issued" : "observed") + " on " +
                   When(g.time) + " UTC";
        case GroupKind::kNil: return "no report available";
        case GroupKind::kAutomatic: return "automatic report, no observer";
        case GroupKind::kCorrected: return "corrected report";
        case GroupKind::kAmended: return "amended forecast";
        case GroupKind::kCancelled: return "forecast cancelled";
        case GroupKind::kValidity: return "valid from " + When(g.from) + " to " + When(g.to) + " UTC";
        case GroupKind::kWind: return WindText(g.wind);
        case GroupKind::kWindSector:
            return "wind direction varying between " + FormatMask(g.sector.from, "000") + kDegree +
                   " and " + FormatMask(g.sector.to, "000") + kDegree;
        case GroupKind::kVisibility: return VisibilityText(g.visibility, false);
        case GroupKind::kMinimumVisibility: return VisibilityText(g.visibility, true);
        case GroupKind::kCavok:
            return "ceiling and visibility OK: visibility 10 km or more, no cloud below 5000 ft, "
                   "no cumulonimbus, no significant weather";
        case GroupKind::kRunwayVisualRange: return RvrText(g.rvr);
        case GroupKind::kRunwayState: return RunwayStateText(g.runwayState);
        case GroupKind::kWeather: {
            std::string s = PhenomenonText(g.weather);
            for (const Phenomenon& p : g.moreWeather) s += " and " + PhenomenonText(p);
            return s;
        }
        case GroupKind::kCloud: return CloudText(g.cloud);
        case GroupKind::kNoSignificantWeather: return "no significant weather";
        case GroupKind::kTemperature: return TemperatureText(g.temperature);
        case GroupKind::kPressure: return PressureText(g.pressure);
        case GroupKind::kRecentWeather: return "recent " + PhenomenonText(g.weather, true);
        case GroupKind::kWindShear:
            if (g.windShear.heightFt >= 0)
                return "low-level wind shear at " + Feet(g.windShear.heightFt) + ": " +
                       WindText(g.windShear.wind);
            if (g.windShear.allRunways) return "wind shear on all runways";
            return "wind shear on runway " + g.windShear.runway;
        case GroupKind::kExtremeTemperature:
            return std::string(g.extreme.atTime ? "" : g.extreme.maximum ? "maximum " : "minimum ") + "temperature " +
                   Celsius(g.extreme.temperature) + " on " + When(g.extreme.at) + " UTC";
        case GroupKind::kNoSignificantChange:
        case GroupKind::kChange: return "";
        case GroupKind::kChangeTime: return "";
        case GroupKind::kRemarks: {
            const size_t space = g.text.find(' ');
            return "remarks: " + (space == std::string::npos ? std::string("none") : g.text.substr(space + 1));
        }
        case GroupKind::kColourState: return ColourText(g.colour);
        case GroupKind::kIcing: return IcingText(g.layer);
        case GroupKind::kTurbulence: return TurbulenceText(g.layer);
        case GroupKind::kRainfall: return RainfallText(g.rainfall);
        case GroupKind::kSeaState: return SeaText(g.sea);
        case GroupKind::kCloudType:
            return g.cloud.type == "CB" ? "cumulonimbus clouds" : "towering cumulus clouds";
        case GroupKind::kPlainText: return PlainTextMeaning(g.text);
        case GroupKind::kNotDecoded:
            if (!g.reason.empty()) return std::string(kNotDecodedText) + " (" + g.reason + ")";
            break;
    }
    return kNotDecodedText;
}

std::string DescribeSection(const Section& s, bool forecast) {
    std::string period;
    if (s.from.hour >= 0 && s.to.hour >= 0) period = "from " + When(s.from) + " to " + When(s.to) + " UTC";
    else if (s.from.hour >= 0) period = "from " + When(s.from) + " UTC";
    else if (s.to.hour >= 0) period = "until " + When(s.to) + " UTC";
    if (s.at.hour >= 0) period += std::string(period.empty() ? "" : ", ") + "at " + When(s.at) + " UTC";
    // A METAR trend without times covers the two hours after the observation.
    const std::string tail = !period.empty() ? ", " + period : forecast ? "" : " within the next 2 hours";
    switch (s.kind) {
        case SectionKind::kNoSignificantChange: return "no significant change expected in the next 2 hours";
        case SectionKind::kBecoming: return "becoming" + tail;
        case SectionKind::kTemporary: return "temporarily" + tail;
        case SectionKind::kIntermittent: return "intermittently" + tail;
        case SectionKind::kFrom: return period;
        case SectionKind::kProbability:
            return std::to_string(s.probability) + " % probability" +
                   (s.temporary ? " of temporary conditions" : "") + tail;
        case SectionKind::kBody: break;
    }
    return "";
}

unsigned CategoryColor(FlightCategory category) {
    switch (category) {
        case FlightCategory::kVfr: return 0x008000;   // green  (RGB 0, 128, 0)
        case FlightCategory::kMvfr: return 0xFF0000;  // blue   (RGB 0, 0, 255)
        case FlightCategory::kIfr: return 0x0000FF;   // red    (RGB 255, 0, 0)
        case FlightCategory::kLifr: return 0xFF00FF;  // magenta (RGB 255, 0, 255)
        case FlightCategory::kUnknown: break;
    }
    return 0;
}

std::string CategoryText(FlightCategory category) {
    switch (category) {
        case FlightCategory::kVfr: return "VFR (visual flight rules)";
        case FlightCategory::kMvfr: return "MVFR (marginal visual flight rules)";
        case FlightCategory::kIfr: return "IFR (instrument flight rules)";
        case FlightCategory::kLifr: return "LIFR (low instrument flight rules)";
        case FlightCategory::kUnknown: break;
    }
    return "";
}

DecodedView DescribeReport(const Report& report) {
    DecodedView view;
    for (const Section& s : report.sections) {
        const int indent = s.kind == SectionKind::kBody ? 0 : 1;
        for (const Group& g : s.groups) {
            DecodedLine line;
            line.group = g.kind == GroupKind::kRemarks ? "RMK" : g.text;
            line.notDecoded = g.kind == GroupKind::kNotDecoded;
            if (g.kind == GroupKind::kChange) {
                line.text = DescribeSection(s, report.kind == ReportKind::kTaf);
                line.indent = 0;
            } else {
                line.text = DescribeGroup(g, report);
                line.indent = g.kind == GroupKind::kRemarks ? 0 : indent;
            }
            view.lines.push_back(std::move(line));
        }
    }
    if (report.kind != ReportKind::kTaf && !report.nil) {
        view.category = CategoryOf(report.Now());
        view.categoryText = view.category == FlightCategory::kUnknown ? kUnknownCategoryText
                                                                      : CategoryText(view.category);
        view.categoryColor = CategoryColor(view.category);
    }
    return view;
}

DecodedView DescribeReportText(std::string_view text) { return DescribeReport(DecodeReport(text)); }

std::string CategoryLine(const DecodedView& view) {
    return view.categoryText.empty() ? std::string() : "Flight category: " + view.categoryText;
}

std::vector<std::string> ViewLines(const DecodedView& view, size_t width) {
    std::vector<std::string> lines;
    for (const DecodedLine& l : view.lines) {
        std::string group = std::string(l.indent * 2, ' ') + l.group;
        if (group.size() < width) group.resize(width, ' ');
        lines.push_back(group + "  " + l.text);
    }
    if (!view.categoryText.empty()) lines.push_back(CategoryLine(view));
    return lines;
}

}  // namespace tirvolo::weather
