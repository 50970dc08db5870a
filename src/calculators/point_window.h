// "Point from track-distance" window (menu entry 8).
#pragma once

#include "app/calcwindow.h"
#include "app/picture_box.h"

namespace tirvolo {

class CoordinateEntry;
class VariationBox;

class PointWindow : public CalcWindow {
    Q_OBJECT
public:
    PointWindow();

    // Distance unit, 0 NM, 1 km, 2 m, 3 ft: kept from one opening to the next.
    int DistUnit = 0;

    void ClearResetData();
    void ClearData() override { ClearResetData(); }
    // Distance caption and tool tip from DistUnit.
    void SetDistDisplay();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void TrackOptionClick(int index);

    CoordinateEntry* origin_ = nullptr;
    VariationBox* variation_ = nullptr;
    QButtonGroup* OptTRK = nullptr;
    QButtonGroup* Optmodel = nullptr;
    QButtonGroup* OptDist = nullptr;
    QLabel* LblMV = nullptr;
    // The route on a world map, drawn from the shown results.
    PictureBox* PictRoute = nullptr;
};

}  // namespace tirvolo
