// "Descent calculator" window (menu entry 3).
#pragma once

#include "app/calcwindow.h"
#include "app/picture_box.h"

namespace tirvolo {

struct DescentBarSetup;

class DescentWindow : public CalcWindow {
    Q_OBJECT
public:
    DescentWindow();

    void ClearData() override;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void DescentModeClick(int index);
    void ApplyBar(const DescentBarSetup& setup);
    void UpdateRodReadout();
    int Mode() const;

    QButtonGroup* CheckDM = nullptr;
    QScrollBar* RODScroll = nullptr;
    QLabel* RODData = nullptr;
    QScrollBar* DISAScroll = nullptr;
    QLabel* DISAData = nullptr;
    QCheckBox* Check250 = nullptr;
    bool suppressCalc_ = false;  // while a mode change sets the bar
    // The descent profile, drawn from the shown results.
    PictureBox* PictDescent = nullptr;
};

}  // namespace tirvolo
