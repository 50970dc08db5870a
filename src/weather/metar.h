// Airport weather reports (METAR, SPECI and TAF) decoded into their groups.
//
// The decoder never fails: every whitespace-separated group of the text ends
// up in exactly one decoded group, and a group it does not understand is kept
// with kind kNotDecoded (and listed in Report::notDecoded) while the groups
// after it are still decoded. Remarks (RMK and everything after it) are kept
// as text.
//
// Plain C++, no Qt.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tirvolo::weather {

enum class ReportKind { kMetar, kSpeci, kTaf };

// A day of the month and a time of day (UTC); -1 where the group leaves it out
// (FM1500 has no day, a TAF validity DDHH/DDHH no minutes).
struct DayTime {
    int day = -1;
    int hour = -1;
    int minute = -1;
};

enum class SpeedUnit { kKnots, kMetresPerSecond, kKilometresPerHour };

struct Wind {
    bool missing = false;   // "/////KT": no wind measured
    bool variable = false;  // VRB
    bool directionMissing = false;  // "///15KT": the speed alone
    int direction = -1;     // degrees true, -1 for VRB or missing
    int speed = -1;         // in unit; -1 when missing
    bool speedAbove = false;  // "P99MPS": more than speed
    int gust = -1;          // -1 without gusts
    bool gustAbove = false;
    SpeedUnit unit = SpeedUnit::kKnots;
};

// "180V250": the direction varies between from and to (clockwise).
struct WindSector {
    int from = 0;
    int to = 0;
};

// A visibility: metres (4 digits) or statute miles (with fractions).
struct Visibility {
    bool missing = false;      // "////"
    bool statuteMiles = false;
    double metres = 0;         // metres as reported, or the miles converted
    double miles = 0;          // statute miles (when statuteMiles)
    std::string milesText;     // "1 1/2" as reported
    bool lessThan = false;     // "M1/4SM"; also 0000 (less than 50 m)
    bool moreThan = false;     // "P6SM"; also 9999 (10 km or more)
    std::string direction;     // directional minimum "SW", or "" for prevailing
    bool noDirectionalVariation = false;  // "NDV"
};

// Runway visual range "R27L/P1500VM2000FT/U".
struct RunwayVisualRange {
    std::string runway;        // "27L"
    bool missing = false;      // "R27L/////"
    int value = 0;             // in metres or feet
    char valuePrefix = 0;      // 'P' more than, 'M' less than, or 0
    int maxValue = -1;         // variable range upper value, -1 when steady
    char maxPrefix = 0;
    bool feet = false;
    char tendency = 0;         // 'U' up, 'D' down, 'N' no change, or 0
};

// Runway state "R24L/290050" (deposit, extent, depth, friction), "R24/CLRD62",
// "R/SNOCLO" (aerodrome closed by snow), "R21/SNOCLO" (runway closed by snow),
// or the short form of the friction alone "R88/60D" ("R13/D": not reported).
struct RunwayState {
    std::string runway;        // "24L"; "88" all runways; "" for the aerodrome's SNOCLO
    bool closedBySnow = false;
    bool frictionOnly = false; // the short form: only friction is meaningful
    bool cleared = false;      // CLRD: contamination ceased to exist
    char deposit = '/';        // '0'..'9' or '/'
    char extent = '/';         // '1' '2' '5' '9' or '/'
    std::string depth = "//";  // "00".."99" or "//"
    std::string friction = "//";  // "01".."99" or "//"
};

// Present or recent weather, "-SHRA", "VCTS", "+TSRAGR", "BR".
struct Phenomenon {
    std::string code;          // the group without "RE"
    std::string intensity;     // "-", "+", or ""
    bool vicinity = false;     // VC
    std::string descriptor;    // MI PR BC DR BL SH TS FZ, or ""
    std::vector<std::string> kinds;  // RA, DZ, BR, ...
    bool missing = false;      // "//": not observed (automatic station)
};

// One cloud layer, a vertical visibility or a sky condition.
struct Cloud {
    std::string cover;         // FEW SCT BKN OVC, VV, or NSC NCD SKC CLR NSW
    int heightFt = -1;         // base above the aerodrome, -1 when not given
    std::string type;          // "CB", "TCU", "///" (not observed), or ""
    bool missingCover = false; // "//////": cover not observed
};

enum class PressureUnit { kHectopascal, kInchesOfMercury };

struct Pressure {
    bool missing = false;
    PressureUnit unit = PressureUnit::kHectopascal;
    double value = 0;          // in unit (29.92 for A2992)
    double hectopascal = 0;    // the value in hPa
    double inches = 0;         // the value in inHg
};

