// The decoder on real reports of many regions and kinds. Every expected value
// was read off the report by hand: statute miles at 1609.344 m, inches of
// mercury at 33.8639 hPa, categories by the ceiling and visibility limits
// (LIFR < 500 ft or < 1 SM, IFR < 1000 ft or < 3 SM, MVFR <= 3000 ft or <= 5 SM).
#include "weather/metar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tirvolo::weather;

namespace {

// One expected cloud layer. An empty cover stands for a layer whose cover the decoder flags as
// missing, and a heightFt of kNone for a layer without a height, as with NSC or SKC.
struct Layer {
    std::string cover;
    int heightFt;
    std::string type;
};

// The sentinel has to lie outside real readings: -1 could not serve, because M01 is a genuine dew
// point in the Paris row. The decoder's own -1 for a missing direction, gust or height is
// translated where the fields are compared.
constexpr int kNone = -9999;

// Rows fill this struct by position, so the field order is part of the table. Direction, speed and
// gust are all plain ints, and swapping two of them in a row still compiles.
struct ReportCase {
    const char* name;
    std::string text;
    ReportKind kind;
    std::string station;
    int direction;  // kNone for VRB or no wind
    int speed;      // kNone for no wind
    int gust;       // kNone without gusts
    // Compared only when a wind is expected, so the unit in the Nil row is just a filler.
    SpeedUnit unit;
    // A CAVOK row must hold 9999 here, since the check has no decoded distance to compare in that
    // case.
    int visibilityM;  // rounded metres; kNone when missing or absent
    std::vector<std::string> weather;
    std::vector<Layer> clouds;
    int temperature, dewPoint;  // kNone when missing
    int qnhHpa;                 // rounded; kNone when missing
    FlightCategory category;
    std::vector<std::string> notDecoded;
};

// Adds half a unit away from zero and lets the cast truncate. The sign test matters below zero:
// -2.6 - 0.5 = -3.1 gives -3, while adding 0.5 would give -2.
int Rounded(double v) { return static_cast<int>(v + (v < 0 ? -0.5 : 0.5)); }

// GoogleTest finds this by argument-dependent lookup and prints the row's name when a case fails.
// Without it the failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ReportCase& c) { return os << c.name; }

// Worked samples: A3012 is 30.12 x 33.8639 = 1019.98, so 1020 hPa; 1 1/2SM is 1.5 x 1609.344 =
// 2414.0 m. The category is the worse of ceiling and visibility: in the Miami row BKN010 alone
// would be MVFR, but 1/2SM makes it LIFR. The first member becomes part of the test name, so it
// must be unique and hold only letters, digits or underscores.
const ReportCase kCases[] = {
    {"UsStatuteMilesAndInches",
     "METAR KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2",
     ReportKind::kMetar, "KJFK", 310, 15, 25, SpeedUnit::kKnots, 16093, {},
     {{"FEW", 3500, ""}, {"BKN", 25000, ""}}, -2, -14, 1020, FlightCategory::kVfr, {}},
    {"UkAutoDrizzleLowCloud",
     "METAR EGLL 181050Z AUTO 24012KT 200V270 9999 -RADZ BKN008 OVC015 12/10 Q1008 TEMPO 4000 RA BKN006",
     ReportKind::kMetar, "EGLL", 240, 12, kNone, SpeedUnit::kKnots, 9999, {"-RADZ"},
     {{"BKN", 800, ""}, {"OVC", 1500, ""}}, 12, 10, 1008, FlightCategory::kIfr, {}},
    {"FranceCavokNosig", "LFPG 181030Z 03005KT 350V060 CAVOK 02/M01 Q1031 NOSIG",
     ReportKind::kMetar, "LFPG", 30, 5, kNone, SpeedUnit::kKnots, 9999, {}, {}, 2, -1, 1031,
     FlightCategory::kVfr, {}},
    {"RussiaMetresPerSecondRvrVerticalVisibility",
     "METAR UUEE 181030Z 27005MPS 0800 R24L/1200U R24C/P2000N FG VV002 M05/M06 Q1018 NOSIG",
     ReportKind::kMetar, "UUEE", 270, 5, kNone, SpeedUnit::kMetresPerSecond, 800, {"FG"},
     {{"VV", 200, ""}}, -5, -6, 1018, FlightCategory::kLifr, {}},
    {"ChicagoMixedFractionSnowAndMist", "KORD 181051Z 36008KT 1 1/2SM -SN BR OVC006 M04/M06 A2985",
     ReportKind::kMetar, "KORD", 360, 8, kNone, SpeedUnit::kKnots, 2414, {"-SN", "BR"},
     {{"OVC", 600, ""}}, -4, -6, 1011, FlightCategory::kIfr, {}},
    {"MiamiSpeciThunderstormCb",
     "SPECI KMIA 181512Z 12015G32KT 1/2SM +TSRA SQ BKN010CB OVC030 24/22 A2990 RMK AO2 TSB05",
     ReportKind::kSpeci, "KMIA", 120, 15, 32, SpeedUnit::kKnots, 805, {"+TSRA", "SQ"},
     {{"BKN", 1000, "CB"}, {"OVC", 3000, ""}}, 24, 22, 1013, FlightCategory::kLifr, {}},
    {"GermanyAutoNotObserved", "METAR EDDF 181020Z AUTO 22008KT 9999 // ////// 08/05 Q1013",
     ReportKind::kMetar, "EDDF", 220, 8, kNone, SpeedUnit::kKnots, 9999, {"//"},
     {{"", kNone, ""}}, 8, 5, 1013, FlightCategory::kUnknown, {}},
    {"Nil", "METAR EGPH 181020Z NIL=", ReportKind::kMetar, "EGPH", kNone, kNone, kNone,
     SpeedUnit::kKnots, kNone, {}, {}, kNone, kNone, kNone, FlightCategory::kUnknown, {}},
    {"NetherlandsCorrectedShowersWindShear",
     "METAR COR EHAM 181025Z 20018G28KT 170V230 5000 -SHRA BR FEW012 SCT020CB 09/07 Q0998 RERA "
     "WS R18C TEMPO 3000 SHRA",
     ReportKind::kMetar, "EHAM", 200, 18, 28, SpeedUnit::kKnots, 5000, {"-SHRA", "BR"},
     {{"FEW", 1200, ""}, {"SCT", 2000, "CB"}}, 9, 7, 998, FlightCategory::kMvfr, {}},
    {"LosAngelesLessThanQuarterMile", "METAR KLAX 181053Z 00000KT M1/4SM FG VV001 14/14 A2996",
     ReportKind::kMetar, "KLAX", 0, 0, kNone, SpeedUnit::kKnots, 402, {"FG"}, {{"VV", 100, ""}}, 14,
     14, 1015, FlightCategory::kLifr, {}},
    {"CanadaCorrectionFifteenMiles",
     "METAR CYYZ 181100Z CCA 27010KT 15SM BKN030 OVC100 M06/M11 A3001 RMK SC5AC3 SLP175",
     ReportKind::kMetar, "CYYZ", 270, 10, kNone, SpeedUnit::kKnots, 24140, {},
     {{"BKN", 3000, ""}, {"OVC", 10000, ""}}, -6, -11, 1016, FlightCategory::kMvfr, {}},
    {"JapanHighCeiling", "RJTT 181030Z 34008KT 9999 FEW030 SCT045 BKN100 08/M03 Q1025",
     ReportKind::kMetar, "RJTT", 340, 8, kNone, SpeedUnit::kKnots, 9999, {},
     {{"FEW", 3000, ""}, {"SCT", 4500, ""}, {"BKN", 10000, ""}}, 8, -3, 1025,
     FlightCategory::kVfr, {}},
    {"IndiaFogNoSignificantCloud",
     "METAR VIDP 180930Z 00000KT 0200 R28/0350 R29/0400 FG NSC 12/11 Q1018 NOSIG",
     ReportKind::kMetar, "VIDP", 0, 0, kNone, SpeedUnit::kKnots, 200, {"FG"}, {{"NSC", kNone, ""}},
     12, 11, 1018, FlightCategory::kLifr, {}},
    {"ColombiaHighAerodrome", "SKBO 181000Z 09005KT 050V130 9000 SCT015 BKN080 14/09 Q1031",
     ReportKind::kMetar, "SKBO", 90, 5, kNone, SpeedUnit::kKnots, 9000, {},
     {{"SCT", 1500, ""}, {"BKN", 8000, ""}}, 14, 9, 1031, FlightCategory::kVfr, {}},
    {"KilometresPerHour", "METAR LKPR 181000Z 30018KMH 9999 SCT040 05/M02 Q1020",
     ReportKind::kMetar, "LKPR", 300, 18, kNone, SpeedUnit::kKilometresPerHour, 9999, {},
     {{"SCT", 4000, ""}}, 5, -2, 1020, FlightCategory::kVfr, {}},
    {"MoscowGustsDirectionalMinimumRunwayState",
     "METAR UUDD 181030Z 31008G13MPS 3000 1200SW -SHSN BKN012CB M02/M04 Q1003 R32L/590335 NOSIG",
     ReportKind::kMetar, "UUDD", 310, 8, 13, SpeedUnit::kMetresPerSecond, 3000, {"-SHSN"},
     {{"BKN", 1200, "CB"}}, -2, -4, 1003, FlightCategory::kIfr, {}},
    {"UnknownGroupKeptAndTheRestDecoded",
     "METAR LIRF 181050Z 18010KT 9999 XYZ12 FEW030 15/08 Q1015", ReportKind::kMetar, "LIRF", 180,
     10, kNone, SpeedUnit::kKnots, 9999, {}, {{"FEW", 3000, ""}}, 15, 8, 1015,
     FlightCategory::kVfr, {"XYZ12"}},
    {"VariableWindAndMissingDewPoint", "METAR LEMD 181030Z VRB03KT 7000 SKC 04/// Q1027",
     ReportKind::kMetar, "LEMD", kNone, 3, kNone, SpeedUnit::kKnots, 7000, {},
     {{"SKC", kNone, ""}}, 4, kNone, 1027, FlightCategory::kMvfr, {}},
    {"AutomaticUsClearBelowTwelveThousand",
     "METAR KDEN 181053Z AUTO 19007KT 10SM CLR M08/M17 A3021 RMK AO2", ReportKind::kMetar, "KDEN",
     190, 7, kNone, SpeedUnit::kKnots, 16093, {}, {{"CLR", kNone, ""}}, -8, -17, 1023,
     FlightCategory::kVfr, {}},
    {"MultilineWithExtraSpaces", "  METAR   WSSS 181030Z\n 16008KT 9999  VCTS\tFEW016CB  SCT018 BKN150\n31/25 Q1009 NOSIG=\n",
     ReportKind::kMetar, "WSSS", 160, 8, kNone, SpeedUnit::kKnots, 9999, {"VCTS"},
     {{"FEW", 1600, "CB"}, {"SCT", 1800, ""}, {"BKN", 15000, ""}}, 31, 25, 1009,
     FlightCategory::kVfr, {}},
};

}  // namespace

