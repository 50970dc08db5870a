// The pictures of the wind, racetrack, descent, route and weather windows:
// each rendered offscreen for a known case, with a few pixels checked where
// the geometry puts them; the same pictures as SVG text, parsed; and each
// window showing its picture with its results and blank without them.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

#include "app/picture_box.h"
#include "cli/cli.h"
#include "calculators/descent_calc.h"
#include "calculators/descent_window.h"
#include "calculators/point_window.h"
#include "calculators/racetrack_calc.h"
#include "calculators/racetrack_window.h"
#include "calculators/tracks_calc.h"
#include "calculators/tracks_window.h"
#include "calculators/wind_calc.h"
#include "calculators/wind_window.h"
#include "pictures/coastline.h"
#include "pictures/style.h"
#include "pictures/svg_canvas.h"
#include "pictures/weather_picture.h"
#include "weather/report_age.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;
using tirvolo::pictures::Pt;
using tirvolo::pictures::Rgb;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Whether a pixel is near the colour (antialiased edges blend with the paper).
bool Near(QRgb pixel, Rgb c, int tolerance = 40) {
    return std::abs(qRed(pixel) - c.r) <= tolerance && std::abs(qGreen(pixel) - c.g) <= tolerance &&
           std::abs(qBlue(pixel) - c.b) <= tolerance;
}

// Whether any pixel within radius of p has the colour.
bool ColourAround(const QImage& image, Pt p, Rgb c, int radius = 2) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = static_cast<int>(std::lround(p.x)) + dx, y = static_cast<int>(std::lround(p.y)) + dy;
            if (image.valid(x, y) && Near(image.pixel(x, y), c)) return true;
        }
    return false;
}

// Saves a rendered picture where a person can look at it.
void Keep(const QImage& image, const QString& name) {
    const QString dir = QDir::currentPath() + QStringLiteral("/screenshots/pictures");
    QDir().mkpath(dir);
    image.save(dir + "/" + name + ".png");
}

// The element names of an SVG document, counted; empty when it does not parse.
std::map<std::string, int> SvgElements(const std::string& svg) {
    std::map<std::string, int> count;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) ++count[xml.name().toString().toStdString()];
    }
    if (xml.hasError()) return {};
    return count;
}

// All the texts of an SVG document, joined by "|".
std::string SvgTexts(const std::string& svg) {
    std::string texts;
    QXmlStreamReader xml(QByteArray::fromStdString(svg));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QStringLiteral("text"))
            texts += xml.readElementText().toStdString() + "|";
    return texts;
}

pictures::WindPicture WindCase(int mode, std::array<std::string, 4> texts) {
    WindInputs in;
    in.mode = mode;
    in.texts = texts;
    const WindOutput out = CalculateWind(in);
    EXPECT_TRUE(out.picture.has_value());
    return out.picture.value_or(pictures::WindPicture{});
}

// Direction of a screen vector as a bearing (north up, clockwise).
double Bearing(Pt from, Pt to) {
    double b = std::atan2(to.x - from.x, -(to.y - from.y)) * 180 / kPi;
    return b < 0 ? b + 360 : b;
}

TEST(WindPicture, TriangleToScaleWithTheWindVectorEndingAtTheGroundSpeedTip) {
    // TAS 100, track 360, wind 20 kt from 090: the heading is asin(20/100) =
    // 11.54 deg right of the track, the ground speed sqrt(100^2 - 20^2) = 97.98 kt.
    const pictures::WindPicture p = WindCase(kWindKnown, {"100", "360", "20", "90"});
    const int w = 300, h = 320;
    const pictures::WindLayout l = pictures::LayOutWind(p, w, h);
    EXPECT_NEAR(Bearing(l.origin, l.ground), 0.0, 0.01);
    EXPECT_NEAR(Bearing(l.origin, l.air), 11.537, 0.01);
    const double air = std::hypot(l.air.x - l.origin.x, l.air.y - l.origin.y);
    const double ground = std::hypot(l.ground.x - l.origin.x, l.ground.y - l.origin.y);
    EXPECT_NEAR(ground / air, std::sqrt(100.0 * 100 - 20 * 20) / 100, 1e-6);
    // The wind vector blows towards 270, from the air vector's end.
    EXPECT_NEAR(Bearing(l.air, l.ground), 270.0, 0.01);
    EXPECT_GT(air, 150) << "the triangle fills the picture";

    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintWind(c, p, cw, ch); }, w, h);
    Keep(image, "wind-known");
    // The tip of the wind vector: its arrowhead just before the ground vector's end.
    const Pt back = l.ground + (l.air - l.ground) * (5 / std::hypot(l.air.x - l.ground.x, l.air.y - l.ground.y));
    EXPECT_TRUE(ColourAround(image, back, pictures::kWindOrange, 1));
    // Half way up the track line: the ground vector's colour.
    EXPECT_TRUE(ColourAround(image, (l.origin + l.ground) * 0.5, pictures::kTrackBlue, 1));
    // Half way along the heading: the air vector's colour.
    EXPECT_TRUE(ColourAround(image, (l.origin + l.air) * 0.5, pictures::kHeadingGreen, 1));
    // Well away from the triangle, to its left: paper.
    EXPECT_TRUE(Near(image.pixel(static_cast<int>(l.origin.x - 60), static_cast<int>((l.origin.y + l.ground.y) / 2)),
                     pictures::kPaper, 4));
}

