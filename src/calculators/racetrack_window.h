// "Racetrack calculator" window (menu entry 14).
#pragma once

#include <array>

#include "app/calcwindow.h"
#include "app/picture_box.h"

namespace tirvolo {

class RacetrackWindow : public CalcWindow {
    Q_OBJECT
public:
    RacetrackWindow();

    int BankChoice = 1;  // 25°, again at every load
    int RateChoice = 1;  // 3 °/s, again at every load

    void ClearData() override;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void ClearResults();
    void TimingClick(int index);

    QButtonGroup* Optbankinput = nullptr;
    QButtonGroup* OptTRinput = nullptr;
    QButtonGroup* HDTurn = nullptr;
    QButtonGroup* OptTR = nullptr;
    std::array<QScrollBar*, 2> HScrollTP{};
    std::array<QLabel*, 2> lblmin{};
    std::array<QLabel*, 4> DataT{};
    std::array<QLabel*, 2> DataH{};
    QLabel* LblTT = nullptr;
    // The pattern as flown in the wind, drawn from the shown results.
    PictureBox* PictRacetrack = nullptr;
};

}  // namespace tirvolo
