// The main window on a screen scaled by 150 % or 200 % (QT_SCALE_FACTOR, set
// by the test run): every entry's caption fits its label, measured and as
// drawn, and the aircraft is the drawing made for that scale.
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

#include "app/conventions.h"
#include "app/frmmenu.h"
#include "app/globals.h"

namespace tirvolo {
namespace {

double ScaleOfTheRun() { return qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(); }

class ScaledMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(ScaleOfTheRun(), 1.5) << "run with QT_SCALE_FACTOR set to the scale under test";
        menu.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
        ASSERT_NEAR(menu.devicePixelRatioF(), ScaleOfTheRun(), 1e-6);
    }
    FrmMenu menu;
};

// Columns [first, last] of a picture holding a pixel unlike the background
// colour, or an empty range.
std::pair<int, int> InkColumns(const QImage& image, QRgb background) {
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(background)), std::abs(qGreen(p) - qGreen(background)),
                          std::abs(qBlue(p) - qBlue(background))}) > 24) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    return {first, last};
}

TEST_F(ScaledMenuTest, EveryCaptionFitsItsEntry) {
    const double scale = ScaleOfTheRun();
    for (MenuLabel* label : menu.menutitle) {
        ASSERT_NE(label, nullptr);
        const std::string caption = label->text().toStdString();
        SCOPED_TRACE(caption);
        const QFontMetricsF metrics(label->font());
        const double width = metrics.horizontalAdvance(label->text());
        // Measured: the text within its label, across and down.
        EXPECT_LE(width, label->contentsRect().width()) << "label " << label->contentsRect().width();
        EXPECT_LE(metrics.height(), label->contentsRect().height());

        // As drawn on the scaled screen: the ink keeps clear of both ends of
        // the label (a clipped caption runs into them) and is as wide as the
        // measured text in the screen's pixels.
        const QImage drawn = label->grab().toImage();
        ASSERT_EQ(drawn.width(), std::lround(label->width() * scale));
        const auto [first, last] = InkColumns(drawn, BackColor(label).rgb());
        ASSERT_LE(first, last) << "nothing drawn";
        EXPECT_GE(first, 2) << "caption runs into the label's left end";
        EXPECT_LE(last, drawn.width() - 3) << "caption runs into the label's right end";
        EXPECT_NEAR(last - first + 1, width * scale, 0.12 * width * scale + 4);
    }
}

TEST_F(ScaledMenuTest, AircraftIsTheDrawingForTheScreen) {
    auto* image = menu.findChild<QLabel*>(QStringLiteral("TirvoloImage"));
    ASSERT_NE(image, nullptr);
    const QPixmap shown = image->pixmap();
    ASSERT_FALSE(shown.isNull());
    // Drawn for this screen's scale, one drawn pixel to one screen pixel.
    EXPECT_DOUBLE_EQ(shown.devicePixelRatio(), ScaleOfTheRun());
    EXPECT_EQ(shown.width(), static_cast<int>(273 * ScaleOfTheRun()));
    // In the window at the size of the unscaled picture, inside its label.
    EXPECT_NEAR(shown.deviceIndependentSize().width(), 273, 0.5);
    EXPECT_LE(shown.deviceIndependentSize().width(), image->width());
    EXPECT_LE(shown.deviceIndependentSize().height(), image->height());
}

}  // namespace
}  // namespace tirvolo
