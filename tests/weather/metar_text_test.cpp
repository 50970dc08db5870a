// The plain-English lines of decoded reports. Converted values worked out by
// hand: 1 kt = 1.852 km/h, 1 m/s = 1.9438 kt, 1 ft = 0.3048 m, °F = °C × 9/5 + 32.
#include "weather/metar_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace tirvolo::weather;

namespace {

// The group serves twice, as the content of the report and as the key by which its line is found
// again.
struct LineCase {
    std::string group;  // the group, placed in a report of its own
    std::string text;
};

// Shows the group in failure messages, which matters because these cases are numbered, not named.
std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.group; }

// The text of the line of a given group in a METAR made around it.
std::string LineOf(const std::string& group) {
    // The fixed type, station and time take care of the header, so the group is read as part of
    // the body. Because METAR is given, four digits such as 0800 stand as a visibility.
    const Report r = DecodeReport("METAR ZZZZ 181050Z " + group);
    const DecodedView view = DescribeReport(r);
    // Looks for a line whose group equals the whole input, so a group such as "1 1/2SM" that was
    // split into two lines finds no match.
    for (const DecodedLine& l : view.lines)
        if (l.group == group) return l.text;
    // Matches no expected text, so a lost or split group fails with a readable message instead of
    // an empty string.
    return "(no line for " + group + ")";
}

}  // namespace

// Carries no state; it only ties the list of groups to the test below.
class GroupTextTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(GroupTextTest, ReadsAsPlainEnglish) { EXPECT_EQ(LineOf(GetParam().group), GetParam().text); }

// Precision follows the quantity: 3500 ft is 1066.8 m, shown as 1070; 1 1/2SM is 2414 m, shown as
// 2400; 5 m/s is 9.7 kt, shown as 10. In runway states some codes are not plain numbers: depth 25
// is 25 mm but 95 is 25 cm, and friction 35 is 0.35 while 93 is a braking action and 99
// unreliable. No name generator is given, as groups with spaces or slashes are not valid test
// names.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupTextTest,
    ::testing::Values(
        LineCase{"24012KT", "wind 240° at 12 kt (22 km/h)"},
        LineCase{"31015G25KT", "wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)"},
        LineCase{"27005MPS", "wind 270° at 5 m/s (10 kt)"},
        LineCase{"30018KMH", "wind 300° at 18 km/h (10 kt)"},
        LineCase{"VRB03KT", "wind variable at 3 kt (6 km/h)"},
        LineCase{"00000KT", "wind calm"},
        LineCase{"/////KT", "wind not measured"},
        LineCase{"///15KT", "wind direction not measured, speed 15 kt (28 km/h)"},
        LineCase{"UP", "unknown precipitation"},
        LineCase{"9999", "visibility 10 km or more"},
        LineCase{"0800", "visibility 800 m (0.5 SM)"},
        LineCase{"0000", "visibility less than 50 m"},
        LineCase{"10SM", "visibility 10 SM (16 km)"},
        LineCase{"1 1/2SM", "visibility 1 1/2 SM (2400 m)"},
        LineCase{"M1/4SM", "visibility less than 1/4 SM (400 m)"},
        LineCase{"P6SM", "visibility more than 6 SM (10 km)"},
        LineCase{"R24L/1200U", "runway 24L visual range 1200 m, increasing"},
        LineCase{"R22/2400FT/D", "runway 22 visual range 2400 ft (732 m), decreasing"},
        LineCase{"R34/0450VP2000N",
                 "runway 34 visual range varying from 450 m to more than 2000 m, no change"},
        LineCase{"R32L/590335", "runway 32L: wet snow, 51 to 100 % covered, depth 3 mm, friction coefficient 0.35"},
        LineCase{"R88/CLRD93", "all runways: contamination cleared, braking action medium"},
        LineCase{"R06/892599", "runway 06: compacted or rolled snow, 51 to 100 % covered, depth 25 mm, braking action unreliable"},
        LineCase{"R24/4195//", "runway 24: dry snow, 10 % or less covered, depth 25 cm"},
        LineCase{"-RADZ", "light rain and drizzle"},
        LineCase{"+TSRA", "thunderstorm with heavy rain"},
        LineCase{"VCSH", "showers in the vicinity"},
        LineCase{"FZFG", "freezing fog"},
        LineCase{"BR", "mist"},
        LineCase{"-SHSN", "light showers of snow"},
        LineCase{"+FC", "tornado or waterspout"},
        LineCase{"FEW035", "few clouds (1-2 oktas) at 3500 ft (1070 m)"},
        LineCase{"BKN008", "broken clouds (5-7 oktas) at 800 ft (240 m)"},
        LineCase{"SCT020CB", "scattered clouds (3-4 oktas) at 2000 ft (610 m), cumulonimbus"},
        LineCase{"OVC015TCU", "overcast (8 oktas) at 1500 ft (460 m), towering cumulus"},
        LineCase{"VV002", "sky obscured, vertical visibility 200 ft (60 m)"},
        LineCase{"NSC", "no significant cloud"},
        LineCase{"//////", "cloud not observed"},
        LineCase{"M02/M14", "temperature -2 °C (28 °F), dew point -14 °C (7 °F), relative humidity 39 %"},
        LineCase{"20/10", "temperature 20 °C (68 °F), dew point 10 °C (50 °F), relative humidity 53 %"},
        LineCase{"A3012", "QNH 1020 hPa (30.12 inHg)"},
        LineCase{"Q1013", "QNH 1013 hPa (29.91 inHg)"},
        LineCase{"RERA", "recent rain"},
        LineCase{"WS R24L", "wind shear on runway 24L"},
        LineCase{"NOSIG", "no significant change expected in the next 2 hours"},
        LineCase{"XYZ12", "not decoded"}));