// Holds no state of its own; it only gives the parameterised test a suite to which the table is
// bound further down.
class ReportTableTest : public ::testing::TestWithParam<ReportCase> {};

// Runs once per table row. EXPECT lets a row report several wrong fields at once, while ASSERT
// ends that row where later lines would read something that is not there.
TEST_P(ReportTableTest, DecodesTheFieldsWorkedOutByHand) {
    const ReportCase& c = GetParam();
    const Report r = DecodeReport(c.text);
    const Conditions& now = r.Now();
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.station, c.station);
    // Speed, not direction, tells whether a wind is expected, because a direction of kNone also
    // means VRB. VRB03KT has direction kNone and speed 3, so it takes the other branch.
    if (c.speed == kNone) {
        EXPECT_FALSE(now.wind.has_value());
    } else {
        // Must stop the row on failure: the lines below dereference the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(now.wind.has_value());
        EXPECT_EQ(now.wind->variable, c.direction == kNone);
        // Turns the table's kNone into the -1 that the decoder stores for a variable direction;
        // the gust check does the same for a wind without gusts.
        EXPECT_EQ(now.wind->direction, c.direction == kNone ? -1 : c.direction);
        EXPECT_EQ(now.wind->speed, c.speed);
        EXPECT_EQ(now.wind->gust, c.gust == kNone ? -1 : c.gust);
        EXPECT_EQ(now.wind->unit, c.unit);
    }
    // An absent visibility also requires cavok to be false, otherwise a report wrongly read as
    // CAVOK would pass as having none.
    if (c.visibilityM == kNone) {
        EXPECT_TRUE(!now.visibility && !now.cavok);
    } else if (now.cavok) {
        // With CAVOK the row itself is tested: if it expects, say, 5000 m, then reading CAVOK was
        // wrong and this fails.
        EXPECT_EQ(c.visibilityM, 9999);
    } else {
        ASSERT_TRUE(now.visibility.has_value());
        // Statute miles give fractions of a metre, hence the rounding: M1/4SM is 402.336 m and
        // matches 402. The less-than flag is not compared here but in StatuteMileForms.
        EXPECT_EQ(Rounded(now.visibility->metres), c.visibilityM);
    }
    std::vector<std::string> weather;
    for (const Phenomenon& p : now.weather) weather.push_back(p.code);
    // Comparing whole vectors checks count and order too, so -SN BR must not come back as BR -SN.
    EXPECT_EQ(weather, c.weather);
    // The loop indexes both lists by the same i, so unequal sizes have to end the row first.
    ASSERT_EQ(now.clouds.size(), c.clouds.size());
    for (size_t i = 0; i < c.clouds.size(); ++i) {
        // For a layer flagged missingCover the stored cover is ignored and an empty string
        // compared instead, which is how the Frankfurt row expects its ////// group.
        EXPECT_EQ(now.clouds[i].missingCover ? "" : now.clouds[i].cover, c.clouds[i].cover) << i;
        // Heights are coded in hundreds of feet, so VV002 is 200 ft. A layer without a height must
        // hold -1, not 0, which would read as cloud on the ground.
        EXPECT_EQ(now.clouds[i].heightFt, c.clouds[i].heightFt == kNone ? -1 : c.clouds[i].heightFt) << i;
        EXPECT_EQ(now.clouds[i].type, c.clouds[i].type) << i;
    }
    // value_or maps a missing reading onto the table's sentinel, so one comparison covers both
    // cases: 04/// must give 4 here and kNone for the dew point.
    EXPECT_EQ(now.temperature.value_or(kNone), c.temperature);
    EXPECT_EQ(now.dewPoint.value_or(kNone), c.dewPoint);
    EXPECT_EQ(now.pressure ? Rounded(now.pressure->hectopascal) : kNone, c.qnhHpa);
    EXPECT_EQ(CategoryOf(now), c.category);
    // An exact match, so a row with an empty list also fails when a valid group is left undecoded.
    // The LIRF row expects XYZ12 here and still has its cloud, temperature and pressure checked
    // above.
    EXPECT_EQ(r.notDecoded, c.notDecoded);
}

