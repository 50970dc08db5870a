// The decoded view of the "Airport weather" window and tirvolo-cli weather
// --decode, against a real HTTP server on 127.0.0.1.
#include <QDateTime>
#include <QDir>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/conventions.h"
#include "app/picture_box.h"
#include "pictures/style.h"
#include "pictures/weather_picture.h"
#include "weather/report_age.h"
#include "calculators/weather_window.h"
#include "cli/cli.h"
#include "net/weather.h"
#include "net/webaccess.h"
#include "support/scoped_env.h"
#include "support/fixed_clock.h"
#include "support/http_test_server.h"
#include "support/net_fakes.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

int ThisYear() { return QDateTime::currentDateTimeUtc().date().year(); }
QByteArray Stamp() { return QByteArray::number(ThisYear()) + "/12/18 10:51\n"; }

const QByteArray kJfk = "KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2\n";
const QByteArray kJfkPath = "/data/observations/metar/stations/KJFK.TXT";
const QByteArray kTaf =
    "TAF KJFK 181120Z 1812/1918 31015G25KT P6SM FEW050 BKN250\n"
    "      FM181800 30012KT P6SM SCT060\n"
    "      TEMPO 1906/1910 3SM -SN BKN020\n";
const QByteArray kTafPath = "/data/forecasts/taf/stations/KJFK.TXT";
const QByteArray kFogPath = "/data/observations/metar/stations/KLAX.TXT";
const QByteArray kFog = "KLAX 181053Z 00000KT M1/4SM FG VV001 14/14 A2996 XYZ\n";

struct CliRun {
    int status;
    std::string out, err;
};

CliRun RunLine(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

class DecodedWeatherTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Listening());
        server.Serve(kJfkPath, Stamp() + kJfk);
        server.Serve(kTafPath, Stamp() + kTaf);
        server.Serve(kFogPath, Stamp() + kFog);
        saved = WebAccessLimits();
        WebAccessLimits().timeoutMs = 400;
        WebAccessLimits().systemProxyFallback = false;
        ResetProgramState();
        form.SetHost(&host);
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override { WebAccessLimits() = saved; }

    // Types the location (which clears the last report), chooses the kind and clicks "Get Data".
    void Fetch(const char* icao, bool taf = false) {
        Type(w, "inboxICAO", icao);
        Click(w, taf ? "OptW1" : "OptW0");
        Click(w, "CmdGetWeather");
    }
    QTreeWidget* Tree() { return Child<QTreeWidget>(w, "TreeDecoded"); }
    // The rows as "group | meaning", those of a period indented by two spaces.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        QTreeWidget* tree = Tree();
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* item = tree->topLevelItem(i);
            rows.push_back(item->text(0).toStdString() + " | " + item->text(1).toStdString());
            for (int j = 0; j < item->childCount(); ++j)
                rows.push_back("  " + item->child(j)->text(0).toStdString() + " | " +
                               item->child(j)->text(1).toStdString());
        }
        return rows;
    }
    QLabel* Category() { return Child<QLabel>(w, "LblCategory"); }

    FakeOnline online{true};
    // Shortly after the served reports were made.
    FixedClock clock{ThisYear(), 12, 18, 11, 30};
    HttpTestServer server;
    ScopedEnv env{kWeatherUrlVariable, server.Url("/data").toLatin1()};
    WebLimits saved;
    FakeHost host;
    WeatherWindow form;
    QWidget* w = nullptr;
};

}  // namespace

TEST_F(DecodedWeatherTest, StartsEmpty) {
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(Category()->isHidden());
}

TEST_F(DecodedWeatherTest, MetarDecodedBelowTheUnchangedReport) {
    Fetch("kjfk");
    ASSERT_TRUE(form.ResultsShown);
    EXPECT_EQ(Child<QPlainTextEdit>(w, "TextWeather")->toPlainText(),
              "KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2");
    const std::vector<std::string> expected = {
        "KJFK | station KJFK",
        "181051Z | observed on the 18th at 10:51 UTC",
        "31015G25KT | wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)",
        "10SM | visibility 10 SM (16 km)",
        "FEW035 | few clouds (1-2 oktas) at 3500 ft (1070 m)",
        "BKN250 | broken clouds (5-7 oktas) at 25000 ft (7620 m)",
        "M02/M14 | temperature -2 °C (28 °F), dew point -14 °C (7 °F), relative humidity 39 %",
        "A3012 | QNH 1020 hPa (30.12 inHg)",
        "RMK | remarks: AO2"};
    EXPECT_EQ(Rows(), expected);
    EXPECT_FALSE(Category()->isHidden());
    EXPECT_EQ(Category()->text(), "Flight category: VFR (visual flight rules)");
    EXPECT_EQ(BackColor(Category()), QColor(0, 128, 0));
}