// Follows one METAR through decoding, description and layout, and compares the complete output, so
// an extra, missing or reordered line fails as well.
TEST(DescribeReport, DoneWhenReportAndCategory) {
    const DecodedView view =
        DescribeReport(DecodeReport("METAR KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2"));
    EXPECT_EQ(view.category, FlightCategory::kVfr);
    EXPECT_EQ(view.categoryText, "VFR (visual flight rules)");
    EXPECT_EQ(view.categoryColor, 0x008000u);
    // Texts start in column 15: the group is padded to 14 characters, so METAR gets nine spaces
    // and 31015G25KT four. The remarks appear under RMK alone with their content moved into the
    // text, and the category comes last.
    const std::vector<std::string> expected = {
        "METAR         routine weather report",
        "KJFK          station KJFK",
        "181051Z       observed on the 18th at 10:51 UTC",
        "31015G25KT    wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)",
        "10SM          visibility 10 SM (16 km)",
        "FEW035        few clouds (1-2 oktas) at 3500 ft (1070 m)",
        "BKN250        broken clouds (5-7 oktas) at 25000 ft (7620 m)",
        "M02/M14       temperature -2 °C (28 °F), dew point -14 °C (7 °F), relative humidity 39 %",
        "A3012         QNH 1020 hPa (30.12 inHg)",
        "RMK           remarks: AO2",
        "Flight category: VFR (visual flight rules)"};
    EXPECT_EQ(ViewLines(view), expected);
}

TEST(DescribeReport, CategoryColours) {
    // Green and magenta look the same with red and blue exchanged, so only the MVFR and IFR checks
    // can reveal a wrong byte order.
    EXPECT_EQ(CategoryColor(FlightCategory::kVfr), 0x008000u);   // green
    EXPECT_EQ(CategoryColor(FlightCategory::kMvfr), 0xFF0000u);  // blue (red in the low byte)
    EXPECT_EQ(CategoryColor(FlightCategory::kIfr), 0x0000FFu);   // red
    EXPECT_EQ(CategoryColor(FlightCategory::kLifr), 0xFF00FFu);  // magenta
    const DecodedView lifr = DescribeReport(DecodeReport("KLAX 181053Z 00000KT M1/4SM FG VV001 14/14 A2996"));
    EXPECT_EQ(lifr.categoryText, "LIFR (low instrument flight rules)");
    EXPECT_EQ(lifr.categoryColor, 0xFF00FFu);
    // The unobserved cloud leaves the category open although visibility is good. An observation
    // like this gets an explanatory text, unlike the forecast and the NIL report below, whose text
    // stays empty.
    const DecodedView unknown = DescribeReport(DecodeReport("EDDF 181020Z AUTO 22008KT 9999 ////// 08/05 Q1013"));
    EXPECT_EQ(unknown.category, FlightCategory::kUnknown);
    EXPECT_EQ(unknown.categoryText, kUnknownCategoryText);
    // A forecast and a missing report have no single category.
    EXPECT_EQ(DescribeReport(DecodeReport("TAF EGLL 181052Z 1811/1912 24012KT 9999 BKN008")).categoryText, "");
    EXPECT_EQ(DescribeReport(DecodeReport("METAR EGPH 181020Z NIL")).categoryText, "");
}