// The lambda names each test after its row; without it GoogleTest would number them, and inserting
// a row would renumber those behind it.
INSTANTIATE_TEST_SUITE_P(Reports, ReportTableTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Flattens sections and their groups back into one list to show that the report can be rebuilt
// from them. The unknown FOO must keep its place between 10SM and FEW035 as well as being listed
// in notDecoded.
TEST(Decoder, KeepsEveryGroupInOrder) {
    const std::string text = "METAR KJFK 181051Z 31015G25KT 10SM FOO FEW035 M02/M14 A3012 RMK AO2 SLP201";
    const Report r = DecodeReport(text);
    std::vector<std::string> groups;
    for (const Section& s : r.sections)
        for (const Group& g : s.groups) groups.push_back(g.text);
    // RMK and all that follows it form a single group, whereas the remarks field checked next
    // leaves the keyword out.
    EXPECT_EQ(groups, (std::vector<std::string>{"METAR", "KJFK", "181051Z", "31015G25KT", "10SM", "FOO",
                                                "FEW035", "M02/M14", "A3012", "RMK AO2 SLP201"}));
    EXPECT_EQ(r.remarks, "AO2 SLP201");
    EXPECT_EQ(r.notDecoded, std::vector<std::string>{"FOO"});
    EXPECT_EQ(r.issued.day, 18);
    EXPECT_EQ(r.issued.hour, 10);
    EXPECT_EQ(r.issued.minute, 51);
}

// COR is accepted in two places, before the station and after the time, and AUTO after the time.
// An empty notDecoded for the second form shows that the late COR was consumed as a flag, not just
// noticed.
TEST(Decoder, ReadsHeaderFlags) {
    const Report nil = DecodeReport("METAR EGPH 181020Z NIL");
    EXPECT_TRUE(nil.nil);
    const Report cor = DecodeReport("METAR COR EHAM 181025Z AUTO 20018KT 9999 FEW012 09/07 Q0998");
    EXPECT_TRUE(cor.corrected);
    EXPECT_TRUE(cor.automatic);
    const Report late = DecodeReport("KBOS 181054Z COR 05010KT 10SM OVC040 01/M04 A3002");
    EXPECT_TRUE(late.corrected);
    EXPECT_TRUE(late.notDecoded.empty());
    // A group that is not understood does not stop the header.
    const Report garbled = DecodeReport("KBOS ?? 181054Z 05010KT");
    EXPECT_EQ(garbled.notDecoded, std::vector<std::string>{"??"});
    EXPECT_EQ(garbled.issued.minute, 54);
    EXPECT_EQ(garbled.Now().wind->speed, 10);
}

// Checks whole miles, fractions, mixed numbers and the M and P prefixes. In "2 1/4SM" two tokens
// make one visibility, 2 + 1/4 = 2.25.
TEST(Decoder, StatuteMileForms) {
    struct Case {
        const char* text;
        // The sample values are sums of halves and quarters, which a double holds exactly, so the
        // strict comparison below is fair.
        double miles;
        bool less, more;
    };
    for (const Case& c : {Case{"1/2SM", 0.5, false, false}, Case{"2 1/4SM", 2.25, false, false},
                          Case{"M1/4SM", 0.25, true, false}, Case{"P6SM", 6, false, true},
                          Case{"3/4SM", 0.75, false, false}, Case{"7SM", 7, false, false}}) {
        const Report r = DecodeReport(std::string("KXYZ 181051Z 00000KT ") + c.text + " SKC 10/05 A2992");
        ASSERT_TRUE(r.Now().visibility.has_value()) << c.text;
        EXPECT_TRUE(r.Now().visibility->statuteMiles) << c.text;
        EXPECT_DOUBLE_EQ(r.Now().visibility->miles, c.miles) << c.text;
        EXPECT_EQ(r.Now().visibility->lessThan, c.less) << c.text;
        EXPECT_EQ(r.Now().visibility->moreThan, c.more) << c.text;
        // Catches a mixed number read only in part: a leftover "2" from "2 1/4SM" would show up
        // here.
        EXPECT_TRUE(r.notDecoded.empty()) << c.text;
    }
    // A zero denominator is no visibility.
    EXPECT_EQ(DecodeReport("KXYZ 181051Z 1/0SM").notDecoded, std::vector<std::string>{"1/0SM"});
}

// Covers a plain range with tendency, a varying range, a below-minimum value, a missing value and
// a value in feet. The results are expected in report order, one entry per group.
TEST(Decoder, RunwayVisualRanges) {
    const Report r = DecodeReport(
        "METAR LOWW 181020Z VRB02KT 0300 R29/0550N R34/0450VP2000U R16/M0050D R11/////"
        " R22/2400FT/U FZFG VV001 M03/M03 Q1025");
    const auto& rvr = r.Now().rvr;
    // The checks below index up to rvr[4], so the test must end here if a group was lost.
    ASSERT_EQ(rvr.size(), 5u);
    EXPECT_EQ(rvr[0].runway, "29");
    EXPECT_EQ(rvr[0].value, 550);
    EXPECT_EQ(rvr[0].tendency, 'N');
    // R34/0450VP2000U splits at the V: 450 is the lower value, P belongs to the upper one of 2000,
    // and the final U is the tendency.
    EXPECT_EQ(rvr[1].value, 450);
    EXPECT_EQ(rvr[1].maxValue, 2000);
    EXPECT_EQ(rvr[1].maxPrefix, 'P');
    EXPECT_EQ(rvr[1].tendency, 'U');
    EXPECT_EQ(rvr[2].valuePrefix, 'M');
    EXPECT_EQ(rvr[2].value, 50);
    // After R11 come the separator and four slashes in place of the digits. The group still yields
    // an entry, marked missing, so it is not confused with a runway that was not reported.
    EXPECT_TRUE(rvr[3].missing);
    EXPECT_TRUE(rvr[4].feet);
    // The number stays in the reported unit: 2400 with the feet flag set, not 732 m. The slash
    // before the U must not end up as the tendency.
    EXPECT_EQ(rvr[4].value, 2400);
    EXPECT_EQ(rvr[4].tendency, 'U');
    EXPECT_TRUE(r.notDecoded.empty());
}

// Runway states are picked out of the body's groups by kind. 290050 reads as deposit 2, extent 9,
// depth 00 and friction 50; these stay characters and strings, so leading zeros and slashes
// survive.
TEST(Decoder, RunwayStates) {
    // The adjacent literals join, so the third group is R24L, its separator and six slashes, one
    // for each digit of the state code.
    const Report r = DecodeReport("METAR UUWW 181030Z 18004MPS 9999 OVC020 M02/M04 Q1005 R01/290050 R88/CLRD70 R24L/" "////// R/SNOCLO");
    std::vector<RunwayState> states;
    for (const Group& g : r.Body().groups)
        if (g.kind == GroupKind::kRunwayState) states.push_back(g.runwayState);
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0].runway, "01");
    EXPECT_EQ(states[0].deposit, '2');
    EXPECT_EQ(states[0].extent, '9');
    EXPECT_EQ(states[0].depth, "00");
    EXPECT_EQ(states[0].friction, "50");
    // CLRD takes the place of the deposit, extent and depth digits, and the two digits after it
    // are still the friction.
    EXPECT_TRUE(states[1].cleared);
    EXPECT_EQ(states[1].friction, "70");
    EXPECT_EQ(states[2].deposit, '/');
    EXPECT_TRUE(states[3].closedBySnow);
    EXPECT_TRUE(r.notDecoded.empty());
}