TEST(WindPicture, UnknownWindDrawsTheFoundWindBetweenHeadingAndTrack) {
    // TAS 120, GS 100 on track 090, heading 100: the wind runs from the
    // heading vector's end to the ground vector's end.
    const pictures::WindPicture p = WindCase(kWindUnknown, {"120", "100", "90", "100"});
    const pictures::WindLayout l = pictures::LayOutWind(p, 300, 320);
    EXPECT_NEAR(Bearing(l.origin, l.ground), 90.0, 0.01);
    EXPECT_NEAR(Bearing(l.origin, l.air), 100.0, 0.01);
    // The wind's direction of travel is the reverse of where it comes from.
    double blowsTo = p.windFrom + 180;
    if (blowsTo >= 360) blowsTo -= 360;
    EXPECT_NEAR(Bearing(l.air, l.ground), blowsTo, 0.01);
}

TEST(WindPicture, RunwayWithTheWindArrowAtItsCentre) {
    // Runway 270, wind 20 kt from 240: the arrow comes from the south-west
    // and ends just short of the runway's centre.
    const pictures::WindPicture p = WindCase(kWindRunway, {"", "270", "20", "240"});
    const int w = 300, h = 320;
    const pictures::WindLayout l = pictures::LayOutWind(p, w, h);
    EXPECT_NEAR(Bearing(l.origin, l.windTip), 240.0, 0.01);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintWind(c, p, cw, ch); }, w, h);
    Keep(image, "wind-runway");
    const Pt out = pictures::BearingVector(240);
    EXPECT_TRUE(ColourAround(image, l.windTip + out * 4, pictures::kWindOrange, 1));
    // The runway runs east-west through the centre: grey 40 px to the west
    // (beside the centre line), paper 40 px to the north.
    EXPECT_TRUE(ColourAround(image, l.origin + Pt{-40, 5}, pictures::kRunwayGrey, 0));
    EXPECT_TRUE(Near(image.pixel(static_cast<int>(l.origin.x), static_cast<int>(l.origin.y - 40)), pictures::kPaper, 4));
}

TEST(WindPicture, SvgParsesAndHoldsTheVectorsAndTheirValues) {
    const pictures::WindPicture p = WindCase(kWindKnown, {"100", "360", "20", "90"});
    pictures::SvgCanvas svg(300, 320);
    pictures::PaintWind(svg, p, 300, 320);
    const std::map<std::string, int> e = SvgElements(svg.Document());
    ASSERT_FALSE(e.empty()) << svg.Document();
    EXPECT_EQ(e.at("svg"), 1);
    EXPECT_GE(e.count("polyline") ? e.at("polyline") : 0, 3);  // three vectors, the WCA arc
    EXPECT_GE(e.count("polygon") ? e.at("polygon") : 0, 4);    // their heads, the paper
    const std::string texts = SvgTexts(svg.Document());
    EXPECT_NE(texts.find("HDG 012°"), std::string::npos) << texts;
    EXPECT_NE(texts.find("GS 98 kt"), std::string::npos) << texts;
    EXPECT_NE(texts.find("WCA +12°"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Wind 090° / 20 kt"), std::string::npos) << texts;
}

TEST(SvgCanvas, EscapesTextAndNeverWritesNanOrInf) {
    pictures::SvgCanvas svg(100, 50);
    svg.Text({10, 10}, "a < b & \"c\"", pictures::kInk, 10, pictures::Align::kLeft);
    svg.Line({0, 0}, {std::nan(""), 1e308 * 10}, pictures::Stroke{pictures::kInk, 1});
    const std::string doc = svg.Document();
    EXPECT_FALSE(SvgElements(doc).empty()) << doc;
    EXPECT_EQ(SvgTexts(doc), "a < b & \"c\"|");
    EXPECT_NE(doc.find("points=\"0,0 0,0\""), std::string::npos) << doc;
}

class WindPictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    FakeHost host;
    WindWindow form;
    QWidget* w = nullptr;
};

TEST_F(WindPictureWindowTest, ShownWithTheResultsAndBlankAfterAnEdit) {
    auto* picture = Child<PictureBox>(w, "PictWind");
    EXPECT_FALSE(picture->HasPicture());
    Type(w, "InBox0", "100");
    Type(w, "InBox1", "360");
    Type(w, "InBox2", "20");
    Type(w, "InBox3", "90");
    Click(w, "cmdCalculate");
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_GE(picture->width(), 250);
    Keep(w->grab().toImage(), "wind-window");
    Type(w, "InBox2", "2");
    EXPECT_FALSE(picture->HasPicture());
    // A failed calculation leaves it blank.
    Type(w, "InBox0", "50");
    Type(w, "InBox2", "100");
    Click(w, "cmdCalculate");
    EXPECT_FALSE(picture->HasPicture());
}

}  // namespace

