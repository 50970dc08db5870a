// "Changeover level" window (menu entry 2).
#pragma once

#include "app/calcwindow.h"

namespace tirvolo {

class ChangeoverWindow : public CalcWindow {
    Q_OBJECT
public:
    ChangeoverWindow();

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;
};

}  // namespace tirvolo
