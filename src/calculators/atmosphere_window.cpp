#include "calculators/atmosphere_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/atmosphere_calc.h"
#include "calculators/common_inputs.h"
#include "core/numtext.h"

namespace tirvolo {

AtmosphereWindow::AtmosphereWindow() : CalcWindow(0, QStringLiteral("frmData0"), QStringLiteral("Atmosphere data")) {}

int AtmosphereWindow::UnitSystem() const {
    return OptUnits && OptUnits->checkedId() == 1 ? 1 : 0;
}

void AtmosphereWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    // Altitude and its kind, altitude unit.
    auto* row1 = new QHBoxLayout;
    QGroupBox* frameAlt = MakeFrame(w, QStringLiteral("FrameAlt"), QString());
    auto* altGrid = new QGridLayout(frameAlt);
    OptAlt = new QButtonGroup(frameAlt);
    altGrid->addWidget(MakeCaption(frameAlt, 0, QString()), 0, 0);
    altGrid->addWidget(MakeInBox(frameAlt, AtmosphereAltitudeInput(AltUnits, AltType)), 0, 1);
    altGrid->addWidget(MakeOption(frameAlt, OptAlt, QStringLiteral("OptAlt"), 0, QStringLiteral("True")), 1, 0);
    altGrid->addWidget(MakeOption(frameAlt, OptAlt, QStringLiteral("OptAlt"), 1, QStringLiteral("Geopotential")), 1, 1);
    row1->addWidget(frameAlt, 2);
    QGroupBox* frameAltUnit = MakeFrame(w, QStringLiteral("FrameAltUnit"), QStringLiteral("Altitude unit"));
    auto* unitBox = new QVBoxLayout(frameAltUnit);
    OptAltUnits = new QButtonGroup(frameAltUnit);
    unitBox->addWidget(MakeOption(frameAltUnit, OptAltUnits, QStringLiteral("OptAltUnits"), 0, QStringLiteral("Feet")));
    unitBox->addWidget(MakeOption(frameAltUnit, OptAltUnits, QStringLiteral("OptAltUnits"), 1, QStringLiteral("Meters")));
    row1->addWidget(frameAltUnit, 1);
    top->addLayout(row1);

    // Non-standard atmosphere.
    QGroupBox* frameNSA = MakeFrame(w, QStringLiteral("FrameNSA"), QStringLiteral("Non-standard atmosphere"));
    auto* nsaGrid = new QGridLayout(frameNSA);
    CheckNSA = new QCheckBox(frameNSA);
    CheckNSA->setObjectName(QStringLiteral("CheckNSA"));
    CheckNSA->setToolTip(QStringLiteral("Check this box for non-standard atmosphere calculations"));
    nsaGrid->addWidget(CheckNSA, 0, 0, 2, 1);
    nsaGrid->addWidget(MakeCaption(frameNSA, 8, QStringLiteral("Delta ISA (°C)")), 0, 1);
    DISAScroll = MakeDeltaIsa(frameNSA, DeltaIsaScroll(), DISAData);
    nsaGrid->addWidget(DISAScroll, 0, 2);
    nsaGrid->addWidget(DISAData, 0, 3);
    nsaGrid->addWidget(MakeCaption(frameNSA, 9, QStringLiteral("MSLP (hPa)")), 1, 1);
    const ScrollSpec mslp = MslpScroll(0);
    MSLPScroll = MakeScroll(frameNSA, mslp);
    nsaGrid->addWidget(MSLPScroll, 1, 2);
    MSLPData = MakeReadout(frameNSA, QStringLiteral("MSLPData"), QStringLiteral("Std"), Q(mslp.toolTip));
    nsaGrid->addWidget(MSLPData, 1, 3);
    SetNsaControlsEnabled(false);
    lbldata[8]->setEnabled(false);
    lbldata[9]->setEnabled(false);
    top->addWidget(frameNSA);

    // Output units.
    QGroupBox* frameOut = MakeFrame(w, QStringLiteral("frameOutputUnits"), QStringLiteral("Output units"));
    auto* outRow = new QHBoxLayout(frameOut);
    OptUnits = new QButtonGroup(frameOut);
    outRow->addWidget(MakeOption(frameOut, OptUnits, QStringLiteral("OptUnits"), 0, QStringLiteral("Metric")));
    outRow->addWidget(MakeOption(frameOut, OptUnits, QStringLiteral("OptUnits"), 1, QStringLiteral("US units")));
    CheckEDisplay = new QCheckBox(QStringLiteral("Scientific format"), frameOut);
    CheckEDisplay->setObjectName(QStringLiteral("CheckEDisplay"));
    outRow->addWidget(CheckEDisplay);
    top->addWidget(frameOut);