struct TemperatureDew {
    std::optional<int> temperature;  // °C
    std::optional<int> dewPoint;     // °C
};

// TX05/1815Z, TNM02/1906Z; the older T30/1218Z gives a temperature at a time.
struct ExtremeTemperature {
    bool maximum = true;
    bool atTime = false;       // T30/1218Z: neither maximum nor minimum
    int temperature = 0;
    DayTime at;
};

// WS R24, WS ALL RWY (METAR); WS010/18040KT (TAF low-level wind shear).
struct WindShear {
    bool allRunways = false;
    std::string runway;        // "24L" or ""
    int heightFt = -1;         // TAF form
    Wind wind;                 // TAF form
};

// A military aerodrome colour state "BLU", "YLO1", "BLACKWHT": the worse of
// visibility and cloud base (in metres and feet) against fixed limits.
struct ColourState {
    std::string code;          // BLU WHT GRN YLO YLO1 YLO2 AMB RED, or "" for BLACK alone
    bool black = false;        // BLACK: aerodrome not usable for other reasons
    bool plus = false;         // "BLU+": the next better state is expected
};

// US military forecast icing "6IhhhT" and turbulence "5BhhhT" layers.
struct IcingTurbulence {
    char code = '0';           // intensity and type digit ('X' extreme turbulence)
    int baseFt = 0;            // layer base above the ground
    int thicknessFt = 0;       // 0: not given
};

// Australian rainfall "RF00.2/012.4": mm in the last 10 minutes and since
// 09:00 local time.
struct Rainfall {
    double lastTenMinutes = 0;
    double sinceNine = 0;
};

// WMO sea state "W17/S5" (sea temperature, state of the sea) or "W12/H17"
// (significant wave height in decimetres).
struct SeaState {
    std::optional<int> temperature;  // °C
    int state = -1;                  // 0..9, -1 not given
    int waveHeightDm = -1;           // -1 not given
};

enum class GroupKind {
    kReportType,        // METAR SPECI TAF
    kStation,
    kIssueTime,         // DDHHMMZ
    kNil,               // no report
    kAutomatic,         // AUTO
    kCorrected,         // COR, CCA...
    kAmended,           // AMD
    kCancelled,         // CNL
    kValidity,          // TAF DDHH/DDHH
    kWind,
    kWindSector,
    kVisibility,        // prevailing
    kMinimumVisibility, // directional minimum
    kCavok,
    kRunwayVisualRange,
    kRunwayState,
    kWeather,
    kCloud,             // layers, VV and sky conditions
    kNoSignificantWeather,  // NSW
    kTemperature,
    kPressure,
    kRecentWeather,
    kWindShear,
    kExtremeTemperature,
    kNoSignificantChange,   // NOSIG
    kChange,            // BECMG TEMPO FM PROB30 INTER ... starting a section
    kChangeTime,        // FM1000 TL1200 AT1100 in a METAR trend
    kRemarks,
    kColourState,
    kIcing,             // 6IhhhT
    kTurbulence,        // 5BhhhT
    kRainfall,          // RF00.0/000.0
    kSeaState,          // W17/S5
    kCloudType,         // a bare CB or TCU
    kPlainText,         // plain-language words and what follows them, kept as text
    kNotDecoded,
};

// One group of the text (for "1 1/2SM" and "WS R24" the tokens together).
struct Group {
    GroupKind kind = GroupKind::kNotDecoded;
    std::string text;
    // The decoded fields; which one is set depends on kind.
    DayTime time;           // kIssueTime, kChangeTime (with changeTimeWord)
    std::string word;       // kChangeTime "FM", "TL", "AT"; kReportType; kStation
    DayTime from, to;       // kValidity
    Wind wind;
    WindSector sector;
    Visibility visibility;
    RunwayVisualRange rvr;
    RunwayState runwayState;
    Phenomenon weather;
    std::vector<Phenomenon> moreWeather;  // "-TSRA/RA": the phenomena after the slash
    Cloud cloud;
    TemperatureDew temperature;
    Pressure pressure;
    ExtremeTemperature extreme;
    WindShear windShear;
    ColourState colour;
    IcingTurbulence layer;  // kIcing, kTurbulence
    Rainfall rainfall;
    SeaState sea;
    // kNotDecoded: why, when the group itself is of a known form ("repeated":
    // a second wind, visibility or pressure group in one section).
    std::string reason;
};

