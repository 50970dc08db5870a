#include "calculators/holding_window.h"

#include <QLayout>
#include <QApplication>
#include <QImage>
#include <cmath>

#include "app/conventions.h"
#include "support/window_fixture.h"

using namespace tirvolo;
using namespace tirvolo::testing;

namespace {

constexpr double kPi = 3.14159265358979323846;

class HoldingWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        form.Show();
        w = form.Window();
        ASSERT_NE(w, nullptr);
        picture = w->findChild<HoldingPicture*>("PictBox");
        ASSERT_NE(picture, nullptr);
    }
    QStringList Limits() {
        return {Text(w, "lbllimit0"), Text(w, "lbllimit1"), Text(w, "lbllimit2")};
    }
    QStringList Names() { return {Text(w, "lbldata2"), Text(w, "lbldata3"), Text(w, "lbldata4")}; }
    bool Highlighted(int row) {
        auto* name = Child<QLabel>(w, QString("lbldata%1").arg(row + 2));
        auto* limit = Child<QLabel>(w, QString("lbllimit%1").arg(row));
        const QColor red(192, 0, 0);
        const bool on = TextColor(name) == red;
        EXPECT_EQ(name->font().bold(), on);
        EXPECT_EQ(TextColor(limit) == red, on);
        return on;
    }
    // The picture as drawn, at a size other than its design size, so the
    // drawing must follow the widget.
    QImage Render(int side) {
        picture->resize(side, side + 40);
        QImage image(picture->size(), QImage::Format_RGB32);
        picture->render(&image);
        return image;
    }
    // A picture point, in picture units from the fix along a bearing.
    QPoint At(double bearing, double distance) {
        const double b = bearing * kPi / 180;
        return picture->ToWidget({1000 + distance * std::sin(b), 1000 - distance * std::cos(b)})
            .toPoint();
    }
    static bool Near(QColor c, QColor want, int tolerance = 40) {
        return std::abs(c.red() - want.red()) <= tolerance &&
               std::abs(c.green() - want.green()) <= tolerance &&
               std::abs(c.blue() - want.blue()) <= tolerance;
    }
    // The darkest pixel within r of p (lines are thin and antialiased).
    static QColor Darkest(const QImage& image, QPoint p, int r = 2) {
        QColor best(255, 255, 255);
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy) {
                const QColor c = image.pixelColor(p + QPoint(dx, dy));
                if (c.lightness() < best.lightness()) best = c;
            }
        return best;
    }

    // Whether some pixel within r of p has about the colour (thin lines).
    static bool AnyNear(const QImage& image, QPoint p, QColor want, int r = 2, int tolerance = 60) {
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (Near(image.pixelColor(p + QPoint(dx, dy)), want, tolerance)) return true;
        return false;
    }

    HoldingWindow form;
    QWidget* w = nullptr;
    HoldingPicture* picture = nullptr;
};

TEST_F(HoldingWindowTest, RightHandOutbound180) {
    EXPECT_EQ(w->windowTitle(), "Holding entry calculator");
    EXPECT_EQ(w->findChild<QPushButton*>("cmdCalculate"), nullptr);
    Type(w, "InBox0", "180");
    EXPECT_EQ(Names(), QStringList({"Direct", "Teardrop", "Parallel"}));
    EXPECT_EQ(Limits(), QStringList({"290 -> 110", "110 -> 180", "180 -> 290"}));
    EXPECT_FALSE(Highlighted(0) || Highlighted(1) || Highlighted(2));
    Type(w, "InBox1", "110");
    EXPECT_TRUE(Highlighted(0));
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
    Type(w, "InBox1", "200");
    EXPECT_FALSE(Highlighted(0));
    EXPECT_TRUE(Highlighted(2));
}

TEST_F(HoldingWindowTest, LeftHandSwapsRowsAndRecomputes) {
    Type(w, "InBox0", "180");
    Type(w, "InBox1", "200");
    Click(w, "HDTurn1");
    EXPECT_EQ(Names(), QStringList({"Direct", "Parallel", "Teardrop"}));
    EXPECT_EQ(Limits(), QStringList({"250 -> 070", "070 -> 180", "180 -> 250"}));
    EXPECT_TRUE(Highlighted(2));  // teardrop
    Click(w, "HDTurn0");
    EXPECT_EQ(Names(), QStringList({"Direct", "Teardrop", "Parallel"}));
    EXPECT_TRUE(Highlighted(2));  // parallel
}

// The picture box is square, 2450 twips a side, in the window as laid out.
TEST_F(HoldingWindowTest, PictureIsSquare) {
    QApplication::processEvents();
    w->layout()->activate();
    EXPECT_EQ(picture->size(), QSize(2450 / 15, 2450 / 15));
}

