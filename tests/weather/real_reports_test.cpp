// Faults found by running the decoder over real reports, each shown by the
// real report (or the part of it that was quoted where the rest is not
// needed) and the fields that must come out. Expected values read off the
// reports by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "weather/metar.h"
#include "weather/metar_text.h"

using namespace tirvolo::weather;

namespace {

std::vector<std::string> Texts(const Section& s) {
    std::vector<std::string> texts;
    for (const Group& g : s.groups) texts.push_back(g.text);
    return texts;
}

const Group* Find(const Report& r, const std::string& text) {
    for (const Section& s : r.sections)
        for (const Group& g : s.groups)
            if (g.text == text) return &g;
    return nullptr;
}

std::string Meaning(const Report& r, const std::string& text) {
    const Group* g = Find(r, text);
    return g ? DescribeGroup(*g, r) : "(no group " + text + ")";
}

}  // namespace

// A METAR trend that starts with a bare FM time is not the observation.
TEST(RealReports, BareFromTimeStartsTheTrend) {
    const Report r = DecodeReport("METAR YBBN 132300Z 22007KT 9999 FEW020 26/21 Q1006 FM0200 12008KT 9999 SCT030");
    ASSERT_TRUE(r.Now().wind);
    EXPECT_EQ(r.Now().wind->direction, 220);
    EXPECT_EQ(r.Now().wind->speed, 7);
    ASSERT_EQ(r.Now().clouds.size(), 1u);
    EXPECT_EQ(r.Now().clouds[0].cover, "FEW");
    ASSERT_EQ(r.sections.size(), 2u);
    const Section& trend = r.sections[1];
    EXPECT_EQ(trend.from.hour, 2);
    EXPECT_EQ(trend.from.minute, 0);
    EXPECT_EQ(trend.conditions.wind->direction, 120);
    EXPECT_EQ(trend.conditions.wind->speed, 8);
    EXPECT_EQ(trend.conditions.clouds[0].cover, "SCT");
    EXPECT_EQ(DescribeSection(trend, false), "from 02:00 UTC");
    EXPECT_TRUE(r.notDecoded.empty());
}

// The forecast's drizzle and broken layer stay in the trend; INTER and TEMPO
// periods inside a METAR carry their times.
TEST(RealReports, AustralianTrendPeriods) {
    const Report r = DecodeReport("Q1018 FM1130 16011KT 9999 -DZ FEW010 BKN015 INTER 2100/2400 TEMPO 1300/1430");
    EXPECT_TRUE(r.Now().weather.empty());
    EXPECT_TRUE(r.Now().clouds.empty());
    EXPECT_FALSE(r.Now().wind);
    ASSERT_EQ(r.sections.size(), 4u);
    EXPECT_EQ(r.sections[1].from.hour, 11);
    EXPECT_EQ(r.sections[1].from.minute, 30);
    EXPECT_EQ(r.sections[1].conditions.weather[0].code, "-DZ");
    EXPECT_EQ(CeilingFt(r.sections[1].conditions), 1500);
    EXPECT_EQ(r.sections[2].kind, SectionKind::kIntermittent);
    EXPECT_EQ(r.sections[2].from.hour, 21);
    EXPECT_EQ(r.sections[2].to.hour, 24);
    EXPECT_EQ(DescribeSection(r.sections[2], false), "intermittently, from 21:00 to 24:00 UTC");
    EXPECT_EQ(r.sections[3].kind, SectionKind::kTemporary);
    EXPECT_EQ(r.sections[3].from.hour, 13);
    EXPECT_EQ(r.sections[3].to.hour, 14);
    EXPECT_EQ(r.sections[3].to.minute, 30);
    EXPECT_TRUE(r.notDecoded.empty());
}

