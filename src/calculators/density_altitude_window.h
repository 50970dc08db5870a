// "Density altitude" window (menu entry 4).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class DensityAltitudeWindow : public CalcWindow {
    Q_OBJECT
public:
    DensityAltitudeWindow();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void UnitSystemClick(int index);
    int UnitSystem() const;

    QButtonGroup* OptUnits = nullptr;
};

}  // namespace tirvolo
