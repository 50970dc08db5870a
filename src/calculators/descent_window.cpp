#include "calculators/descent_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/common_inputs.h"
#include "calculators/descent_calc.h"

namespace tirvolo {

DescentWindow::DescentWindow()
    : CalcWindow(3, QStringLiteral("frmData3"), QStringLiteral("Descent calculator")) {}

int DescentWindow::Mode() const {
    return CheckDM && CheckDM->checkedId() == kFixedSlope ? kFixedSlope : kFixedRod;
}

void DescentWindow::BuildWindow(QWidget* w) {
    // The controls on the left, the profile in a panel on the right.
    auto* outer = new QHBoxLayout(w);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    PictDescent = new PictureBox(w, QStringLiteral("PictDescent"), QSize(340, 280),
                                QStringLiteral("Descent profile: altitude against distance from the top of descent, the Mach, IAS and 250 kt segments in their colours, the changeover level and FL100 marked"));
    outer->addWidget(PictDescent, 1);

    // Levels and speeds, two to a row.
    auto* inputs = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const InputSpec spec = DescentInput(i);
        inputs->addWidget(MakeCaption(w, i, Q(spec.caption)), i / 2, (i % 2) * 2);
        inputs->addWidget(MakeInBox(w, spec), i / 2, (i % 2) * 2 + 1);
    }
    top->addLayout(inputs);
    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Optional mach number until changeover level ; leave Mach "
                                           "entry blank for constant IAS descent")));

    // Descent mode and its bar.
    QGroupBox* frameMode = MakeFrame(w, QStringLiteral("FrameDescentMode"), QStringLiteral("Descent mode"));
    auto* modeGrid = new QGridLayout(frameMode);
    CheckDM = new QButtonGroup(frameMode);
    modeGrid->addWidget(MakeOption(frameMode, CheckDM, QStringLiteral("CheckDM"), kFixedRod,
                                   QStringLiteral("Fixed ROD")), 0, 0);
    modeGrid->addWidget(MakeOption(frameMode, CheckDM, QStringLiteral("CheckDM"), kFixedSlope,
                                   QStringLiteral("Fixed slope")), 0, 1);
    CheckDM->button(kFixedRod)->setChecked(true);  // at load, without its click handler
    const DescentBarSetup load = DescentLoadBar();
    modeGrid->addWidget(MakeCaption(frameMode, 4, Q(load.caption)), 1, 0);
    RODScroll = MakeScroll(frameMode, QStringLiteral("RODScroll"), load.min, load.max);
    RODScroll->setPageStep(5);
    modeGrid->addWidget(RODScroll, 1, 1);
    RODData = MakeReadout(frameMode, QStringLiteral("RODData"), QString(), QString());
    RODData->setMinimumWidth(RODData->fontMetrics().horizontalAdvance(QStringLiteral("-5000")) + 8);
    modeGrid->addWidget(RODData, 1, 2);
    top->addWidget(frameMode);

    // Wind, temperature, 250 kt limit.
    QGroupBox* frameCheck = MakeFrame(w, QStringLiteral("FrameCheck"), QStringLiteral("Atmospheric deviations"));
    auto* checkGrid = new QGridLayout(frameCheck);
    const InputSpec wind = DescentInput(4);
    checkGrid->addWidget(MakeCaption(frameCheck, 6, Q(wind.caption)), 0, 0);
    checkGrid->addWidget(MakeInBox(frameCheck, wind), 0, 1);
    checkGrid->addWidget(MakeCaption(frameCheck, 5, QStringLiteral("Delta ISA (°C)")), 1, 0);
    DISAScroll = MakeDeltaIsa(frameCheck, DeltaIsaScroll(), DISAData);
    checkGrid->addWidget(DISAScroll, 1, 1);
    checkGrid->addWidget(DISAData, 1, 2);
    Check250 = new QCheckBox(QStringLiteral("Max 250 KIAS below FL100"), frameCheck);
    Check250->setObjectName(QStringLiteral("Check250"));
    checkGrid->addWidget(Check250, 2, 0, 1, 3);
    top->addWidget(frameCheck);

    // Results.
    QGroupBox* frameResults = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Descent parameters"));
    auto* resGrid = new QGridLayout(frameResults);
    const auto captions = DescentResultCaptions();
    const auto tips = DescentResultToolTips();
    for (int i = 0; i < 4; ++i) {
        resGrid->addWidget(MakeCaption(frameResults, i + 7, Q(captions[i])), i, 0);
        resGrid->addWidget(MakeResult(frameResults, i, Q(tips[i])), i, 1);
    }
    top->addWidget(frameResults);

    top->addWidget(MakeError(w));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // The wind box holds "0" from the start.
    InBox[4]->setText(QStringLiteral("0"));
    ApplyBar(load);

    // Handlers: every edit clears the results and stops the recalculation.
    for (int i = 0; i < kDescentInputs; ++i) ValidateOnChange(i, [i] { return DescentInput(i); }, true);
    OnOption(CheckDM, [this](int i) { DescentModeClick(i); });
    connect(RODScroll, &QScrollBar::valueChanged, this, [this] {
        UpdateRodReadout();
        if (ResultsShown && !suppressCalc_) Calculate();
    });
    connect(Check250, &QCheckBox::toggled, this, [this] {
        if (ResultsShown) Calculate();
    });
}

