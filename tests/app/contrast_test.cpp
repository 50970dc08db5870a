// The windows' fixed colours on the default, a dark and a high-contrast
// palette: every text they colour reaches a contrast of 4.5:1 against what is
// behind it, and a palette switched while a window is open is followed. The
// pictures' text colours reach it on their paper, land, sea and bars.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QStyle>
#include <gtest/gtest.h>

#include "app/conventions.h"
#include "app/frmmenu.h"
#include "app/globals.h"
#include "app/picture_box.h"
#include "calculators/window_registry.h"
#include "pictures/descent_picture.h"
#include "pictures/route_picture.h"
#include "pictures/style.h"
#include "pictures/weather_picture.h"
#include "support/window_fixture.h"

namespace tirvolo {
namespace {

// Reference figures worked out from the WCAG 2.1 formula by hand.
TEST(Contrast, RatiosOfKnownPairs) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), Qt::white), 5.14, 0.01);   // valid green
    EXPECT_NEAR(ContrastRatio(QColor(192, 0, 0), Qt::white), 6.48, 0.01);   // invalid dark red
    EXPECT_NEAR(ContrastRatio(QColor(0, 128, 0), QColor(53, 53, 53)), 2.39, 0.01);
}

TEST(Contrast, ReadableColorKeepsWhatIsReadableAndMovesTheRest) {
    EXPECT_EQ(ReadableColor(QColor(0, 128, 0), Qt::white), QColor(0, 128, 0));
    for (const QColor& back : {QColor(53, 53, 53), QColor(Qt::black), QColor(0xD0, 0xD0, 0xD0)}) {
        for (const QColor& fixed : {QColor(0, 128, 0), QColor(192, 0, 0), QColor(0x80, 0x80, 0x80)}) {
            const QColor shown = ReadableColor(fixed, back);
            EXPECT_GE(ContrastRatio(shown, back), 4.5) << fixed.name().toStdString() << " on "
                                                       << back.name().toStdString();
            // The same hue: green stays green, red stays red.
            if (fixed.red() == 0 && fixed.green() > 0) {
                EXPECT_GT(shown.green(), shown.red());
            }
            if (fixed.green() == 0 && fixed.red() > 0) {
                EXPECT_GT(shown.red(), shown.green());
            }
        }
    }
    // Lightened on dark, darkened on light.
    EXPECT_GT(ReadableColor(QColor(0, 128, 0), QColor(53, 53, 53)).lightness(), QColor(0, 128, 0).lightness());
    EXPECT_LT(ReadableColor(QColor(0x80, 0x80, 0x80), Qt::white).lightness(), 0x80);
}

QColor Q(pictures::Rgb c) { return QColor(c.r, c.g, c.b); }

// The pictures' own formula (plain C++) gives the figures worked out by hand,
// among them the two colours the pictures wrote in before they were darkened.
TEST(PictureContrast, RatiosOfKnownPairs) {
    using pictures::Rgb;
    EXPECT_NEAR(pictures::ContrastRatio(pictures::kBlack, pictures::kWhite), 21.0, 1e-9);
    EXPECT_NEAR(pictures::ContrastRatio(pictures::kWhite, pictures::kBlack), 21.0, 1e-9);
    EXPECT_NEAR(pictures::ContrastRatio(pictures::kPaper, pictures::kPaper), 1.0, 1e-12);
    EXPECT_NEAR(pictures::ContrastRatio(Rgb{0x77, 0x77, 0x77}, pictures::kWhite), 4.48, 0.01);
    EXPECT_NEAR(pictures::ContrastRatio(Rgb{0, 128, 0}, pictures::kWhite), 5.14, 0.01);
    EXPECT_NEAR(pictures::ContrastRatio(Rgb{120, 120, 120}, pictures::kPaper), 4.29, 0.01);  // the old grey
    EXPECT_NEAR(pictures::ContrastRatio(Rgb{215, 90, 20}, pictures::kPaper), 3.80, 0.01);    // the old orange
    EXPECT_NEAR(pictures::RelativeLuminance(pictures::kWhite), 1.0, 1e-12);
    EXPECT_NEAR(pictures::RelativeLuminance(Rgb{255, 0, 0}), 0.2126, 1e-12);
}