// One token can carry several parts: +TSRAGR must give intensity +, descriptor TS and the two
// kinds RA and GR in written order. VC is reported through a flag of its own.
TEST(Decoder, WeatherGroupsAreSplitIntoTheirParts) {
    const Report r = DecodeReport("METAR ZZZZ 181000Z 27010KT 2000 +TSRAGR VCSH BLSN FZDZ -RASN BCFG +FC");
    const auto& w = r.Now().weather;
    ASSERT_EQ(w.size(), 7u);
    EXPECT_EQ(w[0].intensity, "+");
    EXPECT_EQ(w[0].descriptor, "TS");
    EXPECT_EQ(w[0].kinds, (std::vector<std::string>{"RA", "GR"}));
    EXPECT_TRUE(w[1].vicinity);
    EXPECT_EQ(w[1].descriptor, "SH");
    EXPECT_EQ(w[2].descriptor, "BL");
    EXPECT_EQ(w[3].descriptor, "FZ");
    EXPECT_EQ(w[4].kinds, (std::vector<std::string>{"RA", "SN"}));
    EXPECT_EQ(w[5].descriptor, "BC");
    EXPECT_EQ(w[6].kinds, std::vector<std::string>{"FC"});
    EXPECT_TRUE(r.notDecoded.empty());
}