TEST_F(DecodedWeatherTest, LowInstrumentCategoryInMagentaAndUndecodedGroupMarked) {
    Fetch("KLAX");
    EXPECT_EQ(Category()->text(), "Flight category: LIFR (low instrument flight rules)");
    EXPECT_EQ(BackColor(Category()), QColor(255, 0, 255));
    QTreeWidget* tree = Tree();
    QTreeWidgetItem* last = tree->topLevelItem(tree->topLevelItemCount() - 1);
    EXPECT_EQ(last->text(0), "XYZ");
    EXPECT_EQ(last->text(1), "not decoded");
}

TEST_F(DecodedWeatherTest, TafPeriodsHoldTheirGroupsAndNoCategory) {
    Fetch("KJFK", true);
    ASSERT_TRUE(form.ResultsShown);
    const std::vector<std::string> rows = Rows();
    const std::vector<std::string> expected = {
        "TAF | terminal aerodrome forecast",
        "KJFK | station KJFK",
        "181120Z | issued on the 18th at 11:20 UTC",
        "1812/1918 | valid from the 18th at 12:00 to the 19th at 18:00 UTC",
        "31015G25KT | wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)",
        "P6SM | visibility more than 6 SM (10 km)",
        "FEW050 | few clouds (1-2 oktas) at 5000 ft (1520 m)",
        "BKN250 | broken clouds (5-7 oktas) at 25000 ft (7620 m)",
        "FM181800 | from the 18th at 18:00 UTC",
        "  30012KT | wind 300° at 12 kt (22 km/h)",
        "  P6SM | visibility more than 6 SM (10 km)",
        "  SCT060 | scattered clouds (3-4 oktas) at 6000 ft (1830 m)",
        "TEMPO 1906/1910 | temporarily, from the 19th at 06:00 to the 19th at 10:00 UTC",
        "  3SM | visibility 3 SM (4800 m)",
        "  -SN | light snow",
        "  BKN020 | broken clouds (5-7 oktas) at 2000 ft (610 m)"};
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(Tree()->topLevelItem(8)->font(0).bold());   // FM181800 heads its groups
    EXPECT_FALSE(Tree()->topLevelItem(7)->font(0).bold());
    EXPECT_TRUE(Tree()->topLevelItem(8)->isExpanded());
    EXPECT_TRUE(Category()->isHidden());
}

TEST_F(DecodedWeatherTest, ErrorsAndEditsLeaveNoDecodedView) {
    Fetch("KJFK");
    ASSERT_GT(Tree()->topLevelItemCount(), 0);
    Type(w, "inboxICAO", "KJF");
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(Category()->isHidden());
    server.Serve("/data/observations/metar/stations/ZZZZ.TXT", "<html>Not Found</html>", 404);
    Fetch("ZZZZ");
    EXPECT_FALSE(form.ResultsShown);
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    EXPECT_TRUE(Category()->isHidden());
}

