// "Atmosphere data" window (menu entry 0).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class AtmosphereWindow : public CalcWindow {
    Q_OBJECT
public:
    AtmosphereWindow();

    // Window variables, kept while the program runs.
    int AltUnits = 0;   // 0 feet, 1 metres
    int AltType = 0;    // 0 geometric ("True"), 1 geopotential
    int SciFormat = 0;  // 1 with "Scientific format" (masks: AtmosphereMasks)
    int AltMin = 0;
    int AltMax = 0;
    bool SuppressCalc = false;

    void SetAltMinMax();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void AltitudeOptionClick();
    void UnitSystemClick(int index);
    void CheckNSAClick(bool checked);
    void UpdateMslpReadout();
    void SetNsaControlsEnabled(bool enabled);  // bars and readouts
    int UnitSystem() const;

    QButtonGroup* OptAlt = nullptr;
    QButtonGroup* OptAltUnits = nullptr;
    QButtonGroup* OptUnits = nullptr;
    QCheckBox* CheckNSA = nullptr;
    QCheckBox* CheckEDisplay = nullptr;
    QScrollBar* DISAScroll = nullptr;
    QScrollBar* MSLPScroll = nullptr;
    QLabel* DISAData = nullptr;
    QLabel* MSLPData = nullptr;
};

}  // namespace tirvolo
