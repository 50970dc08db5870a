// "Radial intersection" window (menu entry 9).
#pragma once

#include <array>

#include "app/calcwindow.h"

namespace tirvolo {

class CoordinateEntry;
class VariationBox;

class IntersectionWindow : public CalcWindow {
    Q_OBJECT
public:
    IntersectionWindow();

    void ClearResetData();
    void ClearData() override { ClearResetData(); }

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void TrackOptionClick(int index);

    std::array<CoordinateEntry*, 2> points_{};
    std::array<VariationBox*, 2> variations_{};
    std::array<QLabel*, 2> lblMV{};
    QButtonGroup* OptTRK = nullptr;
};

}  // namespace tirvolo