namespace {

RacetrackOutput RacetrackCase(const std::string& wind, bool leftHand, bool outbound) {
    RacetrackInputs in;
    in.texts = {"120", "180", wind, "90"};
    in.leftHand = leftHand;
    in.outboundTiming = outbound;
    return CalculateRacetrack(in);
}

TEST(RacetrackPicture, ClosesOverTheFixForEitherTimingAndTurn) {
    // TAS 120 kt, outbound 180, wind 20 kt from 090, 3 deg/s: the pattern
    // drifts and comes back. A pattern 1 minute a leg is some 3.7 km long;
    // the headings and times the window shows bring it back within 20 m.
    for (bool outbound : {false, true})
        for (bool left : {false, true}) {
            SCOPED_TRACE(std::string(outbound ? "outbound" : "inbound") + " timing, " + (left ? "left" : "right"));
            const RacetrackOutput out = RacetrackCase("20", left, outbound);
            ASSERT_TRUE(out.picture);
            const pictures::RacetrackPath path = pictures::FlyRacetrack(*out.picture);
            const auto& end = path.points.back();
            EXPECT_LT(std::hypot(end[0], end[1]), 20.0);
            // The outbound leg lies to the right of the inbound course (east of
            // it, the inbound course being 000) for right-hand turns, to the west
            // for left-hand ones.
            const auto& farEnd = path.points[path.segmentEnds[1]];
            EXPECT_GT(left ? -farEnd[0] : farEnd[0], 1000.0);
            EXPECT_LT(farEnd[1], -2000.0) << "the outbound leg runs south of the fix";
        }
}

TEST(RacetrackPicture, NoWindGivesTheTextbookShapeWithTheFixMarked) {
    // No wind, 120 kt, 3 deg/s: turns of radius 120 x 1852 / 3600 / (3 pi /
    // 180) = 1179 m, legs of 60 s x 61.7 m/s = 3704 m.
    const RacetrackOutput out = RacetrackCase("0", false, false);
    ASSERT_TRUE(out.picture);
    const pictures::RacetrackPath path = pictures::FlyRacetrack(*out.picture);
    const double v = 120 * 1852.0 / 3600, r = v / (3 * kPi / 180);
    const auto& afterTurn = path.points[path.segmentEnds[0]];
    EXPECT_NEAR(afterTurn[0], 2 * r, 2.0);
    EXPECT_NEAR(afterTurn[1], 0, 2.0);
    const auto& afterLeg = path.points[path.segmentEnds[1]];
    EXPECT_NEAR(afterLeg[1], -60 * v, 2.0);
    const int w = 320, h = 340;
    const pictures::RacetrackLayout l = pictures::LayOutRacetrack(path, w, h);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRacetrack(c, *out.picture, cw, ch); }, w, h);
    // The fix's red dot, and the outbound leg half way down its east side.
    EXPECT_TRUE(ColourAround(image, l.fix, pictures::kFixRed, 0));
    EXPECT_TRUE(ColourAround(image, l.ToScreen({2 * r, -30 * v}), pictures::kTrackBlue, 1));
    EXPECT_TRUE(Near(image.pixel(static_cast<int>(l.ToScreen({r, -30 * v}).x), static_cast<int>(l.ToScreen({r, -30 * v}).y)),
                     pictures::kPaper, 4))
        << "inside the pattern";
    const RacetrackOutput windy = RacetrackCase("20", false, false);
    Keep(RenderPicture([&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRacetrack(c, *windy.picture, cw, ch); },
                       w, h),
         "racetrack-wind");
}

TEST(RacetrackPicture, NoneWhenThePatternCannotBeFlown) {
    RacetrackInputs in;
    in.texts = {"60", "180", "75", "90"};
    const RacetrackOutput out = CalculateRacetrack(in);
    EXPECT_TRUE(out.failed);
    EXPECT_FALSE(out.picture);
}

}  // namespace

namespace {

// A calculator window opened for a picture test.
template <typename Form>
class PictureWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    FakeHost host;
    Form form;
    QWidget* w = nullptr;
};

using RacetrackPictureWindowTest = PictureWindowTest<RacetrackWindow>;

TEST_F(RacetrackPictureWindowTest, ShownWithTheResultsFollowsTheOptionsAndClearsOnFailure) {
    auto* picture = Child<PictureBox>(w, "PictRacetrack");
    EXPECT_FALSE(picture->HasPicture());
    Type(w, "InBox0", "120");
    Type(w, "InBox1", "180");
    Type(w, "InBox2", "20");
    Type(w, "InBox3", "90");
    Click(w, "cmdCalculate");
    EXPECT_TRUE(picture->HasPicture());
    Keep(w->grab().toImage(), "racetrack-window");
    const QImage right = picture->grab().toImage();
    Click(w, "HDTurn1");  // recalculated at once: the pattern on the other side
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_NE(picture->grab().toImage(), right);
    Type(w, "InBox0", "60");
    EXPECT_FALSE(picture->HasPicture());
    Type(w, "InBox2", "75");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Unable to flow the pattern");
    EXPECT_FALSE(picture->HasPicture());
}

}  // namespace

