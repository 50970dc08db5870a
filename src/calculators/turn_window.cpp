#include "calculators/turn_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/common_inputs.h"
#include "calculators/turn_calc.h"

namespace tirvolo {

TurnWindow::TurnWindow()
    : CalcWindow(6, QStringLiteral("frmData6"), QStringLiteral("Turn parameters")) {}

void TurnWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);
    top->addWidget(MakeOptionFrame(w, BankLimitOptions(true), Optbankinput));
    top->addWidget(MakeOptionFrame(w, TurnRateOptions(), OptTRinput));

    auto* tasRow = new QGridLayout;
    const InputSpec tas = TurnTasInput();
    tasRow->addWidget(MakeCaption(w, 0, Q(tas.caption)), 0, 0);
    tasRow->addWidget(MakeInBox(w, tas), 0, 1);
    top->addLayout(tasRow);

    QGroupBox* frameResults =
        MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Effective turn parameters"));
    auto* results = new QGridLayout(frameResults);
    results->addWidget(MakeCaption(frameResults, 3, QStringLiteral("Bank (°)")), 0, 0);
    results->addWidget(MakeResult(frameResults, 0, QStringLiteral("Effective bank angle (°)")), 0,
                       1);
    results->addWidget(MakeCaption(frameResults, 4, QStringLiteral("Rate (°/s)")), 1, 0);
    results->addWidget(MakeResult(frameResults, 1, QStringLiteral("Effective turn rate (°/s)")), 1,
                       1);
    results->addWidget(MakeCaption(frameResults, 5, Q(TurnRadiusCaption(0))), 2, 0);
    results->addWidget(MakeResult(frameResults, 2, QStringLiteral("Turn radius")), 2, 1);
    auto* units = new QHBoxLayout;
    RUnit = MakeOptionGroup(frameResults, units, TurnRadiusUnits());
    results->addLayout(units, 3, 0, 1, 2);
    top->addWidget(frameResults);

    QGroupBox* framegf = MakeFrame(w, QStringLiteral("Framegf"), QString());
    auto* gf = new QGridLayout(framegf);
    gf->addWidget(MakeCaption(framegf, 8, QStringLiteral("g-load")), 0, 0);
    gf->addWidget(MakeResult(framegf, 5, QStringLiteral("Turn g-force")), 0, 1);
    top->addWidget(framegf);

    top->addWidget(
        MakeHelp(w, QStringLiteral("lblhelp"),
                 QStringLiteral("Anticipation angle for intercepting a given radial under known "
                                "angle and distance at a specific turn rate")));

    QGroupBox* frameTAA =
        MakeFrame(w, QStringLiteral("FrameTAA"), QStringLiteral("Turn anticipation angle"));
    auto* taa = new QGridLayout(frameTAA);
    const InputSpec intercept = TurnInterceptInput();
    const InputSpec distance = TurnDistanceInput();
    taa->addWidget(MakeCaption(frameTAA, 1, Q(intercept.caption)), 0, 0);
    taa->addWidget(MakeInBox(frameTAA, intercept), 0, 1);
    taa->addWidget(MakeCaption(frameTAA, 2, Q(distance.caption)), 1, 0);
    taa->addWidget(MakeInBox(frameTAA, distance), 1, 1);
    taa->addWidget(MakeCaption(frameTAA, 6, QStringLiteral("Anticipation (°)")), 2, 0);
    taa->addWidget(MakeResult(frameTAA, 3, QStringLiteral("Turn anticipation angle (°)")), 2, 1);
    taa->addWidget(MakeCaption(frameTAA, 7, QStringLiteral("Final distance (NM)")), 3, 0);
    taa->addWidget(
        MakeResult(frameTAA, 4, QStringLiteral("Distance to station at end of turn (NM)")), 3, 1);
    top->addWidget(frameTAA);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // The airspeed clears every result; the anticipation inputs clear only
    // their own two results and keep the turn results live.
    ValidateOnChange(
        0, [] { return TurnTasInput(); }, true);
    for (int i : {1, 2}) {
        QLineEdit* box = InBox[i];
        connect(box, &QLineEdit::textChanged, this, [this, box, i] {
            dataR[3]->clear();
            dataR[4]->clear();
            ValidateBox(box, i == 1 ? TurnInterceptInput() : TurnDistanceInput());
            SetCalcButton(cmdCalculate, CalcReady());
        });
    }
    OnOption(Optbankinput, [this](int i) {
        BankChoice = i;
        if (ResultsShown) Calculate();
    });
    OnOption(OptTRinput, [this](int i) {
        RateChoice = i;
        if (ResultsShown) Calculate();
    });
    OnOption(RUnit, [this](int i) {
        lbldata[5]->setText(Q(TurnRadiusCaption(i)));
        if (ResultsShown) Calculate();
    });
}

void TurnWindow::FormLoad() {
    ResetInputs(3);
    SelectOption(Optbankinput, BankChoice);
    SelectOption(OptTRinput, RateChoice);
    SelectOption(RUnit, 0);
}

bool TurnWindow::CalcReady() const { return !InputValid.empty() && InputValid[0]; }

void TurnWindow::Calculate() {
    TurnInputs in;
    in.tasText = S(InBox[0]->text());
    in.interceptText = S(InBox[1]->text());
    in.distanceText = S(InBox[2]->text());
    in.bankChoice = BankChoice;
    in.rateChoice = RateChoice;
    in.radiusUnit = RUnit->checkedId() < 0 ? 0 : RUnit->checkedId();
    in.decSep = S(DecSep);
    const TurnOutput out = CalculateTurn(in);
    if (!out.calculated) return;
    for (int i = 0; i < 6; ++i) dataR[i]->setText(Q(out.dataR[static_cast<size_t>(i)]));
    ResultsShown = true;
}

}  // namespace tirvolo