TEST_F(DecodedWeatherTest, CommandLineDecodesTheSameReport) {
    const CliRun r = RunLine({"weather", "KJFK", "--decode"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("Recorded: ", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nMETAR: KJFK 181051Z"), std::string::npos);
    EXPECT_NE(r.out.find("\n31015G25KT    wind 310° at 15 kt (28 km/h), gusts 25 kt (46 km/h)\n"), std::string::npos);
    EXPECT_EQ(r.out.substr(r.out.rfind("Flight")), "Flight category: VFR (visual flight rules)\n");

    const CliRun j = RunLine({"weather", "KJFK", "--decode", "--json"});
    ASSERT_EQ(j.status, 0) << j.err;
    const nlohmann::json o = nlohmann::json::parse(j.out);
    EXPECT_EQ(o["report"], "KJFK 181051Z 31015G25KT 10SM FEW035 BKN250 M02/M14 A3012 RMK AO2");
    EXPECT_EQ(o["decoded"]["wind_direction"], 310);
    EXPECT_EQ(o["decoded"]["wind_gust"], 25);
    EXPECT_EQ(o["decoded"]["qnh_hpa"], 1020);
    EXPECT_EQ(o["decoded"]["flight_category"], "VFR");
    // Without --decode the output is as before.
    const CliRun plain = RunLine({"weather", "KJFK", "--json"});
    EXPECT_EQ(nlohmann::json::parse(plain.out).count("decoded"), 0u);
}

// The window's rows and category are the command's lines.
TEST_F(DecodedWeatherTest, WindowAndCommandLineAgree) {
    struct Case {
        const char* icao;
        bool taf;
    };
    for (const Case& c : {Case{"KJFK", false}, Case{"KJFK", true}, Case{"KLAX", false}}) {
        Fetch(c.icao, c.taf);
        std::vector<std::string> args = {"weather", c.icao, "--decode", "--json"};
        if (c.taf) args.push_back("--taf");
        const CliRun r = RunLine(args);
        ASSERT_EQ(r.status, 0) << r.err;
        const nlohmann::json lines = nlohmann::json::parse(r.out)["decoded"]["lines"];
        std::vector<std::string> shown;
        QTreeWidget* tree = Tree();
        const auto line = [](QTreeWidgetItem* item, int indent) {
            std::string group = std::string(indent * 2, ' ') + item->text(0).toStdString();
            if (group.size() < 12) group.resize(12, ' ');
            return group + "  " + item->text(1).toStdString();
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            shown.push_back(line(tree->topLevelItem(i), 0));
            for (int k = 0; k < tree->topLevelItem(i)->childCount(); ++k)
                shown.push_back(line(tree->topLevelItem(i)->child(k), 1));
        }
        if (!Category()->isHidden()) shown.push_back(Category()->text().toStdString());
        EXPECT_EQ(lines.get<std::vector<std::string>>(), shown) << c.icao;
    }
}

TEST_F(DecodedWeatherTest, Screenshot) {
    Fetch("KJFK");
    const QString dir = qEnvironmentVariable("TIRVOLO_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "set TIRVOLO_SCREENSHOT_DIR to save a screenshot";
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath("weather_decoded_metar.png")));
    Fetch("KJFK", true);
    QApplication::processEvents();  // lets the tree show its scroll bar
    EXPECT_TRUE(w->grab().save(QDir(dir).filePath("weather_decoded_taf.png")));
}

// A year-old report is shown with its age and a warning, never as current
// weather with a category band; just after New Year the last report of the
// old year is current.
TEST_F(DecodedWeatherTest, OldReportsWarnAndShowNoCategory) {
    const QByteArray path = "/data/observations/metar/stations/LFPG.TXT";
    const QByteArray metar = "LFPG 312350Z 24012KT CAVOK 08/04 Q1018 NOSIG\n";
    server.Serve(path, QByteArray::number(ThisYear() - 1) + "/12/31 23:50\n" + metar);
    clock.Set(ThisYear(), 12, 18, 12, 0);
    Fetch("LFPG");
    ASSERT_TRUE(form.ResultsShown);
    auto* age = Child<QLabel>(w, "LblAge");
    EXPECT_TRUE(age->text().startsWith("Age: observed 35"));  // 351 or 352 days, by the year's length
    EXPECT_TRUE(age->text().contains("\nWarning: this report is more than 3 hours old: it is not current weather"))
        << age->text().toStdString();
    EXPECT_EQ(age->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_TRUE(Category()->isHidden());
    EXPECT_GT(Tree()->topLevelItemCount(), 0);  // still decoded

    const CliRun r = RunLine({"weather", "LFPG", "--decode"});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("\nWarning: this report is more than 3 hours old: it is not current weather\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Flight category"), std::string::npos);
    const nlohmann::json j = nlohmann::json::parse(RunLine({"weather", "LFPG", "--decode", "--json"}).out);
    EXPECT_EQ(j["current"], false);
    EXPECT_TRUE(j["decoded"]["flight_category"].is_null());

    // Twenty minutes after midnight on New Year's day.
    clock.Set(ThisYear(), 1, 1, 0, 20);
    Fetch("LFPG");
    EXPECT_EQ(age->text(), "Age: observed 30 min ago");
    EXPECT_FALSE(Category()->isHidden());
    EXPECT_EQ(Category()->text(), "Flight category: VFR (visual flight rules)");
}

// At the window's default size every meaning is shown whole: long ones wrap.
TEST_F(DecodedWeatherTest, MeaningsFitAtTheDefaultSize) {
    server.Serve("/data/observations/metar/stations/LFPO.TXT",
                 Stamp() + "LFPO 181100Z 24012KT CAVOK 08/04 Q1018 R88/60D BLACKWHT NOSIG\n");
    Fetch("LFPO");
    w->adjustSize();
    QApplication::processEvents();
    QTreeWidget* tree = Tree();
    int checked = 0;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = tree->topLevelItem(i);
        const QRect cell = tree->visualItemRect(item);
        const int width = tree->header()->sectionSize(1) - 8;
        const QRect needed = tree->fontMetrics().boundingRect(QRect(0, 0, width, 10000),
                                                              Qt::TextWordWrap, item->text(1));
        EXPECT_LE(needed.height(), cell.height())
            << item->text(1).toStdString() << " width " << width << " hint "
            << tree->itemDelegate()->sizeHint(QStyleOptionViewItem(), tree->model()->index(i, 1)).height();
        EXPECT_LE(tree->header()->sectionPosition(1) + tree->header()->sectionSize(1),
                  tree->viewport()->width());
        ++checked;
    }
    EXPECT_GE(checked, 8);
}

// Below the decoded TAF, its periods on a time line by flight category; none
// for a METAR without a trend, nor after an edit.
TEST_F(DecodedWeatherTest, TafTimeLineBelowTheDecodedView) {
    Fetch("KJFK", true);
    auto* picture = Child<PictureBox>(w, "PictTimeline");
    ASSERT_TRUE(picture->HasPicture());
    const auto timeline = pictures::BuildWeatherTimeline(weather::DecodeReport(kTaf.toStdString()),
                                                         Stamp().trimmed().toStdString(), weather::Clock().NowUtc());
    ASSERT_TRUE(timeline);
    EXPECT_EQ(picture->height(), static_cast<int>(pictures::TimelineHeight(*timeline)));
    const QImage image = picture->grab().toImage();
    const pictures::TimelineLayout l = pictures::LayOutTimeline(*timeline, picture->width());
    // TEMPO 1906/1910 3SM BKN020: MVFR on its row from 06 to 10 UTC on the 19th.
    const std::int64_t six = weather::UtcSeconds(ThisYear(), 12, 19, 6, 0);
    const QColor inside = image.pixelColor(static_cast<int>(l.X(six + 2 * 3600)), static_cast<int>(l.RowY(1) + 5));
    const pictures::Rgb mvfr = pictures::CategoryRgb(weather::FlightCategory::kMvfr);
    EXPECT_EQ(inside, QColor(mvfr.r, mvfr.g, mvfr.b));
    const QColor before = image.pixelColor(static_cast<int>(l.X(six) - 4), static_cast<int>(l.RowY(1) + 5));
    EXPECT_EQ(before, QColor(pictures::kPaper.r, pictures::kPaper.g, pictures::kPaper.b));
    Type(w, "inboxICAO", "KJF");
    EXPECT_FALSE(picture->HasPicture());
    Fetch("KJFK");
    EXPECT_TRUE(form.ResultsShown);
    EXPECT_FALSE(picture->HasPicture());
}

// tirvolo-cli weather --taf --svg: the same time line as the window, the
// periods' hours placed by the server file's date line.
TEST_F(DecodedWeatherTest, CommandLineWritesTheTimeLineAsSvg) {
    QTemporaryDir dir;
    const QString path = dir.filePath("kjfk.svg");
    const CliRun r = RunLine({"weather", "KJFK", "--taf", "--svg", path.toStdString()});
    ASSERT_EQ(r.status, 0) << r.err;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(file.readAll());
    QStringList texts;
    int polygons = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QStringLiteral("polygon")) ++polygons;
        if (xml.name() == QStringLiteral("text")) texts << xml.readElementText();
    }
    ASSERT_FALSE(xml.hasError());
    // Paper, the base forecast and the FM, the TEMPO, five legend boxes.
    EXPECT_EQ(polygons, 9);
    EXPECT_TRUE(texts.contains("TAF KJFK  valid 1812/1918 UTC")) << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains("TEMPO"));
    EXPECT_TRUE(texts.contains("MVFR"));
    // A METAR without a trend: a blank picture.
    const QString blank = dir.filePath("metar.svg");
    ASSERT_EQ(RunLine({"weather", "KJFK", "--svg", blank.toStdString()}).status, 0);
    QFile b(blank);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(b.readAll().count("<polygon"), 1);
}