TEST_F(HoldingWindowTest, ClearingTheBoxes) {
    Type(w, "InBox0", "360");
    EXPECT_EQ(Text(w, "lbllimit0"), "110 -> 290");  // 360 is taken as 000
    Type(w, "InBox1", "90");
    EXPECT_TRUE(Highlighted(2));
    Child<QLineEdit>(w, "InBox1")->clear();
    EXPECT_TRUE(picture->HasDrawing());
    EXPECT_FALSE(Highlighted(2));
    Child<QLineEdit>(w, "InBox0")->clear();
    EXPECT_EQ(Limits(), QStringList({"", "", ""}));
    EXPECT_FALSE(picture->HasDrawing());
    // Only digits go in: a course is a whole number of degrees, so neither a
    // letter nor a separator (which would only turn the box red) is taken.
    Type(w, "InBox0", "1a.5");
    EXPECT_EQ(Text(w, "InBox0"), "15");
    EXPECT_EQ(Limits(), QStringList({"125 -> 305", "305 -> 015", "015 -> 125"}));
}

// Right-hand, outbound 180, track 110, rendered offscreen at two sizes: the
// sector colours lie where the geometry puts them, the outbound leg runs
// south 400 units east of the fix, and the aircraft's dot and track lie in the
// highlighted sectors' part of the disc (the aircraft comes from 290).
TEST_F(HoldingWindowTest, DrawingFollowsTheGeometry) {
    Type(w, "InBox0", "180");
    Type(w, "InBox1", "110");
    for (int side : {240, 420}) {
        const QImage image = Render(side);
        const QColor green(128, 255, 128), yellow(255, 255, 128), orange(255, 192, 128);
        // Parallel entries arrive from 000..110, teardrop from 290..360, direct from 110..290.
        EXPECT_TRUE(Near(image.pixelColor(At(60, 650)), orange, 10)) << side;
        EXPECT_TRUE(Near(image.pixelColor(At(330, 650)), yellow, 10)) << side;
        EXPECT_TRUE(Near(image.pixelColor(At(200, 650)), green, 10)) << side;
        // Outside the disc the picture is white.
        EXPECT_TRUE(Near(image.pixelColor(At(225, 950)), Qt::white, 10)) << side;
        // Pattern: the outbound leg from (1400, 1000) to (1400, 1500), black.
        const QPoint legMiddle = picture->ToWidget({1400, 1380}).toPoint();
        EXPECT_LT(Darkest(image, legMiddle).lightness(), 80) << side;
        // The first turn's top at (1200, 800), the second turn's bottom at (1200, 1700).
        EXPECT_LT(Darkest(image, picture->ToWidget({1200, 800}).toPoint()).lightness(), 80) << side;
        EXPECT_LT(Darkest(image, picture->ToWidget({1200, 1700}).toPoint()).lightness(), 80)
            << side;
        // Nothing of the pattern west of the fix.
        EXPECT_GT(Darkest(image, picture->ToWidget({800, 1300}).toPoint()).lightness(), 150)
            << side;
        // The aircraft's dot, 900 units out on bearing 290, dark red.
        EXPECT_TRUE(Near(image.pixelColor(At(290, 900)), QColor(192, 0, 0))) << side;
        // Its track crosses the disc at 290, between the teardrop and direct sectors.
        EXPECT_TRUE(AnyNear(image, At(290, 500), QColor(192, 0, 0))) << side;
        // Left of the track line the teardrop colour, right of it the direct one.
        EXPECT_TRUE(Near(image.pixelColor(At(300, 500)), yellow, 10)) << side;
        EXPECT_TRUE(Near(image.pixelColor(At(280, 500)), green, 10)) << side;
    }
}

// Track 150 comes from 330, inside the teardrop sector the window highlights.
TEST_F(HoldingWindowTest, TrackLiesInTheHighlightedSector) {
    Type(w, "InBox0", "180");
    Type(w, "InBox1", "150");
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(0) || Highlighted(2));
    const QImage image = Render(360);
    for (double d : {300.0, 500.0, 700.0}) {
        EXPECT_TRUE(AnyNear(image, At(330, d), QColor(192, 0, 0))) << d;
        EXPECT_TRUE(Near(image.pixelColor(At(320, d)), QColor(255, 255, 128), 10)) << d;
        EXPECT_TRUE(Near(image.pixelColor(At(340, d)), QColor(255, 255, 128), 10)) << d;
    }
    EXPECT_TRUE(Near(image.pixelColor(At(330, 900)), QColor(192, 0, 0)));
}

TEST_F(HoldingWindowTest, LeftHandDrawingLiesWestOfTheFix) {
    Click(w, "HDTurn1");
    Type(w, "InBox0", "180");
    const QImage image = Render(300);
    EXPECT_LT(Darkest(image, picture->ToWidget({600, 1380}).toPoint()).lightness(), 80);
    EXPECT_GT(Darkest(image, picture->ToWidget({1400, 1380}).toPoint()).lightness(), 150);
    // No track: no dot.
    EXPECT_FALSE(Near(image.pixelColor(At(290, 900)), QColor(192, 0, 0)));
}

}  // namespace