// Every colour a picture writes text in, against everything it is written
// on, measured with the windows' formula.
TEST(PictureContrast, EveryPictureTextReadsOnWhatItIsWrittenOn) {
    using namespace pictures;
    struct Case {
        const char* what;
        Rgb text;
        std::vector<Rgb> behind;
    };
    const std::vector<Rgb> paper{kPaper};
    std::vector<Case> cases = {
        {"ink (titles, values, runway numbers, N)", kInk, paper},
        // Scales and E, S, W on the paper; the map's latitudes and longitudes
        // on its land and sea.
        {"faint grey", kFaint, {kPaper, kLand, kSea}},
        {"track blue", kTrackBlue, paper},
        {"heading green", kHeadingGreen, paper},
        {"wind orange", kWindOrange, paper},
        {"angle purple", kAnglePurple, paper},
        {"fix red", kFixRed, paper},
        {"descent Mach", kMachColour, paper},
        {"descent IAS", kIasColour, paper},
        {"descent 250 kt", k250Colour, paper},
        {"route great circle", kGreatCircleColour, paper},
        {"route rhumb line", kRhumbLineColour, paper},
        {"route spheroid", kSpheroidColour, paper},
    };
    // A forecast bar's category written on the bar.
    for (weather::FlightCategory k : {weather::FlightCategory::kVfr, weather::FlightCategory::kMvfr,
                                      weather::FlightCategory::kIfr, weather::FlightCategory::kLifr,
                                      weather::FlightCategory::kUnknown})
        cases.push_back({"forecast bar label", TextOn(CategoryRgb(k)), {CategoryRgb(k)}});
    for (const Case& c : cases)
        for (const Rgb& back : c.behind) {
            const double ratio = tirvolo::ContrastRatio(Q(c.text), Q(back));
            EXPECT_GE(ratio, 4.5) << c.what << " " << Q(c.text).name().toStdString() << " on "
                                  << Q(back).name().toStdString();
            EXPECT_NEAR(ContrastRatio(c.text, back), ratio, 1e-6) << c.what;
        }
    // Darkened, not changed: the wind is still the orange it was.
    EXPECT_NEAR(Q(kWindOrange).hsvHueF(), QColor(215, 90, 20).hsvHueF(), 1.0 / 360);
    EXPECT_EQ(kFaint.r, kFaint.g);
    EXPECT_EQ(kFaint.g, kFaint.b);
}

// On the bars: white where white reads better, black where black does.
TEST(PictureContrast, TextOnPicksTheBetterOfWhiteAndBlack) {
    using pictures::Rgb;
    const struct {
        Rgb fill, text;
    } cases[] = {
        {{0, 128, 0}, pictures::kWhite},     // VFR green: 5.14 against 4.08
        {{0, 0, 255}, pictures::kWhite},     // MVFR blue: 8.59 against 2.44
        {{255, 0, 0}, pictures::kBlack},     // IFR red: 4.00 against 5.25
        {{255, 0, 255}, pictures::kBlack},   // LIFR magenta: 3.14 against 6.70
        {{150, 150, 150}, pictures::kBlack}, // no category: 2.96 against 7.09
        {pictures::kPaper, pictures::kBlack},
        {pictures::kBlack, pictures::kWhite},
    };
    for (const auto& c : cases) EXPECT_EQ(pictures::TextOn(c.fill), c.text) << Q(c.fill).name().toStdString();
}