// Checks the groups that follow the pressure and then the trends. Inside a METAR trend FM, TL and
// AT only set times of the current section, unlike FM in a TAF, which opens a new one.
TEST(Decoder, RecentWeatherWindShearAndTrendTimes) {
    const Report r = DecodeReport(
        "METAR EDDM 181020Z 25015KT 9999 SCT030 05/01 Q1012 RETSRA WS ALL RWY WS RWY26L "
        "BECMG FM1100 TL1230 BKN015 TEMPO AT1200 4000 SHRA");
    // The body, BECMG and TEMPO make three sections; a fourth would mean that FM1100 had started
    // its own.
    ASSERT_EQ(r.sections.size(), 3u);
    int recent = 0, shear = 0;
    for (const Group& g : r.Body().groups) {
        if (g.kind == GroupKind::kRecentWeather) {
            ++recent;
            // RE is stripped before the rest is split, so RETSRA has the same descriptor as a
            // current TSRA.
            EXPECT_EQ(g.weather.descriptor, "TS");
        }
        if (g.kind == GroupKind::kWindShear) ++shear;
    }
    EXPECT_EQ(recent, 1);
    // "WS ALL RWY" and "WS RWY26L" are five tokens but must count as two groups.
    EXPECT_EQ(shear, 2);
    EXPECT_EQ(r.sections[1].kind, SectionKind::kBecoming);
    EXPECT_EQ(r.sections[1].from.hour, 11);
    EXPECT_EQ(r.sections[1].to.hour, 12);
    EXPECT_EQ(r.sections[1].to.minute, 30);
    ASSERT_EQ(r.sections[1].conditions.clouds.size(), 1u);
    EXPECT_EQ(r.sections[1].conditions.clouds[0].heightFt, 1500);
    EXPECT_EQ(r.sections[2].kind, SectionKind::kTemporary);
    EXPECT_EQ(r.sections[2].at.hour, 12);
    ASSERT_TRUE(r.sections[2].conditions.visibility.has_value());
    EXPECT_EQ(r.sections[2].conditions.visibility->metres, 4000);
    EXPECT_TRUE(r.notDecoded.empty());
    // The trend does not change the observation.
    ASSERT_EQ(r.Now().clouds.size(), 1u);
    EXPECT_EQ(r.Now().clouds[0].cover, "SCT");
}