    // Results.
    auto* row3 = new QHBoxLayout;
    auto* resultsGrid = new QGridLayout;
    const char* tips[4] = {"Static air temperature", "Ambient air pressure", "Ambient air density",
                           "Speed of sound"};
    for (int i = 0; i < 4; ++i) {
        resultsGrid->addWidget(MakeCaption(w, i + 1, QString()), i, 0);
        resultsGrid->addWidget(MakeResult(w, i, QString::fromUtf8(tips[i])), i, 1);
    }
    row3->addLayout(resultsGrid);
    QGroupBox* frameRatio = MakeFrame(w, QStringLiteral("frameStdRatio"), QStringLiteral("Standard ratio"));
    auto* ratioGrid = new QGridLayout(frameRatio);
    const char* ratioCaptions[3] = {"Temperature", "Pressure", "Density"};
    const char* ratioTips[3] = {"Standard temperature ratio (theta)", "Standard pressure ratio (delta)",
                                "Standard density ratio (sigma)"};
    for (int i = 0; i < 3; ++i) {
        ratioGrid->addWidget(MakeCaption(frameRatio, i + 5, QString::fromUtf8(ratioCaptions[i])), i, 0);
        ratioGrid->addWidget(MakeResult(frameRatio, i + 4, QString::fromUtf8(ratioTips[i])), i, 1);
    }
    row3->addWidget(frameRatio);
    top->addLayout(row3);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("ISA atmosphere model data up to 84852 m (geopotential altitude)")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Handlers.
    ValidateOnChange(0, [this] { return AtmosphereAltitudeInput(AltUnits, AltType); });
    OnOption(OptAlt, [this](int i) {
        AltType = i;
        AltitudeOptionClick();
    });
    OnOption(OptAltUnits, [this](int i) {
        AltUnits = i;
        AltitudeOptionClick();
    });
    OnOption(OptUnits, [this](int i) { UnitSystemClick(i); });
    connect(CheckNSA, &QCheckBox::toggled, this, [this](bool on) { CheckNSAClick(on); });
    connect(MSLPScroll, &QScrollBar::valueChanged, this, [this] {
        UpdateMslpReadout();
        if (ResultsShown) Calculate();
    });
    connect(CheckEDisplay, &QCheckBox::toggled, this, [this](bool on) {
        SciFormat = on ? 1 : 0;
        if (ResultsShown) Calculate();
    });
}

void AtmosphereWindow::FormLoad() {
    ResetInputs(1);
    SuppressCalc = false;
    SelectOption(OptUnits, Settings.DefaultUnitSystem == 1 ? 1 : 0);
    SelectOption(OptAltUnits, AltUnits);
    SelectOption(OptAlt, AltType);
    CheckEDisplay->setChecked(SciFormat != 0);
}

void AtmosphereWindow::SetAltMinMax() {
    const InputSpec spec = AtmosphereAltitudeInput(AltUnits, AltType);
    AltMin = static_cast<int>(spec.min);
    AltMax = static_cast<int>(spec.max);
    lbldata[0]->setText(Q(spec.caption));
    ApplyInputSpec(InBox[0], spec);
}

void AtmosphereWindow::AltitudeOptionClick() {
    SetAltMinMax();
    QLineEdit* box = InBox[0];
    const QString text = box->text();
    if (text.isEmpty() || text == QLatin1String("-")) return;
    const bool hadResults = ResultsShown;
    box->setText(QString());
    box->setText(text);  // validated again against the new range
    if (InputValid[0] && hadResults) Calculate();
}

void AtmosphereWindow::UnitSystemClick(int index) {
    const AtmosphereCaptions captions = AtmosphereUnitCaptions(index);
    for (int i = 0; i < 4; ++i) lbldata[i + 1]->setText(Q(captions.results[i]));
    lbldata[9]->setText(Q(captions.mslp));
    const ScrollSpec range = MslpScroll(index);
    MSLPScroll->setRange(range.min, range.max);
    MSLPScroll->setValue(0);
    UpdateMslpReadout();
    if (ResultsShown) Calculate();
}

void AtmosphereWindow::CheckNSAClick(bool checked) {
    if (checked) {
        SetNsaControlsEnabled(true);
        lbldata[8]->setEnabled(true);
        lbldata[9]->setEnabled(true);
        return;
    }
    lbldata[8]->setEnabled(false);
    lbldata[9]->setEnabled(false);
    // Both bars go back to 0 without a calculation per bar; one follows below.
    SuppressCalc = true;
    DISAScroll->setValue(0);
    MSLPScroll->setValue(0);
    SuppressCalc = false;
    SetNsaControlsEnabled(false);
    if (ResultsShown) Calculate();
}

void AtmosphereWindow::SetNsaControlsEnabled(bool enabled) {
    DISAScroll->setEnabled(enabled);
    MSLPScroll->setEnabled(enabled);
    DISAData->setEnabled(enabled);
    MSLPData->setEnabled(enabled);
}

void AtmosphereWindow::UpdateMslpReadout() {
    MSLPData->setText(Q(MslpReadout(MSLPScroll->value(), UnitSystem(), S(DecSep))));
}

void AtmosphereWindow::Calculate() {
    if (SuppressCalc) return;
    AtmosphereInput in;
    in.altitudeText = S(InBox[0]->text());
    in.altUnits = AltUnits;
    in.altType = AltType;
    in.unitSystem = UnitSystem();
    in.nonStandard = CheckNSA->isChecked();
    in.deltaIsa = DISAScroll->value();
    in.mslp = MSLPScroll->value();
    in.scientific = SciFormat != 0;
    in.decSep = S(DecSep);
    const AtmosphereOutput out = CalculateAtmosphere(in);
    if (!out.calculated) return;
    for (int i = 0; i < 7; ++i) dataR[i]->setText(Q(out.dataR[i]));
    ResultsShown = true;
}

}  // namespace tirvolo