namespace {

DescentOutput SlopeDescent() {
    // FL350 to FL050 along 3.0 deg, 280 kt / Mach 0.78, 250 kt below FL100.
    DescentInputs in;
    in.flInitialText = "350";
    in.flFinalText = "50";
    in.iasText = "280";
    in.machText = "0.78";
    in.windText = "0";
    in.mode = kFixedSlope;
    in.bar = 30;
    in.limit250 = true;
    return CalculateDescent(in);
}

TEST(DescentPicture, ProfileFromTheTopOfDescentThroughFL100ToTheFinalLevel) {
    const DescentOutput out = SlopeDescent();
    ASSERT_TRUE(out.picture);
    const pictures::DescentPicture& p = *out.picture;
    // Along a 3 deg slope every 1000 ft of descent takes 1000 x 0.3048 / 1852
    // / tan 3 deg = 3.140 NM: 30000 ft 94.2 NM, FL100 passed after 78.5 NM.
    const double perFoot = 0.3048 / 1852 / std::tan(3 * kPi / 180);
    EXPECT_NEAR(p.TotalDistance(), 30000 * perFoot, 1e-9);
    EXPECT_EQ(out.dataR[1], "94.2");
    const int w = 420, h = 300;
    const pictures::DescentLayout l = pictures::LayOutDescent(p, w, h);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintDescent(c, p, cw, ch); }, w, h);
    Keep(image, "descent-slope");
    // The top of descent: at the left edge of the plot, at FL350.
    const Pt tod = l.ToScreen(0, 35000);
    EXPECT_NEAR(tod.x, l.left, 1e-9);
    EXPECT_TRUE(ColourAround(image, tod, pictures::kInk, 1));
    // Just below FL100 the 250 kt segment; half way between FL100 and the
    // changeover level the IAS segment; above the changeover the Mach one.
    EXPECT_TRUE(ColourAround(image, l.ToScreen(26000 * perFoot, 9000), pictures::k250Colour, 1));
    const double co = p.changeover;
    ASSERT_GT(co, 10000);
    ASSERT_LT(co, 35000);
    const double mid = (co + 10000) / 2;
    EXPECT_TRUE(ColourAround(image, l.ToScreen((35000 - mid) * perFoot, mid), pictures::kIasColour, 1));
    const double high = (co + 35000) / 2;
    EXPECT_TRUE(ColourAround(image, l.ToScreen((35000 - high) * perFoot, high), pictures::kMachColour, 1));
    // Above the line, at the middle of the distance: no profile there.
    EXPECT_FALSE(ColourAround(image, l.ToScreen(47, 33000), pictures::kIasColour, 1));
}

TEST(DescentPicture, SvgHoldsTheSegmentsAndTheirLabels) {
    const DescentOutput out = SlopeDescent();
    ASSERT_TRUE(out.picture);
    pictures::SvgCanvas svg(420, 300);
    pictures::PaintDescent(svg, *out.picture, 420, 300);
    ASSERT_FALSE(SvgElements(svg.Document()).empty());
    const std::string texts = SvgTexts(svg.Document());
    for (const char* t : {"Top of descent FL350", "FL050", "Mach 0.78", "IAS 280 kt", "250 kt",
                          "FL100, 250 kt below", "94.2 NM, "})
        EXPECT_NE(texts.find(t), std::string::npos) << t << " in " << texts;
    EXPECT_NE(texts.find("Changeover FL"), std::string::npos);
}

using DescentPictureWindowTest = PictureWindowTest<DescentWindow>;

TEST_F(DescentPictureWindowTest, ShownWithTheResultsAndBlankAfterAnEditOrAnError) {
    auto* picture = Child<PictureBox>(w, "PictDescent");
    Type(w, "InBox0", "350");
    Type(w, "InBox1", "50");
    Type(w, "InBox2", "280");
    Type(w, "InBox3", "0.78");
    Click(w, "Check250");
    Click(w, "cmdCalculate");
    EXPECT_TRUE(picture->HasPicture());
    Keep(w->grab().toImage(), "descent-window");
    Type(w, "InBox1", "5");
    EXPECT_FALSE(picture->HasPicture());
    Type(w, "InBox1", "400");
    Click(w, "cmdCalculate");
    EXPECT_EQ(Text(w, "lblError"), "Invalid FL data (FLf >= FLi)");
    EXPECT_FALSE(picture->HasPicture());
}

}  // namespace

