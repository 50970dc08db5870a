// "Speed calculations" window (menu entry 1).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class SpeedWindow : public CalcWindow {
    Q_OBJECT
public:
    SpeedWindow();

    int InputMode = 0;  // 0 CAS, 1 TAS, 2 Mach; kept while the program runs

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void InputModeClick(int index);
    void UnitSystemClick(int index);
    int UnitSystem() const;

    QButtonGroup* Optinput = nullptr;
    QButtonGroup* OptUnits = nullptr;
    QScrollBar* DISAScroll = nullptr;
    QLabel* DISAData = nullptr;
};

}  // namespace tirvolo
