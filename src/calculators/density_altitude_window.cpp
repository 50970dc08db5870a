#include "calculators/density_altitude_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/density_altitude_calc.h"

namespace tirvolo {

DensityAltitudeWindow::DensityAltitudeWindow()
    : CalcWindow(4, QStringLiteral("frmData4"), QStringLiteral("Density altitude")) {}

int DensityAltitudeWindow::UnitSystem() const {
    return OptUnits && OptUnits->checkedId() == 1 ? 1 : 0;
}

void DensityAltitudeWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    auto* row = new QHBoxLayout;
    auto* inputs = new QGridLayout;
    for (int i = 0; i < kDensityInputs; ++i) {
        const InputSpec spec = DensityAltitudeInput(i, 0);
        inputs->addWidget(MakeCaption(w, i, Q(spec.caption)), i, 0);
        inputs->addWidget(MakeInBox(w, spec), i, 1);
    }
    row->addLayout(inputs);
    QGroupBox* frameUnits = MakeFrame(w, QStringLiteral("frameUnits"), QStringLiteral("Units"));
    auto* unitsBox = new QVBoxLayout(frameUnits);
    OptUnits = new QButtonGroup(frameUnits);
    unitsBox->addWidget(MakeOption(frameUnits, OptUnits, QStringLiteral("OptUnits"), 0, QStringLiteral("Metric")));
    unitsBox->addWidget(MakeOption(frameUnits, OptUnits, QStringLiteral("OptUnits"), 1, QStringLiteral("US units")));
    row->addWidget(frameUnits, 0, Qt::AlignTop);
    top->addLayout(row);

    QGroupBox* frameResults = MakeFrame(w, QStringLiteral("frameStdRatio"), QString());
    auto* resGrid = new QGridLayout(frameResults);
    const DensityResultTexts texts = DensityAltitudeResultTexts(0);
    for (int i = 0; i < 3; ++i) {
        resGrid->addWidget(MakeCaption(frameResults, i + 4, Q(texts.captions[i])), i, 0);
        resGrid->addWidget(MakeResult(frameResults, i, Q(texts.toolTips[i])), i, 1);
    }
    top->addWidget(frameResults);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Altimeter setting is the value of Kollsman window when "
                                           "altimeter is adjusted to read the correct altitude (local QNH)")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Every edit clears the results; the ranges follow the unit system.
    for (int i = 0; i < kDensityInputs; ++i)
        ValidateOnChange(i, [this, i] { return DensityAltitudeInput(i, UnitSystem()); }, true);
    OnOption(OptUnits, [this](int i) { UnitSystemClick(i); });
}

void DensityAltitudeWindow::FormLoad() {
    ResetInputs(kDensityInputs);
    SelectOption(OptUnits, Settings.DefaultUnitSystem == 1 ? 1 : 0);
}

void DensityAltitudeWindow::UnitSystemClick(int index) {
    for (int i = 1; i < kDensityInputs; ++i)
        lbldata[i]->setText(Q(DensityAltitudeInput(i, index).caption));
    const DensityResultTexts texts = DensityAltitudeResultTexts(index);
    lbldata[4]->setText(Q(texts.captions[0]));
    dataR[0]->setToolTip(Q(texts.toolTips[0]));
    const bool hadResults = ResultsShown;
    // Each value is converted and written before its box takes the new maximum
    // length, so a shorter box never cuts it; writing validates it anew.
    const std::string decSep = S(DecSep);
    for (int i = 1; i < kDensityInputs; ++i)
        SwitchBoxUnit(DensityAltitudeInput(i, index), [i, index, decSep](double value) {
            return Q(DensityUnitSwitchText(i, value, index, decSep));
        });
    if (hadResults && AllInputsValid()) Calculate();
}

void DensityAltitudeWindow::Calculate() {
    DensityAltitudeInputs in;
    in.altitudeText = S(InBox[0]->text());
    in.altimeterText = S(InBox[1]->text());
    in.temperatureText = S(InBox[2]->text());
    in.dewPointText = S(InBox[3]->text());
    in.unitSystem = UnitSystem();
    in.decSep = S(DecSep);
    const DensityAltitudeOutput out = CalculateDensityAltitude(in);
    if (!out.calculated) return;
    if (out.dewPointCorrected) SetBoxText(3, Q(out.dewPointText));
    for (int i = 0; i < 3; ++i) dataR[i]->setText(Q(out.dataR[i]));
    ResultsShown = true;
}

}  // namespace tirvolo
