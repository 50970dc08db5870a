// "Unit conversions" window (menu entry 12): no Calculate button, the
// results follow every change.
#pragma once

#include <QComboBox>
#include <QListWidget>

#include "app/calcwindow.h"

namespace tirvolo {

class UnitConversionWindow : public CalcWindow {
    Q_OBJECT
public:
    UnitConversionWindow();

    // Kept while the program runs: the window reopens on them.
    int DegInputMode = 0;  // 0 D, 1 D-M, 2 D-M-S
    int LastUnitType = 0;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;  // ConvertValue

private:
    void UnitTypeClick(int index);
    void AngleFormClick(int index);
    void ValueChange();
    void AngleBoxChange(int index);
    void ConvertDegrees();

    bool FillingUnits = false;
    QListWidget* ListUT = nullptr;
    QGroupBox* FrameUC = nullptr;
    QComboBox* FCmb = nullptr;
    QComboBox* TCmb = nullptr;
    QLabel* result = nullptr;  // "dataR"
    QButtonGroup* OptDin = nullptr;
    std::map<int, QLabel*> Label;
    QLabel* LabelDC1 = nullptr;
    QLabel* LabelDC2 = nullptr;
};

}  // namespace tirvolo
