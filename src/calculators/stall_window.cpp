#include "calculators/stall_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/stall_calc.h"

namespace tirvolo {

StallWindow::StallWindow()
    : CalcWindow(13, QStringLiteral("frmData13"), QStringLiteral("Stall speed calculation")) {}

int StallWindow::UnitSystem() const { return unitSystem_; }

void StallWindow::BuildWindow(QWidget* w) {
    // The window has no unit option: it takes the default unit system when it loads.
    unitSystem_ = Settings.DefaultUnitSystem == 1 ? 1 : 0;
    auto* top = new QVBoxLayout(w);

    QGroupBox* frameRef = MakeFrame(w, QStringLiteral("FrameRefData"), QStringLiteral("Reference data (SL, standard)"));
    auto* refGrid = new QGridLayout(frameRef);
    OptRef = new QButtonGroup(frameRef);
    refGrid->addWidget(MakeOption(frameRef, OptRef, QStringLiteral("OptRef"), kStallAerodynamic,
                                  QStringLiteral("Aerodynamical data")), 0, 0);
    refGrid->addWidget(MakeOption(frameRef, OptRef, QStringLiteral("OptRef"), kStallReference,
                                  QStringLiteral("Reference data")), 0, 1);
    for (int i = 0; i < 2; ++i) {
        const InputSpec spec = StallInput(i, RefMode, UnitSystem());
        refGrid->addWidget(MakeCaption(frameRef, i, Q(spec.caption)), i + 1, 0);
        refGrid->addWidget(MakeInBox(frameRef, spec), i + 1, 1);
    }
    top->addWidget(frameRef);

    auto* grid = new QGridLayout;
    for (int i = 2; i < kStallInputs; ++i) {
        const InputSpec spec = StallInput(i, RefMode, UnitSystem());
        grid->addWidget(MakeCaption(w, i, Q(spec.caption)), i - 2, 0);
        grid->addWidget(MakeInBox(w, spec), i - 2, 1);
    }
    const ScrollSpec bank = StallBankScroll();
    grid->addWidget(MakeCaption(w, 4, QStringLiteral("Bank (°)")), 2, 0);
    BAScroll = MakeScroll(w, bank);
    BAScroll->setSingleStep(5);
    BAScroll->setPageStep(5);
    grid->addWidget(BAScroll, 2, 1);
    BAData = MakeReadout(w, QStringLiteral("BAData"), QStringLiteral("0"), Q(bank.toolTip));
    grid->addWidget(BAData, 2, 2);
    top->addLayout(grid);

    QGroupBox* frameResults = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Stall speed (Vs)"));
    auto* resGrid = new QGridLayout(frameResults);
    const auto captions = StallResultCaptions();
    const auto tips = StallResultToolTips();
    for (int i = 0; i < 2; ++i) {
        resGrid->addWidget(MakeCaption(frameResults, i + 5, Q(captions[i])), i, 0);
        resGrid->addWidget(MakeResult(frameResults, i, Q(tips[i])), i, 1);
    }
    top->addWidget(frameResults);

    top->addWidget(MakeHelp(w, QStringLiteral("lblHelp"),
                            QStringLiteral("Stall speed calculated from Vs at sea level, standard, MTOW "
                                           "or  from aerodynamical data (CL max and reference wing area)")));
    top->addWidget(MakeError(w));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Every edit empties both results and the error label; the ranges follow the mode.
    for (int i = 0; i < kStallInputs; ++i) {
        ValidateOnChange(i, [this, i] { return StallInput(i, RefMode, UnitSystem()); }, true);
        // After the box is validated and the button set: a weight above the
        // MTOW cannot be calculated (an edit of either box decides it).
        connect(InBox[i], &QLineEdit::textChanged, this, [this] { CheckWeightAgainstMtow(); });
    }
    OnOption(OptRef, [this](int i) { RefModeClick(i); });
    connect(BAScroll, &QScrollBar::valueChanged, this, [this](int value) {
        BAData->setText(QString::number(value));
        if (ResultsShown) Calculate();
    });
}

void StallWindow::FormLoad() {
    ResetInputs(kStallInputs);
    SelectOption(OptRef, RefMode);
    ResultsShown = false;
}

void StallWindow::RefModeClick(int index) {
    RefMode = index;
    const int units = UnitSystem();
    for (int i = 0; i < kStallInputs; ++i) {
        const InputSpec spec = StallInput(i, RefMode, units);
        lbldata[i]->setText(Q(spec.caption));
        if (i < 2) {
            // Emptied first, so the new maximum length cuts nothing.
            SetBoxText(i, QString());
        }
        ApplyInputSpec(InBox[i], spec);
    }
}

void StallWindow::CheckWeightAgainstMtow() {
    StallInputs in;
    in.refMode = RefMode;
    in.unitSystem = UnitSystem();
    for (int i = 0; i < kStallInputs; ++i) in.texts[i] = S(InBox[i]->text());
    in.decSep = S(DecSep);
    if (!StallWeightAboveMtow(in)) {
        // The weight box takes its own colour again (an edit of another box,
        // e.g. a larger MTOW, may have ended the refusal).
        ValidateBox(InBox[3], StallInput(3, RefMode, UnitSystem()));
        return;
    }
    // The box itself is acceptable (InputValid stays true): the rule between
    // two boxes refuses it, shown in the invalid colour and in words.
    SetTextColor(InBox[3], kColorInvalidText);
    RefuseCalculation();
    ShowError(Q(kStallWeightAboveMtow));
}

void StallWindow::Calculate() {
    StallInputs in;
    in.refMode = RefMode;
    in.unitSystem = UnitSystem();
    for (int i = 0; i < kStallInputs; ++i) in.texts[i] = S(InBox[i]->text());
    in.bank = BAScroll->value();
    in.decSep = S(DecSep);
    const StallOutput out = CalculateStall(in);
    if (!out.calculated) return;
    for (int i = 0; i < 2; ++i) dataR[i]->setText(Q(out.dataR[i]));
    ResultsShown = out.resultsShown;
}

}  // namespace tirvolo