// The forecast picture writes each bar's category in the colour that reads
// on the bar: dark pixels in the red and magenta bars, none near white.
TEST(PictureContrast, ForecastBarLabelsAreWrittenInTheReadableColour) {
    using FC = weather::FlightCategory;
    pictures::WeatherTimeline t;
    t.title = "TAF TEST";
    t.start = 0;
    t.end = 25 * 3600;
    t.rows = {"Base"};
    const FC kinds[] = {FC::kVfr, FC::kMvfr, FC::kIfr, FC::kLifr, FC::kUnknown};
    for (int i = 0; i < 5; ++i) t.bars.push_back({0, i * 5 * 3600, (i + 1) * 5 * 3600, kinds[i]});
    const int w = 600;
    const int h = static_cast<int>(pictures::TimelineHeight(t));
    const pictures::TimelineLayout l = pictures::LayOutTimeline(t, w);
    const QImage image = RenderPicture(
        [&](pictures::Canvas& c, double cw, double ch) { pictures::PaintWeatherTimeline(c, t, cw, ch); }, w, h);
    const auto near = [](QRgb p, pictures::Rgb c, int tolerance) {
        return std::abs(qRed(p) - c.r) <= tolerance && std::abs(qGreen(p) - c.g) <= tolerance &&
               std::abs(qBlue(p) - c.b) <= tolerance;
    };
    for (const pictures::TimelineBar& bar : t.bars) {
        const pictures::Rgb fill = pictures::CategoryRgb(bar.category);
        const pictures::Rgb chosen = pictures::TextOn(fill);
        const pictures::Rgb other = chosen == pictures::kWhite ? pictures::kBlack : pictures::kWhite;
        int written = 0, wrong = 0;
        const int top = static_cast<int>(l.RowY(0) - l.rowHeight / 2) + 2;
        const int bottom = static_cast<int>(l.RowY(0) + l.rowHeight / 2) - 2;
        for (int x = static_cast<int>(l.X(bar.from)) + 3; x < static_cast<int>(l.X(bar.to)) - 3; ++x)
            for (int y = top; y <= bottom; ++y) {
                written += near(image.pixel(x, y), chosen, 40);
                wrong += near(image.pixel(x, y), other, 60);
            }
        EXPECT_GT(written, 5) << Q(fill).name().toStdString();
        EXPECT_EQ(wrong, 0) << Q(fill).name().toStdString();
    }
}

const char* const kTextProperty = "tirvoloTextColor";
const char* const kBackProperty = "tirvoloBackColor";

// What is behind a widget's text: its own fill, else the nearest filled parent's.
QColor Behind(const QWidget* w) {
    if (w->autoFillBackground() || qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return BackColor(w);
    for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget())
        if (up->autoFillBackground() || up->isWindow()) return BackColor(up);
    return BackColor(w);
}

// Every widget of a window with a fixed colour reads at 4.5:1 or more.
void ExpectReadable(QWidget* root, const std::string& where, bool light) {
    int checked = 0;
    QList<QWidget*> all = root->findChildren<QWidget*>();
    all.push_back(root);
    for (QWidget* w : all) {
        const bool fixedText = w->property(kTextProperty).isValid();
        const bool fixedBack = w->property(kBackProperty).isValid() && w->autoFillBackground();
        if (!fixedText && !fixedBack) continue;
        ++checked;
        if (light) {
            // Kept as the windows were drawn.
            if (fixedText) {
                EXPECT_EQ(TextColor(w), ColorFromNumber(w->property(kTextProperty).toUInt()))
                    << where << ": " << w->objectName().toStdString();
            }
            if (fixedBack) {
                EXPECT_EQ(BackColor(w), ColorFromNumber(w->property(kBackProperty).toUInt()))
                    << where << ": " << w->objectName().toStdString();
            }
            continue;
        }
        const double ratio = ContrastRatio(TextColor(w), Behind(w));
        EXPECT_GE(ratio, 4.5) << where << ": " << w->objectName().toStdString() << " "
                              << TextColor(w).name().toStdString() << " on "
                              << Behind(w).name().toStdString();
    }
    EXPECT_GT(checked, 0) << where;
}

struct NamedPalette {
    const char* name;
    QPalette (*make)();
};
QPalette Light() { return QApplication::style()->standardPalette(); }

