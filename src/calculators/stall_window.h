// "Stall speed calculation" window (menu entry 13).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class StallWindow : public CalcWindow {
    Q_OBJECT
public:
    StallWindow();

    int RefMode = 0;  // 0 aerodynamic data, 1 reference data; kept while the program runs

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void RefModeClick(int index);
    void CheckWeightAgainstMtow();
    int UnitSystem() const;

    QButtonGroup* OptRef = nullptr;
    QScrollBar* BAScroll = nullptr;
    QLabel* BAData = nullptr;
    int unitSystem_ = 0;  // the default unit system at load
};

}  // namespace tirvolo