// Plain-language endings keep their times as text; a second wind never
// replaces the first.
TEST(RealReports, PlainLanguageIsNotDecodedIntoValues) {
    const Report orbd =
        DecodeReport("TAF ORBD 35010G15KT 9999 FEW200 QNH2979INS WND 290V040 WND 33009KT AFT 1315");
    ASSERT_TRUE(orbd.Now().visibility);
    EXPECT_EQ(orbd.Now().visibility->metres, 9999);
    EXPECT_EQ(orbd.Now().wind->direction, 350);
    EXPECT_EQ(orbd.Now().wind->speed, 10);
    EXPECT_EQ(CategoryOf(orbd.Now()), FlightCategory::kVfr);
    EXPECT_EQ(Texts(orbd.Body()).back(), "WND 290V040 WND 33009KT AFT 1315");
    EXPECT_EQ(orbd.Body().groups.back().kind, GroupKind::kPlainText);
    EXPECT_FALSE(orbd.Now().sector);

    const Report knca = DecodeReport("TAF KNCA 0800 +TSRA LAST NO AMDS AFT 1215 NEXT 1709");
    ASSERT_TRUE(knca.Now().visibility);
    EXPECT_EQ(knca.Now().visibility->metres, 800);
    EXPECT_EQ(CategoryOf(knca.Now()), FlightCategory::kLifr);
    EXPECT_EQ(Texts(knca.Body()).back(), "LAST NO AMDS AFT 1215 NEXT 1709");

    for (const char* ending : {"AMD 1515", "AFT 0917"}) {
        const Report r = DecodeReport(std::string("TAF KNCA 0800 +TSRA ") + ending);
        EXPECT_EQ(r.Now().visibility->metres, 800) << ending;
        EXPECT_EQ(Texts(r.Body()).back(), ending);
    }
}

// In one section a repeated wind, visibility or pressure is kept undecoded.
TEST(RealReports, SecondGroupOfAKindIsRepeated) {
    const Report r = DecodeReport("TAF ORBD 35010G15KT 9999 FEW200 33009KT 9999 QNH2979INS Q1009");
    EXPECT_EQ(r.Now().wind->direction, 350);
    EXPECT_DOUBLE_EQ(r.Now().pressure->inches, 29.79);
    EXPECT_EQ(r.notDecoded, (std::vector<std::string>{"33009KT", "9999", "Q1009"}));
    EXPECT_EQ(Meaning(r, "33009KT"), "not decoded (repeated)");
    // A four-digit group after the clouds is no visibility.
    const Report late = DecodeReport("METAR EGLL 181050Z 24012KT 9999 BKN008 1315 12/10 Q1008");
    EXPECT_EQ(late.Now().visibility->metres, 9999);
    EXPECT_EQ(late.notDecoded, std::vector<std::string>{"1315"});
    // The automatic station's lowest visibility after the prevailing one.
    const Report eddk = DecodeReport(
        "EDDK 071350Z AUTO 25004KT 220V280 9999 3100 SHRA BKN036 BKN046 SCT///TCU 17/14 Q1013 BECMG NSW");
    EXPECT_EQ(eddk.Now().visibility->metres, 9999);
    EXPECT_EQ(eddk.Now().minimumVisibility->metres, 3100);
    EXPECT_TRUE(eddk.notDecoded.empty());
}

