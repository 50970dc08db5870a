#include "calculators/racetrack_window.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/common_inputs.h"
#include "calculators/racetrack_calc.h"

namespace tirvolo {

namespace {

constexpr unsigned kMessageText = 0x000040;  // dark red (red 64)
constexpr unsigned kFailureText = 0x80FFFF;  // light yellow

QLabel* SmallTitle(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Small Fonts"));
    font.setPointSize(7);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

RacetrackWindow::RacetrackWindow()
    : CalcWindow(14, QStringLiteral("frmData14"), QStringLiteral("Racetrack calculator")) {}

void RacetrackWindow::BuildWindow(QWidget* w) {
    // The controls on the left, the picture in a panel on the right.
    auto* outer = new QHBoxLayout(w);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    PictRacetrack = new PictureBox(w, QStringLiteral("PictRacetrack"), QSize(260, 300),
                                  QStringLiteral("Racetrack picture: the pattern as flown in the wind, to scale, with the fix, both turns, the legs and the wind arrow"));
    outer->addWidget(PictRacetrack, 1);
    top->addWidget(MakeOptionFrame(w, BankLimitOptions(false), Optbankinput));
    top->addWidget(MakeOptionFrame(w, TurnRateOptions(), OptTRinput));

    auto* inputs = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const InputSpec spec = RacetrackInput(i);
        inputs->addWidget(MakeCaption(w, i, Q(spec.caption)), i, 0);
        inputs->addWidget(MakeInBox(w, spec), i, 1);
    }
    top->addLayout(inputs);

    top->addWidget(MakeOptionFrame(w, TurnHandOptions(), HDTurn));

    const OptionGroupSpec timing = RacetrackTimingOptions();
    QGroupBox* frameTR = MakeFrame(w, Q(timing.frame), Q(timing.caption));
    auto* tr = new QGridLayout(frameTR);
    OptTR = new QButtonGroup(frameTR);
    tr->addWidget(SmallTitle(frameTR, QStringLiteral("lblTitle0"), QStringLiteral("min")), 0, 2);
    for (int i = 0; i < 2; ++i) {
        tr->addWidget(
            MakeOption(frameTR, OptTR, Q(timing.name), i, Q(timing.texts[static_cast<size_t>(i)])),
            i + 1, 0);
        HScrollTP[i] =
            MakeScroll(frameTR, QStringLiteral("HScrollTP%1").arg(i), kLegScrollMin, kLegScrollMax);
        HScrollTP[i]->setPageStep(1);
        HScrollTP[i]->setValue(kLegScrollMin);
        tr->addWidget(HScrollTP[i], i + 1, 1);
        lblmin[i] = MakeReadout(frameTR, QStringLiteral("lblmin%1").arg(i),
                                Q(RacetrackLegText(kLegScrollMin)), QString());
        // No caption stands beside the readout: its option's text names it.
        lblmin[i]->setAccessibleName(Q(timing.texts[static_cast<size_t>(i)]) + QStringLiteral(" leg time (min)"));
        lblmin[i]->setAccessibleDescription(QStringLiteral("The leg time set with the scroll bar beside it"));
        tr->addWidget(lblmin[i], i + 1, 2);
    }
    top->addWidget(frameTR);

    QGroupBox* frameResults =
        MakeFrame(w, QStringLiteral("frameResults"), QStringLiteral("Pattern times and headings"));
    auto* res = new QGridLayout(frameResults);
    res->addWidget(SmallTitle(frameResults, QStringLiteral("lblTitle1"), QStringLiteral("HDG")), 0,
                   1);
    res->addWidget(SmallTitle(frameResults, QStringLiteral("lblTitle2"), QStringLiteral("T (sec)")),
                   0, 2);
    const char* const rows[4] = {"Outbound turn", "Outbound leg", "Inbound turn", "Inbound leg"};
    for (int i = 0; i < 4; ++i) {
        res->addWidget(MakeCaption(frameResults, i + 4, QString::fromUtf8(rows[i])), i + 1, 0);
        DataT[i] = MakeResultLabel(frameResults, QStringLiteral("DataT%1").arg(i));
        res->addWidget(DataT[i], i + 1, 2);
    }
    DataH[0] = MakeResultLabel(frameResults, QStringLiteral("DataH0"));
    DataH[1] = MakeResultLabel(frameResults, QStringLiteral("DataH1"));
    res->addWidget(DataH[0], 2, 1);
    res->addWidget(DataH[1], 4, 1);
    res->addWidget(MakeCaption(frameResults, 8, QStringLiteral("Total Time (mm:ss)")), 5, 0);
    LblTT = MakeResultLabel(frameResults, QStringLiteral("LblTT"));
    res->addWidget(LblTT, 5, 2);
    top->addWidget(frameResults);

    top->addWidget(MakeError(w));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    for (int i = 0; i < 4; ++i)
        ValidateOnChange(
            i, [i] { return RacetrackInput(i); }, true);
    const auto recalc = [this] {
        if (ResultsShown) Calculate();
    };
    OnOption(Optbankinput, [this, recalc](int i) {
        BankChoice = i;
        recalc();
    });
    OnOption(OptTRinput, [this, recalc](int i) {
        RateChoice = i;
        recalc();
    });
    OnOption(HDTurn, [recalc](int) { recalc(); });
    OnOption(OptTR, [this](int i) { TimingClick(i); });
    for (int i = 0; i < 2; ++i)
        connect(HScrollTP[i], &QScrollBar::valueChanged, this, [this, i, recalc](int v) {
            lblmin[i]->setText(Q(RacetrackLegText(v)));
            recalc();
        });
}

void RacetrackWindow::FormLoad() {
    ResetInputs(4);
    BankChoice = 1;
    RateChoice = 1;
    SelectOption(Optbankinput, 1);
    SelectOption(OptTRinput, 1);
    SelectOption(HDTurn, 0);
    SelectOption(OptTR, 0);
    ClearData();
}

void RacetrackWindow::TimingClick(int index) {
    for (int i = 0; i < 2; ++i) {
        HScrollTP[i]->setEnabled(i == index);
        lblmin[i]->setEnabled(i == index);
    }
    if (ResultsShown) Calculate();
}

void RacetrackWindow::ClearResults() {
    for (QLabel* l : DataT) l->clear();
    for (QLabel* l : DataH) l->clear();
    LblTT->clear();
    if (PictRacetrack) PictRacetrack->Clear();
}

void RacetrackWindow::ClearData() {
    ClearResults();
    lblError->setAutoFillBackground(false);
    SetTextColor(lblError, kMessageText);
    lblError->clear();
}

void RacetrackWindow::Calculate() {
    RacetrackInputs in;
    for (int i = 0; i < 4; ++i) in.texts[static_cast<size_t>(i)] = S(InBox[i]->text());
    in.bankChoice = BankChoice;
    in.rateChoice = RateChoice;
    in.leftHand = HDTurn->checkedId() == 1;
    in.outboundTiming = OptTR->checkedId() == 1;
    in.legScroll = HScrollTP[in.outboundTiming ? 1 : 0]->value();
    in.decSep = S(DecSep);
    const RacetrackOutput out = CalculateRacetrack(in);
    if (!out.calculated) return;
    ResultsShown = true;
    ClearResults();
    if (out.failed) {
        SetBackColor(lblError, kColorErrorBack);
        SetTextColor(lblError, kFailureText);
        lblError->setText(Q(out.message));
        return;
    }
    for (int i = 0; i < 4; ++i) DataT[i]->setText(Q(out.times[static_cast<size_t>(i)]));
    for (int i = 0; i < 2; ++i) DataH[i]->setText(Q(out.headings[static_cast<size_t>(i)]));
    LblTT->setText(Q(out.total));
    if (out.picture) {
        const pictures::RacetrackPicture picture = *out.picture;
        PictRacetrack->SetPicture([picture](pictures::Canvas& c, double width, double height) {
            pictures::PaintRacetrack(c, picture, width, height);
        });
    }
    lblError->setAutoFillBackground(false);
    SetTextColor(lblError, kMessageText);
    lblError->setText(Q(out.message));
}

}  // namespace tirvolo
