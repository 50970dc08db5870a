#include "calculators/sunrise_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/datepicker.h"
#include "app/globals.h"
#include "calculators/sunrise_calc.h"
#include "core/numtext.h"

namespace tirvolo {

SunriseWindow::SunriseWindow()
    : CalcWindow(11, QStringLiteral("frmData11"), QStringLiteral("Sunrise and sunset")) {}

bool SunriseWindow::LocalTime() const { return TTOpt && TTOpt->checkedId() == 1; }

void SunriseWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    CoordinateEntrySpec spec;
    spec.inputs = SunriseInputs();
    spec.latCaption = QStringLiteral("Latitude");
    spec.lonCaption = QStringLiteral("Longitude");
    spec.latOptions = QStringLiteral("OptLat");
    spec.lonOptions = QStringLiteral("OptLng");
    spec.importButton = QStringLiteral("cmdImportInitial");
    spec.partLabels = {QStringLiteral("Deg"), QStringLiteral("Min")};
    entry_ = MakeCoordinateEntry(w, spec);
    entry_->LatFrame()->setObjectName(QStringLiteral("FrameLat"));
    entry_->LonFrame()->setObjectName(QStringLiteral("FrameLng"));
    auto* coords = new QHBoxLayout;
    coords->addWidget(entry_->LatFrame());
    coords->addWidget(entry_->LonFrame());
    top->addLayout(coords);

    auto* row2 = new QHBoxLayout;
    QGroupBox* frameDate = MakeFrame(w, QStringLiteral("FrameDate"), QStringLiteral("Date"));
    auto* dateBox = new QVBoxLayout(frameDate);
    DTPicker = new DatePicker(frameDate, QStringLiteral("DTPicker"), QDate(1950, 1, 1), QDate(2050, 12, 31),
                              QDate::currentDate());
    dateBox->addWidget(DTPicker);
    row2->addWidget(frameDate);
    QGroupBox* frameTime = MakeFrame(w, QStringLiteral("FrameUTCLT"), QStringLiteral("Time system"));
    auto* timeGrid = new QGridLayout(frameTime);
    TTOpt = new QButtonGroup(frameTime);
    timeGrid->addWidget(MakeOption(frameTime, TTOpt, QStringLiteral("TTOpt"), 0, QStringLiteral("UTC")), 0, 0);
    timeGrid->addWidget(MakeOption(frameTime, TTOpt, QStringLiteral("TTOpt"), 1, QStringLiteral("LT")), 0, 1);
    const ScrollSpec offset = LocalOffsetScroll();
    LTOff = MakeScroll(frameTime, offset);
    LTOff->setPageStep(1);
    timeGrid->addWidget(LTOff, 1, 0, 1, 2);
    LTOffsetLbl = MakeReadout(frameTime, QStringLiteral("LTOffsetLbl"), QStringLiteral("0"), Q(offset.toolTip));
    timeGrid->addWidget(LTOffsetLbl, 1, 2);
    row2->addWidget(frameTime, 1);
    top->addLayout(row2);

    auto* row3 = new QHBoxLayout;
    FrameResults = MakeFrame(w, QStringLiteral("FrameResults"), Q(SunriseFrameCaption(false)));
    auto* resGrid = new QGridLayout(FrameResults);
    resGrid->addWidget(MakeCaption(FrameResults, 1, QStringLiteral("Sunrise")), 0, 0);
    resGrid->addWidget(MakeResult(FrameResults, 0), 0, 1);
    resGrid->addWidget(MakeCaption(FrameResults, 2, QStringLiteral("Sunset")), 1, 0);
    resGrid->addWidget(MakeResult(FrameResults, 1), 1, 1);
    resGrid->setRowStretch(2, 1);
    row3->addWidget(FrameResults);
    FrameTwilight = MakeFrame(w, QStringLiteral("FrameTwilight"), Q(TwilightFrameCaption(false)));
    auto* twGrid = new QGridLayout(FrameTwilight);
    TWCombo = new QComboBox(FrameTwilight);
    TWCombo->setObjectName(QStringLiteral("TWCombo"));
    for (const std::string& name : TwilightNames()) TWCombo->addItem(Q(name));
    twGrid->addWidget(TWCombo, 0, 0, 1, 2);
    twGrid->addWidget(MakeCaption(FrameTwilight, 3, QStringLiteral("Dawn")), 1, 0);
    twGrid->addWidget(MakeResult(FrameTwilight, 2), 1, 1);
    twGrid->addWidget(MakeCaption(FrameTwilight, 4, QStringLiteral("Dusk")), 2, 0);
    twGrid->addWidget(MakeResult(FrameTwilight, 3), 2, 1);
    row3->addWidget(FrameTwilight);
    top->addLayout(row3);

    top->addWidget(MakeError(w));
    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Based on accurate NOAA routine Calculation limited to 1950-2050. "
                                           "Precision is within 1 minute")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    // Any edit of a box clears the results and the message, shown or not.
    for (int i = 0; i < 4; ++i)
        connect(InBox.at(i), &QLineEdit::textChanged, this, [this] { ClearResetData(); });
    connect(entry_, &CoordinateEntry::HemisphereChanged, this, [this] { RecalculateShown(); });
    connect(DTPicker, &DatePicker::DateChanged, this, [this] { RecalculateShown(); });
    connect(TWCombo, &QComboBox::currentIndexChanged, this, [this] { RecalculateShown(); });
    OnOption(TTOpt, [this](int i) { TimeSystemClick(i); });
    connect(LTOff, &QScrollBar::valueChanged, this, [this](int v) {
        LTOffsetLbl->setText(Q(SignedText(v)));
        if (ResultsShown && LocalTime()) Calculate();
    });
}

void SunriseWindow::FormLoad() {
    ResetInputs(4);
    InputValid[1] = true;  // empty minute boxes count 0
    InputValid[3] = true;
    entry_->RefreshImport();
    DTPicker->SetDate(QDate::currentDate());
    TWCombo->setCurrentIndex(0);
    TTOpt->button(0)->setChecked(true);
    LTOff->setValue(Settings.LTOffset);
    LTOffsetLbl->setText(Q(SignedText(LTOff->value())));
}

void SunriseWindow::ClearResetData() {
    ClearData();
    ResultsShown = false;
}

void SunriseWindow::RecalculateShown() {
    if (ResultsShown && AllInputsValid()) Calculate();
}

void SunriseWindow::TimeSystemClick(int index) {
    FrameResults->setTitle(Q(SunriseFrameCaption(index == 1)));
    FrameTwilight->setTitle(Q(TwilightFrameCaption(index == 1)));
    RecalculateShown();
}

void SunriseWindow::Calculate() {
    SunriseInput in;
    in.lat = entry_->LatTexts();
    in.lon = entry_->LonTexts();
    const QDate date = DTPicker->Date();
    in.day = date.day();
    in.month = date.month();
    in.year = date.year();
    in.twilight = TWCombo->currentIndex();
    in.localTime = LocalTime();
    in.offset = LTOff->value();
    in.decSep = S(DecSep);
    const SunriseOutput out = CalculateSunrise(in);
    if (!out.calculated) return;
    for (int i = 0; i < 4; ++i) dataR[i]->setText(Q(out.dataR[static_cast<size_t>(i)]));
    ShowError(Q(out.message));
    if (out.timesShown) ResultsShown = true;
}

}  // namespace tirvolo