namespace {

TracksOutput Route(const char* lat1, const char* lon1, const char* lat2, const char* lon2, bool south1 = false,
                   bool west1 = false, bool south2 = false, bool west2 = false) {
    TracksInput in;
    in.lat1 = {south1, lat1, "", ""};
    in.lon1 = {west1, lon1, "", ""};
    in.lat2 = {south2, lat2, "", ""};
    in.lon2 = {west2, lon2, "", ""};
    return CalculateTracks(in);
}

// The middle of the great circle between two points, worked out from their
// unit vectors.
pictures::GeoPoint GreatCircleMiddle(double lat1, double lon1, double lat2, double lon2) {
    auto v = [](double lat, double lon) {
        return std::array<double, 3>{std::cos(lat * kPi / 180) * std::cos(lon * kPi / 180),
                                     std::cos(lat * kPi / 180) * std::sin(lon * kPi / 180), std::sin(lat * kPi / 180)};
    };
    const auto a = v(lat1, lon1), b = v(lat2, lon2);
    const double x = a[0] + b[0], y = a[1] + b[1], z = a[2] + b[2];
    return {std::atan2(z, std::hypot(x, y)) * 180 / kPi, std::atan2(y, x) * 180 / kPi};
}

TEST(RoutePicture, GreatCircleNorthOfTheRhumbLineAcrossTheAtlantic) {
    // N49 E002 to N41 W074: the great circle bows north of the rhumb line
    // (which is straight on no equirectangular map, but runs near 45N half way).
    const TracksOutput out = Route("49", "2", "41", "74", false, false, false, true);
    ASSERT_TRUE(out.picture);
    const pictures::RoutePicture& p = *out.picture;
    ASSERT_EQ(p.paths.size(), 2u);
    const int w = 480, h = 300;
    const pictures::MapView v = pictures::LayOutRoute(p, w, h);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRoute(c, p, cw, ch); }, w, h);
    Keep(image, "route-atlantic");
    const pictures::GeoPoint mid = GreatCircleMiddle(49, 2, 41, -74);
    EXPECT_GT(mid.lat, 50);  // north of both ends
    EXPECT_TRUE(ColourAround(image, v.ToScreen(mid.lat, mid.lon), pictures::kGreatCircleColour, 1));
    EXPECT_FALSE(ColourAround(image, v.ToScreen(mid.lat, mid.lon), pictures::kRhumbLineColour, 1));
    // The rhumb line crosses 36W (half way in longitude) at the latitude
    // whose Mercator ordinate is half way between those of the ends.
    auto psi = [](double lat) { return std::log(std::tan(kPi / 4 + lat * kPi / 360)); };
    const double latHalf = (2 * std::atan(std::exp((psi(49) + psi(41)) / 2)) - kPi / 2) * 180 / kPi;
    EXPECT_TRUE(ColourAround(image, v.ToScreen(latHalf, -36), pictures::kRhumbLineColour, 2));
    // The ends: the origin's black dot, and land under Paris and New York's
    // neighbourhood, sea in mid Atlantic.
    EXPECT_TRUE(ColourAround(image, v.ToScreen(49, 2), pictures::kInk, 0));
    EXPECT_TRUE(ColourAround(image, v.ToScreen(47, 5), pictures::kLand, 0));
    EXPECT_TRUE(ColourAround(image, v.ToScreen(35, -40), pictures::kSea, 0));
    // Equal scales along both axes.
    EXPECT_NEAR((v.lonMax - v.lonMin) / v.width, (v.latMax - v.latMin) / v.height, 1e-9);
}

TEST(RoutePicture, AcrossTheAntimeridianTheLineStaysWhole) {
    // N35 E140 (Tokyo's latitude) to N37 W122: the map is centred on the
    // Pacific and the great circle's middle lies on it.
    const TracksOutput out = Route("35", "140", "37", "122", false, false, false, true);
    ASSERT_TRUE(out.picture);
    const pictures::MapView v = pictures::LayOutRoute(*out.picture, 480, 300);
    EXPECT_LT(v.lonMin, 140);
    EXPECT_GT(v.lonMax, 238);  // 122W as 238E
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRoute(c, *out.picture, cw, ch); }, 480, 300);
    Keep(image, "route-pacific");
    const pictures::GeoPoint mid = GreatCircleMiddle(35, 140, 37, -122);
    EXPECT_TRUE(ColourAround(image, v.ToScreen(mid.lat, mid.lon), pictures::kGreatCircleColour, 1));
    // No line straight across the map from one edge to the other.
    const std::vector<pictures::GeoPoint> gc = pictures::PathPoints(*out.picture, out.picture->paths[0]);
    for (size_t i = 1; i < gc.size(); ++i) EXPECT_LT(std::fabs(gc[i].lon - gc[i - 1].lon), 5.0);
    EXPECT_NEAR(gc.back().lon, 238, 0.01);
    EXPECT_NEAR(gc.back().lat, 37, 0.01);
}

// The Caspian Sea is a lake inside the land's outline: sea on the map, not
// land, with the land round it still land.
TEST(RoutePicture, TheCaspianIsWater) {
    const TracksOutput out = Route("45", "40", "40", "60");
    ASSERT_TRUE(out.picture);
    const pictures::MapView v = pictures::LayOutRoute(*out.picture, 480, 300);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRoute(c, *out.picture, cw, ch); }, 480, 300);
    Keep(image, "route-caspian");
    EXPECT_TRUE(ColourAround(image, v.ToScreen(42, 50.5), pictures::kSea, 0));  // the middle Caspian
    EXPECT_TRUE(ColourAround(image, v.ToScreen(44, 58), pictures::kLand, 0));   // the Ustyurt plateau
}

