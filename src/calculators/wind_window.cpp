#include "calculators/wind_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/globals.h"
#include "calculators/wind_calc.h"

namespace tirvolo {

namespace {


}  // namespace

WindWindow::WindWindow()
    : CalcWindow(5, QStringLiteral("frmData5"), QStringLiteral("Wind calculations")) {}

void WindWindow::BuildWindow(QWidget* w) {
    // The controls on the left, the picture in a panel on the right.
    auto* outer = new QHBoxLayout(w);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    PictWind = new PictureBox(w, QStringLiteral("PictWind"), QSize(250, 270),
                             QStringLiteral("Wind picture: the wind triangle to scale, north up (track and ground speed, heading and true airspeed, the wind and the correction angle), or in runway mode the runway with the wind and its head or tail and cross components"));
    outer->addWidget(PictWind, 1);

    QGroupBox* frameOpt =
        MakeFrame(w, QStringLiteral("FrameOpt"), QStringLiteral("Wind calculation"));
    auto* optBox = new QVBoxLayout(frameOpt);
    Optknown = new QButtonGroup(frameOpt);
    const auto modes = WindModeTexts();
    for (int i = 0; i < 3; ++i)
        optBox->addWidget(MakeOption(frameOpt, Optknown, QStringLiteral("Optknown"), i,
                                     Q(modes[static_cast<size_t>(i)])));
    top->addWidget(frameOpt);

    auto* inputs = new QGridLayout;
    for (int i = 0; i < 4; ++i) {
        const InputSpec spec = WindInput(WindMode, i);
        inputs->addWidget(MakeCaption(w, i, Q(spec.caption)), i, 0);
        inputs->addWidget(MakeInBox(w, spec), i, 1);
    }
    top->addLayout(inputs);

    QGroupBox* frameResults = MakeFrame(w, QStringLiteral("FrameResults"), QString());
    auto* results = new QGridLayout(frameResults);
    for (int i = 0; i < 4; ++i) {
        results->addWidget(MakeCaption(frameResults, i + 4, QString()), i, 0);
        results->addWidget(MakeResult(frameResults, i + 1), i, 1);
    }
    lbldata[6]->setText(QStringLiteral("WCA (°)"));
    dataR[3]->setToolTip(QStringLiteral("Wind correction angle (°)"));
    lbldata[7]->setText(QStringLiteral("Head/Tail wind (kts)"));
    dataR[4]->setToolTip(QStringLiteral("Head/Tail wind (kts ; head wind is negative)"));
    top->addWidget(frameResults);

    top->addWidget(MakeError(w));
    top->addWidget(MakeHelp(
        w, QStringLiteral("lblhelp"),
        QStringLiteral(
            "Head wind is negative, tail wind is positive ; WCA is the wind correction angle ; "
            "for WCA and runway crosswind right is positive and left is negative. Track/HDG "
            "and wind direction must be both true or magnetic")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Every edit clears the results and the error text.
    for (int i = 0; i < 4; ++i)
        OnInputChange(
            i, [this, i] { ValidateInput(i); }, true);
    OnOption(Optknown, [this](int i) { OptknownClick(i); });
}

void WindWindow::FormLoad() {
    ResetInputs(4);
    SelectOption(Optknown, WindMode);
}

void WindWindow::ClearData() {
    CalcWindow::ClearData();
    if (PictWind) PictWind->Clear();
}

void WindWindow::ValidateInput(int index) {
    if (!WindInputUsed(WindMode, index)) {
        InputValid[static_cast<size_t>(index)] = true;  // hidden and not read
        return;
    }
    ValidateBox(InBox[index], WindInput(WindMode, index));
}

void WindWindow::SetDisplayOptions() {
    for (int i = 0; i < 4; ++i) {
        const InputSpec spec = WindInput(WindMode, i);
        lbldata[i]->setText(Q(spec.caption));
        ApplyInputSpec(InBox[i], spec);
    }
    const WindResultTexts texts = WindResultCaptions(WindMode);
    lbldata[4]->setText(Q(texts.caption1));
    dataR[1]->setToolTip(Q(texts.toolTip1));
    lbldata[5]->setText(Q(texts.caption2));
    dataR[2]->setToolTip(Q(texts.toolTip2));
    const bool enroute = WindMode != kWindRunway;
    for (QWidget* c : {static_cast<QWidget*>(lbldata[0]), static_cast<QWidget*>(InBox[0]),
                       static_cast<QWidget*>(lbldata[6]), static_cast<QWidget*>(lbldata[7]),
                       static_cast<QWidget*>(dataR[3]), static_cast<QWidget*>(dataR[4])})
        c->setVisible(enroute);
}

void WindWindow::OptknownClick(int index) {
    WindMode = index;
    SetDisplayOptions();
    ClearData();
    for (int i = 0; i < 4; ++i) InBox[i]->clear();
    // A box that was empty already sends no change: every flag follows what
    // its box holds now, in the new mode.
    for (int i = 0; i < 4; ++i) ValidateInput(i);
    SetCalcButton(cmdCalculate, CalcReady());
    ResultsShown = false;
}

void WindWindow::Calculate() {
    WindInputs in;
    in.mode = WindMode;
    for (int i = 0; i < 4; ++i) in.texts[static_cast<size_t>(i)] = S(InBox[i]->text());
    in.decSep = S(DecSep);
    const WindOutput out = CalculateWind(in);
    if (!out.calculated) return;
    ClearData();
    for (int i = 0; i < 4; ++i) dataR[i + 1]->setText(Q(out.dataR[static_cast<size_t>(i)]));
    if (!out.error.empty()) {
        SetBackColor(lblError, kColorErrorBack);
        lblError->setText(Q(out.error));
    }
    if (out.picture) {
        const pictures::WindPicture picture = *out.picture;
        PictWind->SetPicture([picture](pictures::Canvas& c, double width, double height) {
            pictures::PaintWind(c, picture, width, height);
        });
    }
    ResultsShown = true;
}

}  // namespace tirvolo