// A second visibility is repeated wherever it stands in its section: before
// the clouds, after the weather, after the clouds or in a change period. It
// never replaces the prevailing visibility nor becomes the lowest one.
TEST(RealReports, SecondVisibilityRepeatedWhereverItStands) {
    struct Case {
        const char* report;
        const char* group;      // the second visibility
        size_t section;         // where it stands
        double prevailing;      // metres, as reported
        double lowest;          // metres, or -1 for none
    };
    const Case cases[] = {
        {"METAR EGLL 181050Z 24012KT 9999 BKN008 3000 12/10 Q1008", "3000", 0, 9999, -1},
        {"METAR EGLL 181050Z 24012KT 9999 BKN008 1315 12/10 Q1008", "1315", 0, 9999, -1},
        {"METAR LFPG 181030Z 22010KT 8000 -RA 3000 BKN012 10/08 Q1002", "3000", 0, 8000, -1},
        {"METAR LFPG 181030Z 22010KT 8000 BKN012 1200SW 10/08 Q1002", "1200SW", 0, 8000, -1},
        {"METAR EDDF 181050Z 24012KT 9999 3100 FEW030 1500 12/10 Q1008", "1500", 0, 9999, 3100},
        {"METAR EDDF 181050Z 24012KT 9999 3100 2000 FEW030 12/10 Q1008", "2000", 0, 9999, 3100},
        {"METAR EDDK 071350Z AUTO 25004KT 9999 BKN036 //// 17/14 Q1013", "////", 0, 9999, -1},
        {"METAR KJFK 181051Z 31015KT 10SM FEW050 BKN250 3SM 12/M01 A3012", "3SM", 0, 10 * kMetresPerStatuteMile, -1},
        {"METAR KJFK 181051Z 31015KT 10SM FEW050 1 1/2SM 12/M01 A3012", "1 1/2SM", 0, 10 * kMetresPerStatuteMile, -1},
        {"TAF EDDM 181100Z 1812/1918 24012KT 9999 SCT030 BECMG 1815/1817 4000 BR BKN010 0800", "0800", 1, 4000, -1},
        {"TAF EDDM 181100Z 1812/1918 24012KT 9999 SCT030 TEMPO 1815/1817 4000 -SHRA 1500", "1500", 1, 4000, -1},
    };
    for (const Case& c : cases) {
        const Report r = DecodeReport(c.report);
        ASSERT_GT(r.sections.size(), c.section) << c.report;
        const Conditions& at = r.sections[c.section].conditions;
        EXPECT_EQ(r.notDecoded, std::vector<std::string>{c.group}) << c.report;
        EXPECT_EQ(Meaning(r, c.group), "not decoded (repeated)") << c.report;
        ASSERT_TRUE(at.visibility) << c.report;
        EXPECT_DOUBLE_EQ(at.visibility->metres, c.prevailing) << c.report;
        if (c.lowest < 0) EXPECT_FALSE(at.minimumVisibility) << c.report;
        else EXPECT_DOUBLE_EQ(at.minimumVisibility->metres, c.lowest) << c.report;
    }
    // A four-digit group after the clouds of a section without a visibility
    // is no visibility and no repetition.
    const Report first = DecodeReport("METAR EGLL 181050Z 24012KT BKN008 3000 12/10 Q1008");
    EXPECT_FALSE(first.Now().visibility);
    EXPECT_EQ(Meaning(first, "3000"), "not decoded");
}

// The lowest visibility reads with its direction, or ends after the distance
// when the station gives none.
TEST(RealReports, LowestVisibilityWithAndWithoutDirection) {
    const Report eddk = DecodeReport(
        "EDDK 071350Z AUTO 25004KT 220V280 9999 3100 SHRA BKN036 BKN046 SCT///TCU 17/14 Q1013 BECMG NSW");
    EXPECT_EQ(Meaning(eddk, "3100"), "lowest visibility 3100 m (1.9 SM)");
    const Report lirf = DecodeReport("METAR LIRF 181050Z 24012KT 6000 1200SW BR BKN008 12/11 Q1008");
    EXPECT_EQ(Meaning(lirf, "1200SW"), "lowest visibility 1200 m (0.7 SM) towards the south-west");
    const std::vector<std::string> lines = ViewLines(DescribeReport(eddk));
    for (const std::string& line : lines) EXPECT_EQ(line.find("towards the "), std::string::npos) << line;
}

// US remarks about amendments do not make a forecast amended; the heading does.
TEST(RealReports, AmendedOnlyFromTheHeading) {
    for (const char* ending : {"AMD LTD TO CLD VIS AND WIND", "AMD NOT SKED"}) {
        const Report r = DecodeReport(std::string("TAF KNCA 0800 +TSRA ") + ending);
        EXPECT_FALSE(r.amended) << ending;
        EXPECT_EQ(Texts(r.Body()).back(), ending);
    }
    EXPECT_EQ(Meaning(DecodeReport("TAF KNCA 0800 AMD LTD TO CLD VIS AND WIND"), "AMD LTD TO CLD VIS AND WIND"),
              "amendments limited to cloud, visibility and wind");
    EXPECT_EQ(Meaning(DecodeReport("TAF KNCA 0800 AMD NOT SKED"), "AMD NOT SKED"), "amendments not scheduled");
    EXPECT_TRUE(DecodeReport("TAF AMD KJFK 181120Z 1812/1918 31015KT P6SM").amended);
}

