// "Tiny calculator" window (menu entry 16): the keys of TinyCalculator as
// buttons, its display as labels, and the digit, separator, sign and
// backspace keys on the keyboard.
#pragma once

#include <memory>

#include "app/calcwindow.h"
#include "calculators/tiny_calculator_calc.h"

namespace tirvolo {

class TinyCalculatorWindow : public CalcWindow {
    Q_OBJECT
public:
    TinyCalculatorWindow();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override {}

private:
    void Press(const std::string& name);
    bool FormKeyPress(int code);
    void Refresh();

    std::unique_ptr<TinyCalculator> calc_;
    std::map<std::string, QPushButton*> keys_;
    QLabel* lblResult = nullptr;
    QLabel* LblE = nullptr;
    QLabel* lblMContent = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
};

}  // namespace tirvolo