TEST(RoutePicture, SvgHoldsTheMapAndBothLines) {
    const TracksOutput out = Route("49", "2", "41", "74", false, false, false, true);
    ASSERT_TRUE(out.picture);
    pictures::SvgCanvas svg(480, 300);
    pictures::PaintRoute(svg, *out.picture, 480, 300);
    const std::map<std::string, int> e = SvgElements(svg.Document());
    ASSERT_FALSE(e.empty());
    EXPECT_GE(e.at("polygon"), 10);  // land
    const std::string texts = SvgTexts(svg.Document());
    EXPECT_NE(texts.find("Great circle"), std::string::npos);
    EXPECT_NE(texts.find("Rhumb line"), std::string::npos);
    // The file as another program draws it (Qt SVG, which knows no clip
    // paths): the map as on the screen, sea and land where they are, and
    // nothing drawn outside the map's area.
    QSvgRenderer renderer(QByteArray::fromStdString(svg.Document()));
    ASSERT_TRUE(renderer.isValid());
    QImage drawn(480, 300, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        renderer.render(&painter);
    }
    Keep(drawn, "route-atlantic-svg");
    const pictures::MapView v = pictures::LayOutRoute(*out.picture, 480, 300);
    EXPECT_TRUE(ColourAround(drawn, v.ToScreen(35, -40), pictures::kSea, 0));
    EXPECT_TRUE(ColourAround(drawn, v.ToScreen(47, 5), pictures::kLand, 0));
    int dark = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QColor c = drawn.pixelColor(x, y);
            if (c.red() < 40 && c.green() < 40 && c.blue() < 40) ++dark;
        }
    EXPECT_LT(dark, drawn.width() * drawn.height() / 50) << "dark pixels";
    const QImage screen = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintRoute(c, *out.picture, cw, ch); }, 480, 300);
    int differing = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 480; ++x) {
            const QColor a = drawn.pixelColor(x, y), b = screen.pixelColor(x, y);
            if (std::abs(a.red() - b.red()) > 60 || std::abs(a.green() - b.green()) > 60 ||
                std::abs(a.blue() - b.blue()) > 60)
                ++differing;
        }
    EXPECT_LT(differing, 480 * 300 * 3 / 100) << "pixels unlike the screen's picture";
}

TEST(Coastline, EveryRingReadAndBadLinesSkipped) {
    const auto& rings = pictures::LandRings();
    EXPECT_GE(rings.size(), 100u);  // Natural Earth's 1:110m land has 127 rings
    size_t points = 0;
    for (const auto& r : rings) points += r.points.size();
    EXPECT_GT(points, 4000u);
    const auto parsed = pictures::ParseLandRings("# comment\n10 20 30 40 50 60\n1 2 x 4 5 6\n1 2 3\n99999 0 1 1 2 2\n");
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_FLOAT_EQ(parsed[0].points[2][1], 6.0f);
}

using TracksPictureWindowTest = PictureWindowTest<TracksWindow>;

TEST_F(TracksPictureWindowTest, MapWithTheResultsBlankAfterAnEdit) {
    auto* picture = Child<PictureBox>(w, "PictRoute");
    Type(w, "InBox0", "45");
    Type(w, "InBox3", "0");
    Type(w, "InBox6", "46");
    Type(w, "InBox9", "0");
    // A screen reader is told what the picture shows, or that it is empty.
    EXPECT_EQ(picture->accessibleName(), "Route map");
    EXPECT_TRUE(picture->accessibleDescription().startsWith("Empty"));
    Click(w, "cmdCalculate");
    EXPECT_TRUE(picture->HasPicture());
    EXPECT_TRUE(picture->accessibleDescription().contains("great circle and the rhumb line"));
    Click(w, "OptDist1");  // a unit change keeps the map
    EXPECT_TRUE(picture->HasPicture());
    Keep(w->grab().toImage(), "tracks-window");
    Type(w, "InBox6", "4");
    EXPECT_FALSE(picture->HasPicture());
    EXPECT_TRUE(picture->accessibleDescription().startsWith("Empty"));
}

using PointPictureWindowTest = PictureWindowTest<PointWindow>;

TEST_F(PointPictureWindowTest, MapWithTheResultsBlankAfterAnEdit) {
    auto* picture = Child<PictureBox>(w, "PictRoute");
    Type(w, "InBox0", "48");
    Type(w, "InBox3", "2");
    Type(w, "InBox6", "290");
    Click(w, "OptDist0");
    Type(w, "InBox8", "3000");
    Click(w, "cmdCalculate");
    ASSERT_FALSE(Text(w, "dataR0").isEmpty());
    EXPECT_TRUE(picture->HasPicture());
    Keep(w->grab().toImage(), "point-window");
    Type(w, "InBox8", "300");
    EXPECT_FALSE(picture->HasPicture());
}

}  // namespace