// What a section of a report says about the weather: the body of a METAR,
// one of its trends, the base of a TAF or one of its change periods.
struct Conditions {
    std::optional<Wind> wind;
    std::optional<WindSector> sector;
    std::optional<Visibility> visibility;         // prevailing
    std::optional<Visibility> minimumVisibility;  // directional minimum
    bool cavok = false;
    std::vector<RunwayVisualRange> rvr;
    std::vector<Phenomenon> weather;
    bool noSignificantWeather = false;  // NSW
    std::vector<Cloud> clouds;    // layers and VV in order, and sky conditions
    std::optional<int> temperature;
    std::optional<int> dewPoint;
    std::optional<Pressure> pressure;
};

enum class SectionKind {
    kBody,       // the METAR body or the TAF base forecast
    kNoSignificantChange,  // NOSIG
    kBecoming,   // BECMG
    kTemporary,  // TEMPO
    kFrom,       // FM
    kProbability,  // PROB30 / PROB40, with or without TEMPO
    kIntermittent, // INTER
};

// A METAR trend starts at the first of: NOSIG, BECMG, TEMPO, INTER, or a bare
// FMhhmm, TLhhmm or AThhmm; BECMG, TEMPO and INTER may carry FM/TL/AT times or
// an hhmm/hhmm period. Nothing after it changes the observation. A bare
// FM/TL/AT trend is a kFrom section with its times.

struct Section {
    SectionKind kind = SectionKind::kBody;
    int probability = 0;        // 30 or 40 for kProbability
    bool temporary = false;     // PROB30 TEMPO
    // The period: TAF change groups, FM/TL/AT in a METAR trend.
    DayTime from, to, at;
    std::vector<Group> groups;  // in the order of the text, the header groups first
    Conditions conditions;
};

struct Report {
    ReportKind kind = ReportKind::kMetar;
    std::string station;
    DayTime issued;
    bool nil = false;
    bool automatic = false;
    bool corrected = false;
    bool amended = false;
    bool cancelled = false;
    DayTime validFrom, validTo;     // TAF validity
    std::vector<Section> sections;  // [0] is the body; always present
    std::string remarks;            // the text after RMK, without "RMK"
    std::vector<std::string> notDecoded;  // every group kept undecoded, in order

    const Section& Body() const { return sections.front(); }
    const Conditions& Now() const { return sections.front().conditions; }
};

// In each section, a second wind, prevailing visibility or pressure group is
// kept undecoded ("repeated") and never replaces the first, wherever it
// stands; a four-digit group is a visibility only before the section's first
// group of a later kind (after it, it is undecoded, "repeated" when the
// section has a visibility). A word that is no group, followed by more text,
// starts plain language (kPlainText): it and what follows, up to the next
// section start or RMK, are kept as text. "AMD NOT SKED" and "AMD LTD TO CLD
// VIS AND WIND" are plain-language groups of their own wherever they stand.
// The amended flag comes only from the heading: AMD before the station ("TAF
// AMD KJFK ...") or between the issue time and the validity ("TAF KXYZ
// 181120Z AMD 1812/1918"); a lone AMD after the validity is kept undecoded.

// Decodes a report; the text may hold line breaks, runs of spaces and a final "=".
Report DecodeReport(std::string_view text);

// Flight categories of the US aviation weather service, from the ceiling (the
// lowest broken or overcast layer, or a vertical visibility) and the
// prevailing visibility: LIFR below 500 ft or below 1 SM; IFR below 1000 ft or
// below 3 SM; MVFR up to 3000 ft or up to 5 SM; VFR above both.
enum class FlightCategory { kUnknown, kVfr, kMvfr, kIfr, kLifr };

// The category of a set of conditions. kUnknown when the visibility or the
// clouds are missing, unless what is known already makes it LIFR.
FlightCategory CategoryOf(const Conditions& conditions);
// "VFR", "MVFR", "IFR", "LIFR", or "" for kUnknown.
std::string CategoryName(FlightCategory category);

// The ceiling in feet: the lowest BKN, OVC or VV base; nullopt for none.
std::optional<int> CeilingFt(const Conditions& conditions);

// Relative humidity in percent from the temperature and the dew point (°C),
// by the Magnus formula over water (Alduchov and Eskridge coefficients).
double RelativeHumidity(double temperatureC, double dewPointC);

// Conversions used in the decoded texts.
inline constexpr double kMetresPerStatuteMile = 1609.344;
inline constexpr double kHectopascalPerInch = 33.8638866667;  // hPa per inHg
double SpeedInKnots(double speed, SpeedUnit unit);

}  // namespace tirvolo::weather