// Walks one forecast through FM, TEMPO, BECMG, PROB and PROB with TEMPO, checking that times and
// conditions land in their own section and leave the initial conditions alone.
TEST(Decoder, LongTafWithEveryChangeGroup) {
    const Report r = DecodeReport(
        "TAF AMD KJFK 181120Z 1812/1918 31015G25KT P6SM FEW050 BKN250\n"
        "      FM181800 30012KT P6SM SCT060 WS020/24045KT\n"
        "      FM190200 28008KT P6SM SKC\n"
        "      TEMPO 1906/1910 3SM -SN BKN020\n"
        "      BECMG 1910/1912 VRB03KT\n"
        "      PROB30 1912/1916 1SM SN OVC008\n"
        "      PROB40 TEMPO 1916/1918 1/2SM FZFG VV002 TX02/1818Z TNM05/1911Z=");
    EXPECT_EQ(r.kind, ReportKind::kTaf);
    EXPECT_TRUE(r.amended);
    EXPECT_EQ(r.station, "KJFK");
    // 1812/1918 is day and hour twice: from the 18th at 12 to the 19th at 18.
    EXPECT_EQ(r.validFrom.day, 18);
    EXPECT_EQ(r.validFrom.hour, 12);
    EXPECT_EQ(r.validTo.day, 19);
    EXPECT_EQ(r.validTo.hour, 18);
    // The streamed message is evaluated only on failure, when the list has a first element, so
    // front() is not called on an empty vector.
    EXPECT_TRUE(r.notDecoded.empty()) << r.notDecoded.front();
    // The initial forecast plus six change groups. PROB40 TEMPO must give one section with both a
    // probability and the temporary flag; split in two, the count would be eight.
    ASSERT_EQ(r.sections.size(), 7u);
    EXPECT_EQ(r.Now().wind->gust, 25);
    EXPECT_EQ(r.sections[1].kind, SectionKind::kFrom);
    EXPECT_EQ(r.sections[1].from.day, 18);
    EXPECT_EQ(r.sections[1].from.hour, 18);
    // FM181800 is day, hour and minute: 18, 18 and 00.
    EXPECT_EQ(r.sections[1].from.minute, 0);
    EXPECT_EQ(r.sections[1].conditions.wind->speed, 12);
    EXPECT_EQ(CategoryOf(r.sections[1].conditions), FlightCategory::kVfr);
    EXPECT_EQ(r.sections[2].conditions.clouds[0].cover, "SKC");
    EXPECT_EQ(r.sections[3].kind, SectionKind::kTemporary);
    EXPECT_EQ(r.sections[3].from.hour, 6);
    EXPECT_EQ(r.sections[3].to.hour, 10);
    EXPECT_EQ(r.sections[3].conditions.weather[0].code, "-SN");
    EXPECT_EQ(r.sections[4].kind, SectionKind::kBecoming);
    EXPECT_TRUE(r.sections[4].conditions.wind->variable);
    EXPECT_EQ(r.sections[5].kind, SectionKind::kProbability);
    EXPECT_EQ(r.sections[5].probability, 30);
    EXPECT_FALSE(r.sections[5].temporary);
    // Both limits are strict: 1SM is not below 1 and 800 ft is not below 500, so this is IFR. The
    // last section, with 1/2SM and VV002, falls below both and is LIFR.
    EXPECT_EQ(CategoryOf(r.sections[5].conditions), FlightCategory::kIfr);
    EXPECT_EQ(r.sections[6].probability, 40);
    EXPECT_TRUE(r.sections[6].temporary);
    EXPECT_EQ(r.sections[6].from.hour, 16);
    EXPECT_EQ(CategoryOf(r.sections[6].conditions), FlightCategory::kLifr);
    int extremes = 0;
    for (const Group& g : r.sections[6].groups)
        if (g.kind == GroupKind::kExtremeTemperature) {
            ++extremes;
            // The counter was just raised, so it tells the first group from the second: TX02 must
            // give 2 and TNM05 must give -5. The count after the loop catches a group that did not
            // turn up.
            EXPECT_EQ(g.extreme.temperature, extremes == 1 ? 2 : -5);
        }
    EXPECT_EQ(extremes, 2);
}