namespace {

// A real TAF: IFR under an 800 ft ceiling, becoming MVFR (1200 ft) between
// 12 and 15 UTC, a 40 % chance of rain in 2000 m from 20 to 24 UTC (IFR,
// under the 1200 ft ceiling forecast before it), then CAVOK from 03 UTC.
constexpr const char* kEgll =
    "TAF EGLL 181052Z 1811/1912 24012KT 9999 BKN008 BECMG 1812/1815 BKN012 "
    "PROB40 TEMPO 1820/1824 2000 +RA FM190300 VRB03KT CAVOK";

std::int64_t At(int day, int hour, int minute = 0) { return weather::UtcSeconds(2026, 12, day, hour, minute); }

QRgb PixelAt(const QImage& image, double x, double y) {
    return image.pixel(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

TEST(WeatherPicture, TafPeriodsOnTheTimeLineByCategoryWithTheBoundariesAtTheirHours) {
    const weather::Report r = weather::DecodeReport(kEgll);
    const auto t = pictures::BuildWeatherTimeline(r, "2026/12/18 10:52", At(18, 21, 30));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, At(18, 11));
    EXPECT_EQ(t->end, At(19, 12));
    EXPECT_EQ(t->rows, (std::vector<std::string>{"Base", "BECMG", "PROB40 TEMPO"}));
    ASSERT_TRUE(t->now);
    using FC = weather::FlightCategory;
    std::vector<std::tuple<int, std::int64_t, std::int64_t, FC>> bars;
    for (const auto& b : t->bars) bars.emplace_back(b.row, b.from, b.to, b.category);
    std::sort(bars.begin(), bars.end());
    const std::vector<std::tuple<int, std::int64_t, std::int64_t, FC>> expected = {
        {0, At(18, 11), At(18, 15), FC::kIfr},
        {0, At(18, 15), At(19, 3), FC::kMvfr},
        {0, At(19, 3), At(19, 12), FC::kVfr},
        {1, At(18, 12), At(18, 15), FC::kMvfr},
        {2, At(18, 20), At(19, 0), FC::kIfr}};
    EXPECT_EQ(bars, expected);

    const int w = 600;
    const int h = static_cast<int>(pictures::TimelineHeight(*t));
    const pictures::TimelineLayout l = pictures::LayOutTimeline(*t, w);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintWeatherTimeline(c, *t, cw, ch); }, w, h);
    Keep(image, "weather-taf");
    // 25 hours over the width: the FM at 03 UTC on the 19th is 16/25 of the way.
    const double fm = l.X(At(19, 3));
    EXPECT_NEAR(fm, l.left + (l.right - l.left) * 16 / 25, 1e-9);
    const double y0 = l.RowY(0) + 5;  // below the bar's label
    EXPECT_TRUE(Near(PixelAt(image, fm - 3, y0), pictures::CategoryRgb(FC::kMvfr), 8));
    EXPECT_TRUE(Near(PixelAt(image, fm + 3, y0), pictures::CategoryRgb(FC::kVfr), 8));
    // The colours are those the window's category label uses: VFR green,
    // MVFR blue, IFR red, LIFR magenta.
    const QColor vfr(PixelAt(image, fm + 3, y0)), mvfr(PixelAt(image, fm - 3, y0));
    EXPECT_GT(vfr.green(), vfr.red());
    EXPECT_GT(vfr.green(), vfr.blue());
    EXPECT_GT(mvfr.blue(), mvfr.red());
    // The PROB40 TEMPO starts at 20 UTC: paper before it, IFR after it.
    const double prob = l.X(At(18, 20));
    EXPECT_TRUE(Near(PixelAt(image, prob - 3, l.RowY(2) + 5), pictures::kPaper, 4));
    EXPECT_TRUE(Near(PixelAt(image, prob + 3, l.RowY(2) + 5), pictures::CategoryRgb(FC::kIfr), 8));
    // The current time: a dark line across the rows at 21:30.
    EXPECT_TRUE(Near(PixelAt(image, l.X(At(18, 21, 30)), l.RowY(1)), pictures::kInk, 30));
}

TEST(WeatherPicture, ValidityAcrossTheEndOfAMonth) {
    // Issued on 30 November for 1 December 00 UTC to 2 December 06 UTC.
    const weather::Report r = weather::DecodeReport("TAF KJFK 302320Z 0100/0206 31010KT P6SM BKN040 FM011500 9999 OVC009");
    const auto t = pictures::BuildWeatherTimeline(r, "2026/11/30 23:20", At(1, 2));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, At(1, 0));
    EXPECT_EQ(t->end, At(2, 6));
    ASSERT_EQ(t->bars.size(), 2u);
    EXPECT_EQ(t->bars[1].from, At(1, 15));
    EXPECT_EQ(t->bars[1].category, weather::FlightCategory::kIfr);
}

TEST(WeatherPicture, MetarTrendOverTheNextTwoHours) {
    const weather::Report r = weather::DecodeReport(
        "METAR EGLL 181050Z 24012KT 9999 BKN030 12/08 Q1012 TEMPO FM1130 TL1230 3000 RA BKN008");
    const auto t = pictures::BuildWeatherTimeline(r, "2026/12/18 10:52", At(18, 11, 0));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->start, At(18, 10, 50));
    EXPECT_EQ(t->end, At(18, 12, 50));
    ASSERT_EQ(t->rows.size(), 2u);
    bool tempo = false;
    for (const auto& b : t->bars)
        if (b.row == 1) {
            tempo = true;
            EXPECT_EQ(b.from, At(18, 11, 30));
            EXPECT_EQ(b.to, At(18, 12, 30));
            EXPECT_EQ(b.category, weather::FlightCategory::kIfr);
        } else {
            EXPECT_EQ(b.category, weather::FlightCategory::kMvfr);
        }
    EXPECT_TRUE(tempo);
    // A METAR without a trend, a NIL report: no time line.
    EXPECT_FALSE(pictures::BuildWeatherTimeline(weather::DecodeReport("METAR EGLL 181050Z 24012KT 9999 BKN030 12/08 Q1012"),
                                                "", At(18, 11)));
    EXPECT_FALSE(pictures::BuildWeatherTimeline(weather::DecodeReport("TAF EGLL 181052Z NIL"), "", At(18, 11)));
}