// AMD after the station is never the heading. The amendment phrases are
// groups of their own, also right after the validity, and the forecast after
// them is still decoded; a lone AMD there is kept undecoded.
TEST(RealReports, AmendmentPhrasesAfterTheValidity) {
    struct Case {
        const char* report;
        bool amended;
        const char* group;
        const char* meaning;
        const char* notDecoded;  // the one undecoded group, or ""
    };
    const Case cases[] = {
        {"TAF KXXX 181120Z 1812/1918 AMD NOT SKED 31015KT P6SM SCT250", false, "AMD NOT SKED",
         "amendments not scheduled", ""},
        {"TAF KBLV 121130Z 1211/1317 AMD NOT SKED", false, "AMD NOT SKED", "amendments not scheduled", ""},
        {"TAF KNCA 181100Z 1811/1917 AMD LTD TO CLD VIS AND WIND 31015KT 9999 SCT250", false,
         "AMD LTD TO CLD VIS AND WIND", "amendments limited to cloud, visibility and wind", ""},
        {"TAF KNCA 181100Z 1811/1917 VRB03KT 9999 SKC QNH3012INS BECMG 1814/1815 22008KT 9999 FEW030 "
         "QNH3010INS TX28/1819Z TN15/1911Z AMD LTD TO CLD VIS AND WIND",
         false, "AMD LTD TO CLD VIS AND WIND", "amendments limited to cloud, visibility and wind", ""},
        {"TAF AMD KJFK 181120Z 1812/1918 31015KT P6SM SCT250 AMD NOT SKED", true, "AMD", "amended forecast", ""},
        {"TAF ORBD 35010G15KT 9999 FEW200 QNH2979INS WND 33009KT AFT 1315 AMD NOT SKED", false, "WND 33009KT AFT 1315",
         "plain-language text, not decoded into values", ""},
        {"TAF KXXX 181120Z 1812/1918 AMD 31015KT P6SM SCT250", false, "AMD", "not decoded", "AMD"},
        // Between the issue time and the validity AMD is still the heading's.
        {"TAF KXXX 181120Z AMD 1812/1918 31015KT P6SM SCT250", true, "AMD", "amended forecast", ""},
    };
    for (const Case& c : cases) {
        const Report r = DecodeReport(c.report);
        EXPECT_EQ(r.amended, c.amended) << c.report;
        EXPECT_EQ(Meaning(r, c.group), c.meaning) << c.report;
        EXPECT_EQ(r.notDecoded, *c.notDecoded ? std::vector<std::string>{c.notDecoded} : std::vector<std::string>{})
            << c.report;
        EXPECT_EQ(r.kind, ReportKind::kTaf) << c.report;
        // What follows the phrase is decoded: the wind of the base forecast.
        const std::string text = c.report;
        if (text.find("31015KT") != std::string::npos) {
            ASSERT_TRUE(r.Now().wind) << c.report;
            EXPECT_EQ(r.Now().wind->direction, 310) << c.report;
            EXPECT_EQ(r.Now().wind->speed, 15) << c.report;
            ASSERT_TRUE(r.Now().visibility) << c.report;
            ASSERT_EQ(r.Now().clouds.size(), 1u) << c.report;
            EXPECT_EQ(r.Now().clouds[0].heightFt, 25000) << c.report;
        }
        if (text.find("1812/1918") != std::string::npos) {
            EXPECT_EQ(r.validFrom.day, 18) << c.report;
            EXPECT_EQ(r.validTo.hour, 18) << c.report;
        }
    }
    // The phrase at the end of a change period belongs to it and is its last group.
    const Report knca = DecodeReport(cases[3].report);
    ASSERT_EQ(knca.sections.size(), 2u);
    EXPECT_EQ(Texts(knca.sections[1]).back(), "AMD LTD TO CLD VIS AND WIND");
    EXPECT_EQ(knca.sections[1].conditions.wind->direction, 220);
    // After the plain language the phrase stands on its own.
    const Report orbd = DecodeReport(cases[5].report);
    EXPECT_EQ(Texts(orbd.Body()).back(), "AMD NOT SKED");
    EXPECT_EQ(Meaning(orbd, "AMD NOT SKED"), "amendments not scheduled");
}