class PaletteTest : public ::testing::TestWithParam<NamedPalette> {
protected:
    void SetUp() override { testing::ResetProgramState(); }
    void TearDown() override {
        QApplication::setPalette(Light());
        QCoreApplication::processEvents();
    }
    void Switch(const QPalette& p) {
        QApplication::setPalette(p);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

TEST_P(PaletteTest, EveryWindowReadsAfterThePaletteChanges) {
    ApplyProgramStyle();
    Switch(Light());
    QObject owner;
    testing::FakeHost host;
    const auto forms = CreateCalcForms(&owner);
    for (CalcForm* form : forms) {
        if (!form) continue;
        form->SetHost(&host);
        form->Load();
        QWidget* w = form->Window();
        // Both validation colours: an acceptable and an unacceptable text.
        int n = 0;
        for (QLineEdit* box : w->findChildren<QLineEdit*>())
            if (box->objectName().startsWith(QStringLiteral("InBox")))
                box->setText(n++ % 2 ? QStringLiteral("1") : QStringLiteral("-"));
        Switch(GetParam().make());
        const bool light = std::string(GetParam().name) == "light";
        ExpectReadable(w, form->Title().toStdString() + " on " + GetParam().name, light);
        if (auto* error = w->findChild<QLabel*>(QStringLiteral("lblError")); error && !light) {
            SetBackColor(error, kColorErrorBack);
            error->setText(QStringLiteral("Not calculable"));
            EXPECT_GE(ContrastRatio(TextColor(error), BackColor(error)), 4.5) << form->Title().toStdString();
        }
        form->Unload();
        Switch(Light());
    }
}

TEST_P(PaletteTest, MenuEntriesReadInEveryState) {
    ApplyProgramStyle();
    Switch(Light());
    FrmMenu menu;
    menu.SetItemColor(0, kColorHighlight);
    menu.SetItemColor(1, kColorOpen);
    Switch(GetParam().make());
    const bool light = std::string(GetParam().name) == "light";
    ExpectReadable(&menu, std::string("main window on ") + GetParam().name, light);
    for (int i : {0, 1, 2, 19}) {
        if (light) break;
        EXPECT_GE(ContrastRatio(TextColor(menu.menutitle[i]), BackColor(menu.menutitle[i])), 4.5) << i;
    }
    // Light: the fixed greys as they are.
    if (std::string(GetParam().name) == "light") {
        EXPECT_EQ(BackColor(menu.menutitle[2]), ColorFromNumber(kColorNormal));
        EXPECT_EQ(BackColor(menu.menutitle[0]), ColorFromNumber(kColorHighlight));
    }
}

// The database label's teal (0x808000: red in the low byte) reads on every
// palette, and only the enabled look takes it: disabled, the label shows the
// palette's disabled text.
TEST_P(PaletteTest, DatabaseLabelReadsAndStillLooksDisabled) {
    ApplyProgramStyle();
    Switch(Light());
    FrmMenu menu;
    QLabel* label = menu.findChild<QLabel*>(QStringLiteral("LabelDB"));
    ASSERT_NE(label, nullptr);
    label->setText(QStringLiteral("No active database"));
    Switch(GetParam().make());
    const QColor teal(0x00, 0x80, 0x80);
    const QColor behind = menu.palette().color(QPalette::Window);
    const QColor shown = label->palette().color(QPalette::Active, QPalette::WindowText);
    if (std::string(GetParam().name) == "light") {
        EXPECT_EQ(shown, teal);
        EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), teal);
    } else {
        EXPECT_GE(ContrastRatio(shown, behind), 4.5) << shown.name().toStdString() << " on "
                                                     << behind.name().toStdString();
        EXPECT_GE(ContrastRatio(label->palette().color(QPalette::Inactive, QPalette::WindowText), behind), 4.5);
        // Still a teal: green and blue alike, well above red.
        EXPECT_NEAR(shown.green(), shown.blue(), 2);
        EXPECT_GT(shown.green(), shown.red() + 40);
    }
    EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    // Back on the light palette: the teal as it was drawn.
    Switch(Light());
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), teal);
}

INSTANTIATE_TEST_SUITE_P(Palettes, PaletteTest,
                         ::testing::Values(NamedPalette{"light", Light}, NamedPalette{"dark", DarkPalette},
                                           NamedPalette{"high-contrast", HighContrastPalette}),
                         [](const ::testing::TestParamInfo<NamedPalette>& info) {
                             std::string s = info.param.name;
                             return s == "light" ? std::string("Light") : s == "dark" ? std::string("Dark") : std::string("HighContrast");
                         });

}  // namespace
}  // namespace tirvolo