// A report that is not current is drawn without categories: the same bars,
// all grey, and the title says so.
TEST(WeatherPicture, ReportsThatAreNotCurrentAreGrey) {
    const weather::Report metar = weather::DecodeReport(
        "METAR EGLL 181050Z 24012KT 9999 BKN030 12/08 Q1012 TEMPO FM1130 TL1230 3000 RA BKN008");
    const weather::Report taf = weather::DecodeReport(kEgll);
    for (const auto& [report, recorded, now] :
         {std::tuple{&metar, "2026/12/18 10:52", At(18, 14, 0)}, std::tuple{&taf, "2026/12/18 10:52", At(19, 12, 1)},
          std::tuple{&metar, "2025/12/18 10:52", At(18, 11, 0)}}) {
        const auto t = pictures::BuildWeatherTimeline(*report, recorded, now);
        ASSERT_TRUE(t);
        ASSERT_FALSE(t->bars.empty());
        for (const auto& b : t->bars) EXPECT_EQ(b.category, weather::FlightCategory::kUnknown) << t->title;
        EXPECT_NE(t->title.find("not current"), std::string::npos) << t->title;
    }
    // Just within three hours the METAR still has its colours.
    const auto current = pictures::BuildWeatherTimeline(metar, "2026/12/18 10:52", At(18, 13, 50));
    ASSERT_TRUE(current);
    EXPECT_EQ(current->title.find("not current"), std::string::npos);
    EXPECT_NE(current->bars.front().category, weather::FlightCategory::kUnknown);
}

struct CliResult {
    int status;
    std::string out, err;
};
CliResult Cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

std::string ReadFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
}

TEST(PictureCommands, DecodeWritesTheTafTimeLineAsSvg) {
    QTemporaryDir dir;
    const QString path = dir.filePath("taf.svg");
    const CliResult r = Cli({"decode", kEgll, "--svg", path.toStdString()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("BKN008"), std::string::npos);  // the decoded lines as before
    const std::string svg = ReadFile(path);
    const std::map<std::string, int> e = SvgElements(svg);
    ASSERT_FALSE(e.empty()) << svg;
    // Paper, five bars and five legend boxes.
    EXPECT_EQ(e.at("polygon"), 11);
    const std::string texts = SvgTexts(svg);
    for (const char* s : {"TAF EGLL  valid 1811/1912 UTC", "Base|BECMG|PROB40 TEMPO", "IFR", "MVFR", "VFR", "19/00Z"})
        EXPECT_NE(texts.find(s), std::string::npos) << s << " in " << texts;
    EXPECT_FALSE(QFile::exists(path + ".tmp"));
}

TEST(PictureCommands, EachCalculatorWritesItsPicture) {
    QTemporaryDir dir;
    const struct {
        std::vector<std::string> args;
        const char* text;
    } cases[] = {
        {{"wind", "known", "--tas", "100", "--track", "360", "--wind-speed", "20", "--wind-dir", "90"}, "HDG 012°"},
        {{"wind", "runway", "--runway", "270", "--wind-speed", "20", "--wind-dir", "240"}, "Head wind 17 kt"},
        {{"racetrack", "--tas", "120", "--outbound", "180", "--wind-speed", "20", "--wind-dir", "90"},
         "Outbound leg HDG 152.2°  66.9 s"},
        {{"descent", "--fl-initial", "350", "--fl-final", "50", "--ias", "280", "--mach", "0.78", "--rod", "2000"},
         "Top of descent FL350"},
        {{"tracks", "--from", "N45:00:00,E000:00:00", "--to", "N46:00:00,E000:00:00"}, "Great circle"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const QString path = dir.filePath(QString("p%1.svg").arg(n++));
        std::vector<std::string> args = c.args;
        args.push_back("--svg");
        args.push_back(path.toStdString());
        const CliResult r = Cli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string svg = ReadFile(path);
        ASSERT_FALSE(SvgElements(svg).empty()) << svg;
        EXPECT_NE(SvgTexts(svg).find(c.text), std::string::npos) << SvgTexts(svg);
    }
}

TEST(PictureCommands, AFileThatCannotBeWrittenIsStatusOneAndLeavesNothing) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("no-such-folder/w.svg").toStdString();
    const CliResult r = Cli({"wind", "known", "--tas", "100", "--track", "360", "--wind-speed", "20", "--wind-dir",
                             "90", "--svg", path});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot write"), std::string::npos) << r.err;
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    // The file name is echoed as typed, its control characters made visible.
    const std::string escaped = dir.filePath("no-such-folder/").toStdString() + "\x1b[31mred.svg";
    const CliResult shown = Cli({"wind", "known", "--tas", "100", "--track", "360", "--wind-speed", "20",
                             "--wind-dir", "90", "--svg", escaped});
    EXPECT_EQ(shown.status, 1);
    EXPECT_EQ(shown.err.find('\x1b'), std::string::npos) << shown.err;
    EXPECT_NE(shown.err.find("\\x1b[31mred.svg"), std::string::npos) << shown.err;
    // A failed calculation writes a blank picture: the paper alone; the
    // window's message goes to standard error with status 3.
    const QString blank = dir.filePath("blank.svg");
    const CliResult b = Cli({"wind", "known", "--tas", "50", "--track", "90", "--wind-speed", "100", "--wind-dir", "0",
                             "--svg", blank.toStdString()});
    EXPECT_EQ(b.status, 3) << b.err;
    EXPECT_EQ(b.err, "tirvolo-cli: Too strong wind for course\n");
    const std::map<std::string, int> e = SvgElements(ReadFile(blank));
    EXPECT_EQ(e.at("polygon"), 1);
    EXPECT_EQ(e.count("text"), 0u);
}

}  // namespace
