// "Turn parameters" window (menu entry 6).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class TurnWindow : public CalcWindow {
    Q_OBJECT
public:
    TurnWindow();

    // Bank limit and rate choices, kept while the program runs (25° and
    // 3 °/s until the user chooses otherwise).
    int BankChoice = 1;
    int RateChoice = 1;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;
    // Only the airspeed is needed; the anticipation inputs are optional.
    bool CalcReady() const override;

private:
    QButtonGroup* Optbankinput = nullptr;
    QButtonGroup* OptTRinput = nullptr;
    QButtonGroup* RUnit = nullptr;
};

}  // namespace tirvolo