TEST(Decoder, TafWithoutKeywordAndOldPeriods) {
    // The validity period tells a forecast whose "TAF" was left off.
    const Report noWord = DecodeReport("EGLL 181052Z 1811/1912 24012KT 9999 BKN008");
    // Only the 1811/1912 group marks this text as a forecast, so it must be recognised before the
    // kind is settled.
    EXPECT_EQ(noWord.kind, ReportKind::kTaf);
    EXPECT_TRUE(noWord.notDecoded.empty());
    // The older forms: DDHHHH validity, HHHH change periods, FMHHMM.
    const Report old = DecodeReport("TAF LFPO 180500Z 180615 24010KT 9999 SCT030 TEMPO 0812 4000 RA FM1300 27015KT CAVOK");
    EXPECT_EQ(old.validFrom.day, 18);
    // 180615 reads as day 18 from 06 to 15, not as day, hour and minute.
    EXPECT_EQ(old.validFrom.hour, 6);
    EXPECT_EQ(old.validTo.hour, 15);
    ASSERT_EQ(old.sections.size(), 3u);
    // After TEMPO, 0812 is the period from 08 to 12 and not a visibility of 812 m; the 4000 behind
    // it is the visibility.
    EXPECT_EQ(old.sections[1].from.hour, 8);
    EXPECT_EQ(old.sections[1].to.hour, 12);
    EXPECT_EQ(old.sections[1].conditions.visibility->metres, 4000);
    EXPECT_EQ(old.sections[2].kind, SectionKind::kFrom);
    EXPECT_EQ(old.sections[2].from.hour, 13);
    EXPECT_TRUE(old.sections[2].conditions.cavok);
    EXPECT_TRUE(old.notDecoded.empty());
}

// Feeds empty, cut-off, out-of-range and non-text input and demands that the groups, joined by
// single spaces, give back the input's tokens.
TEST(Decoder, NeverDropsOrStopsOnGarbage) {
    for (const char* text : {"", "   ", "=", "////", "METAR", "TAF", "M", "RMK", "12345678901234567890123456789012345678901234567890",
                             "KJFK 999999Z 99999G999KT 99/99SM", "WS", "WS ALL", "PROB30", "BECMG FM", "1 1/",
                             "METAR KJFK 181051Z 31015KT 1 RMK", "\xff\xfe\x01 KJFK"}) {
        const Report r = DecodeReport(text);
        // Holds for the empty string too: a report has at least one section whatever the input.
        ASSERT_FALSE(r.sections.empty()) << text;
        size_t groups = 0;
        for (const Section& s : r.sections) groups += s.groups.size();
        // No group is lost: every token is in some group.
        std::string joined;
        for (const Section& s : r.sections)
            for (const Group& g : s.groups) joined += (joined.empty() ? "" : " ") + g.text;
        std::string expected;
        std::string token;
        // The terminating zero counts as a separator, so the last token is flushed before the loop
        // breaks.
        for (const char* p = text;; ++p) {
            if (*p == 0 || *p == ' ' || *p == '\t' || *p == '\n') {
                while (token.size() > 1 && token.back() == '=') token.pop_back();
                // Trailing = signs end a report and belong to no group. The loop above keeps one
                // character, so a token of nothing but = is left as a single = and dropped here.
                if (!token.empty() && token != "=") expected += (expected.empty() ? "" : " ") + token;
                token.clear();
                if (*p == 0) break;
            } else {
                token += *p;
            }
        }
        EXPECT_EQ(joined, expected) << text;
        (void)groups;
    }
}

