#include "calculators/changeover_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/changeover_calc.h"

namespace tirvolo {

ChangeoverWindow::ChangeoverWindow()
    : CalcWindow(2, QStringLiteral("frmData2"), QStringLiteral("Changeover level")) {}

void ChangeoverWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    auto* inputs = new QGridLayout;
    const InputSpec specs[2] = {ChangeoverIasInput(), ChangeoverMachInput()};
    for (int i = 0; i < 2; ++i) {
        inputs->addWidget(MakeCaption(w, i, Q(specs[i].caption)), i, 0);
        inputs->addWidget(MakeInBox(w, specs[i]), i, 1);
    }
    inputs->setColumnStretch(2, 1);
    top->addLayout(inputs);

    QGroupBox* frame = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Changeover altitude/level"));
    auto* grid = new QGridLayout(frame);
    const auto captions = ChangeoverResultCaptions();
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(MakeCaption(frame, i + 3, Q(captions[i])), i, 0);
        grid->addWidget(MakeResult(frame, i), i, 1);
    }
    top->addWidget(frame);

    MakeError(w);
    SetTextColor(lblError, 0xC0FFFF);  // light yellow on the dark grey of a message
    lblError->setMinimumHeight(lblError->fontMetrics().height() + 6);
    top->addWidget(lblError);

    top->addWidget(MakeHelp(w, QStringLiteral("lblHelp"),
                            QStringLiteral("Altitude and FL at which IAS and Mach number match (switch "
                                           "from IAS to Mach during climb and Mach to IAS during descent)")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Every edit clears the results and the message.
    ValidateOnChange(0, [] { return ChangeoverIasInput(); }, true);
    ValidateOnChange(1, [] { return ChangeoverMachInput(); }, true);
}

void ChangeoverWindow::FormLoad() { ResetInputs(2); }

void ChangeoverWindow::Calculate() {
    ChangeoverInput in;
    in.iasText = S(InBox[0]->text());
    in.machText = S(InBox[1]->text());
    in.decSep = S(DecSep);
    const ChangeoverOutput out = CalculateChangeover(in);
    if (!out.calculated) return;
    ClearData();
    for (int i = 0; i < 2; ++i) dataR[i]->setText(Q(out.dataR[i]));
    if (!out.error.empty()) ShowError(Q(out.error));
    ResultsShown = true;
}

}  // namespace tirvolo
