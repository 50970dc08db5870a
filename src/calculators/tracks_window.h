// "Tracks and distance" window (menu entry 7).
#pragma once

#include "app/calcwindow.h"
#include "app/picture_box.h"
#include "calculators/tracks_calc.h"

namespace tirvolo {

class CoordinateEntry;

class TracksWindow : public CalcWindow {
    Q_OBJECT
public:
    TracksWindow();

    // The last computed distances in NM, re-shown in another unit without
    // recomputing.
    TracksDistances Distances;

    // Selects "NM", disables "m" and "Ft", empties the nine results.
    void ClearResetData();
    void ClearData() override { ClearResetData(); }

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    int DistUnit() const;
    void ShowDistances();

    CoordinateEntry* origin_ = nullptr;
    CoordinateEntry* destination_ = nullptr;
    QGroupBox* FrameTRK = nullptr;
    QButtonGroup* OptTRK = nullptr;
    QButtonGroup* OptDist = nullptr;
    bool clearing_ = false;
    // The route on a world map, drawn from the shown results.
    PictureBox* PictRoute = nullptr;
};

}  // namespace tirvolo
