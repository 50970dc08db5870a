// A window's picture: a Canvas over a QPainter, and the widget that paints a
// picture function into itself (blank while it has none).
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

#include "pictures/canvas.h"

namespace tirvolo {

class QtCanvas final : public pictures::Canvas {
public:
    explicit QtCanvas(QPainter& painter);

    void Polyline(const std::vector<pictures::Pt>& points, const pictures::Stroke& stroke) override;
    void Polygon(const std::vector<pictures::Pt>& points, pictures::Rgb fill,
                 const std::optional<pictures::Stroke>& outline) override;
    void Circle(pictures::Pt centre, double radius, const std::optional<pictures::Rgb>& fill,
                const std::optional<pictures::Stroke>& outline) override;
    void Text(pictures::Pt p, const std::string& text, pictures::Rgb color, double size,
              pictures::Align align, bool bold = false) override;
    void Clip(double x, double y, double width, double height) override;
    void Unclip() override;

private:
    QPainter& painter_;
};

// Paints into a canvas of the given size, in pixels.
using PictureFunction = std::function<void(pictures::Canvas&, double width, double height)>;

class PictureBox : public QWidget {
public:
    // name: the object name; the preferred size in pixels; what the picture
    // shows, for a screen reader ("Wind triangle: ..."), its accessible name
    // being the part before the colon.
    PictureBox(QWidget* parent, const QString& name, QSize preferred, const QString& shows);
    void SetPicture(PictureFunction paint);
    void Clear();
    bool HasPicture() const { return static_cast<bool>(paint_); }
    QSize sizeHint() const override { return preferred_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PictureFunction paint_;
    QSize preferred_;
    QString shows_;
};

// The picture rendered alone into an image of the given size (for tests and
// checks).
QImage RenderPicture(const PictureFunction& paint, int width, int height);

}  // namespace tirvolo
