#include "app/picture_box.h"

#include <QPainterPath>
#include <QPolygonF>

#include "pictures/style.h"

namespace tirvolo {

namespace {

QColor ToColor(pictures::Rgb c) { return QColor(c.r, c.g, c.b); }

QPen ToPen(const pictures::Stroke& s) {
    QPen pen(ToColor(s.color), s.width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (s.dashed) pen.setDashPattern({4, 3});
    return pen;
}

QPolygonF ToPolygon(const std::vector<pictures::Pt>& points) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const pictures::Pt& p : points) polygon << QPointF(p.x, p.y);
    return polygon;
}

}  // namespace

QtCanvas::QtCanvas(QPainter& painter) : painter_(painter) {
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

void QtCanvas::Polyline(const std::vector<pictures::Pt>& points, const pictures::Stroke& stroke) {
    if (points.size() < 2) return;
    painter_.setPen(ToPen(stroke));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(ToPolygon(points));
}

void QtCanvas::Polygon(const std::vector<pictures::Pt>& points, pictures::Rgb fill,
                       const std::optional<pictures::Stroke>& outline) {
    if (points.size() < 3) return;
    painter_.setPen(outline ? ToPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(ToColor(fill));
    painter_.drawPolygon(ToPolygon(points));
}

void QtCanvas::Circle(pictures::Pt centre, double radius, const std::optional<pictures::Rgb>& fill,
                      const std::optional<pictures::Stroke>& outline) {
    painter_.setPen(outline ? ToPen(*outline) : QPen(Qt::NoPen));
    painter_.setBrush(fill ? QBrush(ToColor(*fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(centre.x, centre.y), radius, radius);
}

void QtCanvas::Text(pictures::Pt p, const std::string& text, pictures::Rgb color, double size,
                    pictures::Align align, bool bold) {
    QFont font = painter_.font();
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setPixelSize(std::max(1, qRound(size)));
    font.setBold(bold);
    painter_.setFont(font);
    painter_.setPen(ToColor(color));
    const double w = 2000;
    const double h = size * 2;
    QRectF box;
    Qt::Alignment flags = Qt::AlignVCenter;
    switch (align) {
        case pictures::Align::kLeft: box = QRectF(p.x, p.y - h / 2, w, h); flags |= Qt::AlignLeft; break;
        case pictures::Align::kCentre: box = QRectF(p.x - w / 2, p.y - h / 2, w, h); flags |= Qt::AlignHCenter; break;
        case pictures::Align::kRight: box = QRectF(p.x - w, p.y - h / 2, w, h); flags |= Qt::AlignRight; break;
    }
    painter_.drawText(box, flags, QString::fromStdString(text));
}

void QtCanvas::Clip(double x, double y, double width, double height) {
    painter_.setClipRect(QRectF(x, y, width, height));
}

void QtCanvas::Unclip() { painter_.setClipping(false); }

namespace {
constexpr char kEmptyPicture[] = "Empty until the results are calculated";
}

PictureBox::PictureBox(QWidget* parent, const QString& name, QSize preferred, const QString& shows)
    : QWidget(parent), preferred_(preferred), shows_(shows) {
    setObjectName(name);
    setMinimumSize(preferred);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(shows.section(QLatin1Char(':'), 0, 0));
    setAccessibleDescription(QString::fromLatin1(kEmptyPicture));
}

void PictureBox::SetPicture(PictureFunction paint) {
    paint_ = std::move(paint);
    setAccessibleDescription(paint_ ? shows_ : QString::fromLatin1(kEmptyPicture));
    update();
}

void PictureBox::Clear() {
    paint_ = nullptr;
    setAccessibleDescription(QString::fromLatin1(kEmptyPicture));
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QtCanvas canvas(painter);
    if (paint_)
        paint_(canvas, width(), height());
    else
        pictures::PaintPaper(canvas, width(), height());
}

QImage RenderPicture(const PictureFunction& paint, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QtCanvas canvas(painter);
    paint(canvas, width, height);
    painter.end();
    return image;
}

}  // namespace tirvolo