void DescentWindow::ClearData() {
    CalcWindow::ClearData();
    if (PictDescent) PictDescent->Clear();
}

void DescentWindow::FormLoad() {
    ResetInputs(kDescentInputs);
    // The optional Mach box (empty) and the wind box ("0") start acceptable.
    ValidateBox(InBox[3], DescentInput(3));
    ValidateBox(InBox[4], DescentInput(4));
}

void DescentWindow::ApplyBar(const DescentBarSetup& setup) {
    lbldata[4]->setText(Q(setup.caption));
    RODData->setToolTip(Q(setup.toolTip));
    // As the setup says: in both modes the smaller value is at the left, so the
    // right arrow raises the rate of descent (-2000 to -2100) or the slope.
    SetBarReversed(RODScroll, setup.reversed);
    RODScroll->setRange(setup.min, setup.max);
    SetBarValue(RODScroll, setup.value);
    UpdateRodReadout();
}

void DescentWindow::DescentModeClick(int index) {
    suppressCalc_ = true;
    // Fixed ROD again runs and reads as at load: one direction, one tool tip.
    ApplyBar(DescentModeBar(index));
    suppressCalc_ = false;
    if (ResultsShown) Calculate();
}

void DescentWindow::UpdateRodReadout() {
    RODData->setText(Q(DescentBarReadout(Mode(), BarValue(RODScroll), S(DecSep))));
}

void DescentWindow::Calculate() {
    ClearData();
    DescentInputs in;
    in.flInitialText = S(InBox[0]->text());
    in.flFinalText = S(InBox[1]->text());
    in.iasText = S(InBox[2]->text());
    in.machText = S(InBox[3]->text());
    in.windText = S(InBox[4]->text());
    in.mode = Mode();
    in.bar = BarValue(RODScroll);
    in.deltaIsa = DISAScroll->value();
    in.limit250 = Check250->isChecked();
    in.decSep = S(DecSep);
    const DescentOutput out = CalculateDescent(in);
    if (!out.calculated) return;
    if (!out.error.empty()) {
        ShowError(Q(out.error));  // ResultsShown stays as it was
        return;
    }
    for (int i = 0; i < 4; ++i) dataR[i]->setText(Q(out.dataR[i]));
    if (out.picture) {
        const pictures::DescentPicture picture = *out.picture;
        PictDescent->SetPicture([picture](pictures::Canvas& c, double width, double height) {
            pictures::PaintDescent(c, picture, width, height);
        });
    }
    ResultsShown = true;
}

}  // namespace tirvolo