TEST(FlightCategory, CeilingLimits) {
    struct Case {
        const char* clouds;
        FlightCategory expected;
    };
    // Probes both sides of the limits: 500 ft is already IFR, 1000 ft MVFR, 3000 ft still MVFR and
    // 3100 ft VFR. FEW and SCT make no ceiling, and the lowest BKN, OVC or VV counts even when
    // listed out of order. BKN/// could hide any height, so OVC030 cannot settle the category,
    // while BKN004 is already the worst one.
    for (const Case& c : {Case{"OVC004", FlightCategory::kLifr}, Case{"BKN005", FlightCategory::kIfr},
                          Case{"VV009", FlightCategory::kIfr}, Case{"OVC010", FlightCategory::kMvfr},
                          Case{"BKN030", FlightCategory::kMvfr}, Case{"BKN031", FlightCategory::kVfr},
                          Case{"FEW002 SCT004", FlightCategory::kVfr},
                          Case{"SCT004 BKN020 OVC008", FlightCategory::kIfr},
                          Case{"NCD", FlightCategory::kVfr}, Case{"BKN/// OVC030", FlightCategory::kUnknown},
                          Case{"////// BKN004", FlightCategory::kLifr}}) {
        // The 9999 keeps visibility out of the result, so the ceiling alone decides.
        const Report r = DecodeReport(std::string("ZZZZ 181000Z 00000KT 9999 ") + c.clouds + " 10/05 Q1013");
        EXPECT_EQ(CategoryOf(r.Now()), c.expected) << c.clouds;
    }
}

TEST(FlightCategory, VisibilityLimits) {
    struct Case {
        const char* visibility;
        FlightCategory expected;
    };
    // The metre limits are round figures, not exact conversions: 1600 m is 0.994 SM and 4800 m is
    // 2.98 SM, yet they must count as 1 and 3 miles, giving IFR and MVFR. M1SM has the same number
    // as 1SM but lies below it, so only the less-than flag makes it LIFR.
    for (const Case& c : {Case{"3/4SM", FlightCategory::kLifr}, Case{"M1SM", FlightCategory::kLifr},
                          Case{"1SM", FlightCategory::kIfr}, Case{"2 3/4SM", FlightCategory::kIfr},
                          Case{"3SM", FlightCategory::kMvfr}, Case{"5SM", FlightCategory::kMvfr},
                          Case{"6SM", FlightCategory::kVfr}, Case{"P6SM", FlightCategory::kVfr},
                          Case{"1500", FlightCategory::kLifr}, Case{"1600", FlightCategory::kIfr},
                          Case{"4700", FlightCategory::kIfr}, Case{"4800", FlightCategory::kMvfr},
                          Case{"8000", FlightCategory::kMvfr}, Case{"9000", FlightCategory::kVfr},
                          Case{"0000", FlightCategory::kLifr}, Case{"////", FlightCategory::kUnknown}}) {
        // SKC gives no ceiling, so visibility alone decides; with //// nothing is left to decide
        // on and the result is unknown.
        const Report r = DecodeReport(std::string("ZZZZ 181000Z 00000KT ") + c.visibility + " SKC 10/05 Q1013");
        EXPECT_EQ(CategoryOf(r.Now()), c.expected) << c.visibility;
    }
    EXPECT_EQ(CategoryName(FlightCategory::kMvfr), "MVFR");
    EXPECT_EQ(CategoryName(FlightCategory::kUnknown), "");
}

TEST(RelativeHumidity, MatchesTheTables) {
    // Psychrometric table values (over water).
    EXPECT_NEAR(RelativeHumidity(20, 10), 52.5, 0.5);
    // Takes temperature first, then dew point, and compares vapour pressures: for 20 and 10 about
    // 12.3 / 23.4 hPa, or 52.5 %. The half-point tolerance leaves room for slightly different
    // formula constants.
    EXPECT_NEAR(RelativeHumidity(30, 25), 74.6, 0.5);
    EXPECT_NEAR(RelativeHumidity(-2, -14), 39.4, 0.5);
    EXPECT_DOUBLE_EQ(RelativeHumidity(15, 15), 100.0);
    EXPECT_DOUBLE_EQ(RelativeHumidity(10, 12), 100.0);  // dew point above temperature: saturated
}

// Both units must be filled in whichever was reported: 29.92 x 33.8639 = 1013.21 hPa, and 1013 /
// 33.8639 = 29.914 inches.
TEST(Pressure, InchesAndHectopascals) {
    const Report us = DecodeReport("KXYZ 181051Z 00000KT 10SM SKC 10/05 A2992");
    EXPECT_EQ(us.Now().pressure->unit, PressureUnit::kInchesOfMercury);
    EXPECT_NEAR(us.Now().pressure->hectopascal, 1013.2, 0.05);
    const Report eu = DecodeReport("LFPG 181030Z 03005KT CAVOK 02/M01 Q1013");
    EXPECT_NEAR(eu.Now().pressure->inches, 29.91, 0.005);
    const Report military = DecodeReport("TAF KXYZ 181100Z 1812/1918 00000KT 9999 SKC QNH2992INS");
    EXPECT_TRUE(military.notDecoded.empty());
    EXPECT_NEAR(military.Now().pressure->hectopascal, 1013.2, 0.05);
    // Four digits after Q are not enough: 113 hPa is no plausible sea-level pressure, so the group
    // is to be kept as undecoded.
    EXPECT_EQ(DecodeReport("KXYZ 181051Z Q0113").notDecoded, std::vector<std::string>{"Q0113"});
    // A pressure sent as slashes still yields an object with its missing flag set, which differs
    // from a report with no pressure group at all.
    EXPECT_TRUE(DecodeReport("KXYZ 181051Z Q////").Now().pressure->missing);
}
