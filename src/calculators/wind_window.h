// "Wind calculations" window (menu entry 5).
#pragma once

#include "app/calcwindow.h"
#include "app/picture_box.h"

namespace tirvolo {

class WindWindow : public CalcWindow {
    Q_OBJECT
public:
    WindWindow();

    // The chosen mode (WindMode), kept while the program runs.
    int WindMode = 0;

    void ClearData() override;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    void Calculate() override;

private:
    void OptknownClick(int index);
    void SetDisplayOptions();
    void ValidateInput(int index);

    QButtonGroup* Optknown = nullptr;
    // The wind triangle or the runway, drawn from the shown results.
    PictureBox* PictWind = nullptr;
};

}  // namespace tirvolo
