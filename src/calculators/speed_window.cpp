#include "calculators/speed_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/common_inputs.h"
#include "calculators/speed_calc.h"
#include "core/numtext.h"

namespace tirvolo {

SpeedWindow::SpeedWindow() : CalcWindow(1, QStringLiteral("frmData1"), QStringLiteral("Speed calculations")) {}

int SpeedWindow::UnitSystem() const { return OptUnits && OptUnits->checkedId() == 1 ? 1 : 0; }

void SpeedWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    QGroupBox* frameInput = MakeFrame(w, QStringLiteral("FrameInput"), QStringLiteral("From"));
    auto* inGrid = new QGridLayout(frameInput);
    Optinput = new QButtonGroup(frameInput);
    auto* modes = new QHBoxLayout;
    modes->addWidget(MakeOption(frameInput, Optinput, QStringLiteral("Optinput"), 0, QStringLiteral("CAS")));
    modes->addWidget(MakeOption(frameInput, Optinput, QStringLiteral("Optinput"), 1, QStringLiteral("TAS")));
    modes->addWidget(MakeOption(frameInput, Optinput, QStringLiteral("Optinput"), 2, QStringLiteral("Mach")));
    inGrid->addLayout(modes, 0, 0, 1, 3);
    inGrid->addWidget(MakeCaption(frameInput, 0, QString()), 1, 0);
    inGrid->addWidget(MakeInBox(frameInput, SpeedValueInput(InputMode)), 1, 1);
    const InputSpec fl = FlightLevelInput();
    inGrid->addWidget(MakeCaption(frameInput, 1, Q(fl.caption)), 2, 0);
    inGrid->addWidget(MakeInBox(frameInput, fl), 2, 1);
    inGrid->addWidget(MakeCaption(frameInput, 2, QStringLiteral("Delta ISA (°C)")), 3, 0);
    DISAScroll = MakeDeltaIsa(frameInput, DeltaIsaScroll(), DISAData);
    inGrid->addWidget(DISAScroll, 3, 1);
    inGrid->addWidget(DISAData, 3, 2);
    top->addWidget(frameInput);

    auto* row = new QHBoxLayout;
    QGroupBox* frameResults = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Calculated speeds"));
    auto* resGrid = new QGridLayout(frameResults);
    const auto captions = SpeedResultCaptions();
    const char* tips[4] = {"Calibrated air speed (kts)", "True air speed (kts)", "Mach number",
                           "Equivalent air speed (kts) [incompressible model]"};
    for (int i = 0; i < 4; ++i) {
        resGrid->addWidget(MakeCaption(frameResults, i + 3, Q(captions[i])), i, 0);
        resGrid->addWidget(MakeResult(frameResults, i, QString::fromUtf8(tips[i])), i, 1);
    }
    row->addWidget(frameResults);
    QGroupBox* frameResults2 = MakeFrame(w, QStringLiteral("FrameResults2"), QStringLiteral("TAT and dynamic pressure"));
    auto* res2Grid = new QGridLayout(frameResults2);
    res2Grid->addWidget(MakeCaption(frameResults2, 7, QString()), 0, 0);
    res2Grid->addWidget(MakeResult(frameResults2, 4), 0, 1);
    res2Grid->addWidget(MakeCaption(frameResults2, 8, QString()), 1, 0);
    res2Grid->addWidget(MakeResult(frameResults2, 5), 1, 1);
    OptUnits = new QButtonGroup(frameResults2);
    res2Grid->addWidget(MakeOption(frameResults2, OptUnits, QStringLiteral("OptUnits"), 0, QStringLiteral("Metric")), 2, 0);
    res2Grid->addWidget(MakeOption(frameResults2, OptUnits, QStringLiteral("OptUnits"), 1, QStringLiteral("US units")), 2, 1);
    row->addWidget(frameResults2);
    top->addLayout(row);

    top->addWidget(MakeHelp(
        w, QStringLiteral("lblHelp"),
        QStringLiteral("CAS is IAS corrected for pitot position and measurement errors and compressibility "
                       "(CAS is calibrated to read TAS at sea level in standard conditions).  EAS is not "
                       "defined for supersonic speeds Dynamic pressure is 1/2 * density * (TAS)^2")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Every edit clears the results in this window.
    ValidateOnChange(0, [this] { return SpeedValueInput(InputMode); }, true);
    ValidateOnChange(1, [] { return FlightLevelInput(); }, true);
    OnOption(Optinput, [this](int i) { InputModeClick(i); });
    OnOption(OptUnits, [this](int i) { UnitSystemClick(i); });
}

void SpeedWindow::FormLoad() {
    ResetInputs(2);
    SelectOption(Optinput, InputMode);
    SelectOption(OptUnits, Settings.DefaultUnitSystem == 1 ? 1 : 0);
}

void SpeedWindow::InputModeClick(int index) {
    InputMode = index;
    const InputSpec spec = SpeedValueInput(index);
    QLineEdit* box = InBox[0];
    box->clear();
    lbldata[0]->setText(Q(spec.caption));
    ApplyInputSpec(box, spec);
}

void SpeedWindow::UnitSystemClick(int index) {
    const SpeedUnitTexts t = SpeedUnitCaptions(index);
    lbldata[7]->setText(Q(t.tatCaption));
    lbldata[8]->setText(Q(t.qCaption));
    dataR[4]->setToolTip(Q(t.tatToolTip));
    dataR[5]->setToolTip(Q(t.qToolTip));
    if (ResultsShown) Calculate();
}

void SpeedWindow::Calculate() {
    SpeedInput in;
    in.inputMode = InputMode;
    in.speedText = S(InBox[0]->text());
    in.flightLevelText = S(InBox[1]->text());
    in.deltaIsa = DISAScroll->value();
    in.unitSystem = UnitSystem();
    in.decSep = S(DecSep);
    const SpeedOutput out = CalculateSpeed(in);
    if (!out.calculated) return;
    for (int i = 0; i < 6; ++i) dataR[i]->setText(Q(out.dataR[i]));
    ResultsShown = true;
}

}  // namespace tirvolo