// The real-world groups that were left undecoded, with their meanings.
TEST(RealReports, RemainingGroupsDecoded) {
    struct Case {
        const char* report;
        const char* group;
        const char* meaning;
    };
    const Case cases[] = {
        {"METAR UUDD 250830Z 03004MPS 350V150 CAVOK 25/11 Q1019 R88/60D NOSIG", "R88/60D",
         "all runways: friction coefficient 0.60"},
        {"METAR EGXX 181050Z 24012KT 9999 FEW030 12/04 Q1018 BLU", "BLU",
         "colour state blue: visibility 8 km or more and cloud base 2500 ft or higher"},
        {"METAR EGXX 181050Z 24012KT 3000 BR BKN004 12/11 Q1018 YLO2", "YLO2",
         "colour state yellow 2: visibility 1600 m or more and cloud base 300 ft or higher"},
        {"METAR EGXX 181050Z 24012KT 9999 FEW030 12/04 Q1018 BLACKWHT", "BLACKWHT",
         "aerodrome not usable for reasons other than cloud or visibility; colour state white: visibility 5 km "
         "or more and cloud base 1500 ft or higher"},
        {"TAF KXXX 35010KT 9999 BKN030 620304", "620304", "light rime icing in cloud from 3000 ft (910 m) to 7000 ft (2130 m)"},
        {"TAF KXXX 35010KT 9999 BKN030 530005", "530005",
         "frequent moderate turbulence in clear air from the surface to 5000 ft (1520 m)"},
        {"METAR OXXX 181050Z 24012KT 3000 SA/TSRA BKN030CB 32/20 Q1008", "SA/TSRA",
         "sand and thunderstorm with moderate rain"},
        {"METAR OXXX 181050Z 24012KT 3000 -TSRA/RA BKN030CB 32/20 Q1008", "-TSRA/RA",
         "thunderstorm with light rain and moderate rain"},
        {"TAF UXXX 35010KT 9999 BKN030 T30/1218Z", "T30/1218Z", "temperature 30 °C (86 °F) on the 12th at 18:00 UTC"},
        {"TAF UXXX 35010KT 9999 BKN030 TM02/0815Z", "TM02/0815Z", "temperature -2 °C (28 °F) on the 8th at 15:00 UTC"},
        {"METAR YPPH 250300Z 20016KT CAVOK 24/06 Q1016 RF00.2/012.4", "RF00.2/012.4",
         "rainfall 0.2 mm in the last 10 minutes, 12.4 mm since 09:00 local time"},
        {"METAR UXXX 181030Z 27005MPS 9999 BKN020 M01/M04 Q1018 R13/D", "R13/D", "runway 13: friction not reported"},
        {"METAR UXXX 181030Z 27005MPS 9999 BKN020 M01/M04 Q1018 R21/SNOCLO", "R21/SNOCLO", "runway 21 closed by snow"},
        {"METAR LXXX 181050Z 24012KT 9999 FEW030 CB 22/14 Q1018", "CB", "cumulonimbus clouds"},
        {"METAR LXXX 181050Z 24012KT 9999 FEW030 TCU 22/14 Q1018", "TCU", "towering cumulus clouds"},
        {"METAR LXXX 181050Z 24012KT 9999 FEW030 22/14 Q1018 W17/S5", "W17/S5",
         "sea surface temperature 17 °C (63 °F), sea rough"},
        {"METAR KXXX 181055Z AUTO 24012KT 10SM CLR M A3012", "M", "temperature not measured, dew point not measured"},
        {"METAR KXXX 181055Z 24012KT 120SM SKC 02/M10 A3012", "120SM", "visibility 120 SM (193 km)"},
    };
    for (const Case& c : cases) {
        const Report r = DecodeReport(c.report);
        EXPECT_TRUE(r.notDecoded.empty()) << c.report << ": " << (r.notDecoded.empty() ? "" : r.notDecoded[0]);
        EXPECT_EQ(Meaning(r, c.group), c.meaning) << c.report;
    }
    // The joined weather counts as both phenomena of the observation.
    EXPECT_EQ(DecodeReport("METAR OXXX 181050Z 24012KT 3000 SA/TSRA BKN030CB 32/20 Q1008").Now().weather.size(), 2u);
    EXPECT_EQ(DecodeReport("METAR KXXX 181055Z 24012KT 120SM SKC 02/M10 A3012").Now().visibility->miles, 120);
}
