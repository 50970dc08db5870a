// The pictures built into the program as pixels are their SVG files, drawn
// here the ordinary way, at every size and screen scale the program shows
// them at; and a drawing for a scaled screen is sharper than the plain one
// enlarged.
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include "app/prebuilt_images.h"

namespace tirvolo {
namespace {

const QString kAircraftSvg = QStringLiteral(TIRVOLO_RESOURCES_DIR "/aircraft.svg");
const QString kIconSvg = QStringLiteral(TIRVOLO_RESOURCES_DIR "/tirvolo-icon.svg");

QImage DrawSvg(const QString& file, QSize size) {
    QSvgRenderer svg(file);
    EXPECT_TRUE(svg.isValid()) << file.toStdString();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Largest difference of one colour channel between two pictures of one size.
int LargestChannelDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

// Pixels on an edge, neither clear nor covered: a sharp drawing has a band
// about one pixel wide along each edge, an enlarged one a band as wide as
// the enlargement, and wider.
int EdgePixels(const QImage& image) {
    int n = 0;
    for (int row = 0; row < image.height(); ++row)
        for (int col = 0; col < image.width(); ++col) {
            const int alpha = qAlpha(image.pixel(col, row));
            n += alpha >= 16 && alpha <= 239;
        }
    return n;
}

TEST(PrebuiltImages, AircraftIsTheSvgDrawnForEachScreenScale) {
    // The picture's own size is 273 x 80; a part pixel is left off (at 1.5
    // and 1.25), so that on the screen it is never larger than that.
    const struct {
        double ratio;
        QSize pixels;
    } cases[] = {{1, {273, 80}}, {1.25, {341, 100}}, {1.5, {409, 120}}, {2, {546, 160}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        const QImage built = MenuAircraftImage(c.ratio);
        ASSERT_EQ(built.size(), c.pixels);
        EXPECT_DOUBLE_EQ(built.devicePixelRatio(), c.ratio);
        // Shown in the window at its own size, whatever the scale.
        EXPECT_NEAR(built.deviceIndependentSize().width(), 273, 0.5);
        EXPECT_LE(built.deviceIndependentSize().width(), 273);
        EXPECT_NEAR(built.deviceIndependentSize().height(), 80, 0.5);
        EXPECT_LE(built.deviceIndependentSize().height(), 80);
        EXPECT_LE(LargestChannelDifference(built, DrawSvg(kAircraftSvg, c.pixels)), 1);
    }
}

TEST(PrebuiltImages, AircraftForAScreenIsTheDrawingAtOrAboveItsScale) {
    const struct {
        double screen;
        double drawn;
    } cases[] = {{1, 1}, {0.75, 1}, {1.1, 1.25}, {1.25, 1.25}, {1.4999, 1.5}, {1.5, 1.5},
                 {1.75, 2}, {2, 2}, {3, 2}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(MenuAircraftImage(c.screen).devicePixelRatio(), c.drawn) << c.screen;
}

TEST(PrebuiltImages, ShowingTheAircraftCopiesNoPixels) {
    EXPECT_EQ(MenuAircraftImage(1).constBits(), reinterpret_cast<const uchar*>(prebuilt::MenuAircraft[0].pixels));
    EXPECT_EQ(MenuAircraftImage(2).constBits(),
              reinterpret_cast<const uchar*>(prebuilt::MenuAircraft[prebuilt::MenuAircraftCount - 1].pixels));
}

TEST(PrebuiltImages, ScaledDrawingsAreSharperThanThePlainOneEnlarged) {
    const QImage plain = MenuAircraftImage(1);
    for (double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage sharp = MenuAircraftImage(ratio);
        const QImage enlarged = plain.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const int sharpEdge = EdgePixels(sharp), blurredEdge = EdgePixels(enlarged);
        ASSERT_GT(sharpEdge, 0);
        EXPECT_LT(sharpEdge, 0.7 * blurredEdge) << sharpEdge << " edge pixels against " << blurredEdge;
    }
}

TEST(PrebuiltImages, IconHoldsTheUsualSizesEachDrawnAtItsSize) {
    const QIcon icon = ProgramIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 24, 32, 48, 64, 128}) {
        SCOPED_TRACE(side);
        ASSERT_TRUE(sizes.contains(QSize(side, side)));
        const QImage got = icon.pixmap(QSize(side, side)).toImage();
        ASSERT_EQ(got.size(), QSize(side, side));
        EXPECT_LE(LargestChannelDifference(got, DrawSvg(kIconSvg, QSize(side, side))), 1);
        // Not blank: the icon's middle is drawn.
        EXPECT_GT(qAlpha(got.pixel(side / 2, side / 2)), 0);
    }
    // On a screen scaled by 2 a 32-pixel icon is the 64-pixel drawing.
    const QPixmap scaled = icon.pixmap(QSize(32, 32), 2.0);
    ASSERT_EQ(scaled.size(), QSize(64, 64));
    EXPECT_LE(LargestChannelDifference(scaled.toImage(), DrawSvg(kIconSvg, QSize(64, 64))), 1);
}

}  // namespace
}  // namespace tirvolo
