// "Options and default" (menu entry 19): the program options, the default
// units, magnetic variation and local-time offset, the waypoint database, and
// the way to the About window.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

#include "app/calcform.h"

namespace tirvolo {

class OptionsWindow : public CalcForm {
    Q_OBJECT
public:
    OptionsWindow();

    void cmdSave_Click();
    void cmdSetNavDB_Click();
    void lblInfo_Click();
    // MVCombo holds the model's years, year selected (the model's default
    // year when the model is not offered for it).
    void FillYears(int model, int year);
    int SelectedYear() const;

    QCheckBox* CheckSynchro = nullptr;
    QCheckBox* CheckRemindPos = nullptr;
    QCheckBox* CheckAutoUpdate = nullptr;
    QButtonGroup* OptMetricUS = nullptr;
    QComboBox* MVCombo = nullptr;
    QButtonGroup* DefMVOpt = nullptr;
    QCheckBox* CheckAutoMV = nullptr;
    QScrollBar* LTOff = nullptr;
    QLabel* LTOffsetLbl = nullptr;
    QPushButton* cmdSetNavDB = nullptr;
    QLabel* LblDBName = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void BuildWindow(QWidget* window) override;
    void FormLoad() override;
    QWidget* FirstInput() const override { return CheckSynchro; }
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tirvolo