// Groups of a change period are indented under its heading, while those of the initial forecast
// are not. No category line may follow at the end.
TEST(DescribeReport, TafPeriodsHeadTheirGroups) {
    const DecodedView view = DescribeReport(DecodeReport(
        "TAF EGLL 181052Z 1811/1912 24012KT 9999 BKN008 BECMG 1812/1815 BKN012 "
        "PROB40 TEMPO 1820/1824 2000 +RA FM190300 VRB03KT CAVOK"));
    std::vector<std::string> lines = ViewLines(view);
    // The indent counts towards the 14 columns, so BKN012 gets six spaces after it instead of
    // eight. Headings too long for the column are followed by two spaces. The end of 1820/1824
    // stays the 18th at 24:00 and is not turned into 00:00 of the 19th. Converted values are
    // rounded: 1200 ft is 365.8 m, shown as 370, and 2000 m is 1.24 SM, shown as 1.2.
    const std::vector<std::string> expected = {
        "TAF           terminal aerodrome forecast",
        "EGLL          station EGLL",
        "181052Z       issued on the 18th at 10:52 UTC",
        "1811/1912     valid from the 18th at 11:00 to the 19th at 12:00 UTC",
        "24012KT       wind 240° at 12 kt (22 km/h)",
        "9999          visibility 10 km or more",
        "BKN008        broken clouds (5-7 oktas) at 800 ft (240 m)",
        "BECMG 1812/1815  becoming, from the 18th at 12:00 to the 18th at 15:00 UTC",
        "  BKN012      broken clouds (5-7 oktas) at 1200 ft (370 m)",
        "PROB40 TEMPO 1820/1824  40 % probability of temporary conditions, from the 18th at 20:00 to "
        "the 18th at 24:00 UTC",
        "  2000        visibility 2000 m (1.2 SM)",
        "  +RA         heavy rain",
        "FM190300      from the 19th at 03:00 UTC",
        "  VRB03KT     wind variable at 3 kt (6 km/h)",
        "  CAVOK       ceiling and visibility OK: visibility 10 km or more, no cloud below 5000 ft, no "
        "cumulonimbus, no significant weather"};
    EXPECT_EQ(lines, expected);
}

TEST(DescribeReport, MetarTrendWithoutTimesCoversTwoHours) {
    // TEMPO is followed directly by 4000, a visibility and not a period, so the heading must
    // consist of the keyword alone and its text falls back to the two hours of a trend.
    const DecodedView view = DescribeReport(DecodeReport("EGLL 181050Z 24012KT 9999 BKN008 12/10 Q1008 TEMPO 4000 RA"));
    bool found = false;
    for (const DecodedLine& l : view.lines)
        if (l.group == "TEMPO") {
            found = true;
            EXPECT_EQ(l.text, "temporarily within the next 2 hours");
        }
    // Without this the test would pass when no line had the group TEMPO, since the check inside
    // the loop would not run.
    EXPECT_TRUE(found);
}

// Looks at the flag, the group and the text together: XYZ12 must be the line that is marked.
TEST(DescribeReport, UndecodedGroupsAreMarked) {
    const DecodedView view = DescribeReport(DecodeReport("METAR LIRF 181050Z 18010KT 9999 XYZ12 FEW030 15/08 Q1015"));
    int marked = 0;
    for (const DecodedLine& l : view.lines)
        if (l.notDecoded) {
            ++marked;
            EXPECT_EQ(l.group, "XYZ12");
            EXPECT_EQ(l.text, "not decoded");
        }
    // Exactly one: zero would mean the unknown group vanished from the view, and more that a valid
    // neighbour was marked too.
    EXPECT_EQ(marked, 1);
}
