// "Sunrise and sunset" window (menu entry 11).
#pragma once

#include <QComboBox>

#include "app/calcwindow.h"

namespace tirvolo {

class CoordinateEntry;
class DatePicker;

class SunriseWindow : public CalcWindow {
    Q_OBJECT
public:
    SunriseWindow();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void ClearResetData();
    void RecalculateShown();
    void TimeSystemClick(int index);
    bool LocalTime() const;

    CoordinateEntry* entry_ = nullptr;
    DatePicker* DTPicker = nullptr;
    QButtonGroup* TTOpt = nullptr;
    QScrollBar* LTOff = nullptr;
    QLabel* LTOffsetLbl = nullptr;
    QComboBox* TWCombo = nullptr;
    QGroupBox* FrameResults = nullptr;
    QGroupBox* FrameTwilight = nullptr;
};

}  // namespace tirvolo
