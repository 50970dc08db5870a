// "Holding entry calculator" window (menu entry 15) and its drawing.
#pragma once

#include <array>
#include <optional>

#include "app/calcwindow.h"
#include "calculators/holding_calc.h"

namespace tirvolo {

// "PictBox": the holding pattern, the sector disc and the aircraft's track,
// drawn from picture units (2000 x 2000) scaled to the widget's largest
// centred square.
class HoldingPicture : public QWidget {
public:
    explicit HoldingPicture(QWidget* parent);
    void SetDrawing(const HoldingDrawing& drawing);
    void Clear();
    bool HasDrawing() const { return drawing_.has_value(); }
    // Where a picture point lands in the widget.
    QPointF ToWidget(DrawPoint p) const;
    // 2450 twips square.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<HoldingDrawing> drawing_;
};

class HoldingWindow : public CalcWindow {
    Q_OBJECT
public:
    HoldingWindow();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void Refresh();
    // The drawing in words: the pattern, its sectors and the aircraft's entry.
    QString Describe(const HoldingOutput& out) const;

    QButtonGroup* HDTurn = nullptr;
    HoldingPicture* PictBox = nullptr;
    std::array<QLabel*, 3> lbllimit{};
};

}  // namespace tirvolo
