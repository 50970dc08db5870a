// "Magnetic variation" window (menu entry 10).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class CoordinateEntry;
class DatePicker;

class MagVarWindow : public CalcWindow {
    Q_OBJECT
public:
    MagVarWindow();

    void ClearResetData();
    void ClearData() override { ClearResetData(); }

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    CoordinateEntry* point_ = nullptr;
    DatePicker* DTPicker = nullptr;
    QButtonGroup* OptModel = nullptr;
    QGroupBox* FrameResults = nullptr;
    QLabel* lblMV = nullptr;
    QLabel* lblModel = nullptr;
};

}  // namespace tirvolo
