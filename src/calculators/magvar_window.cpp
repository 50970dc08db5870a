#include "calculators/magvar_window.h"

#include <QGridLayout>
#include <QLabel>
#include <algorithm>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/datepicker.h"
#include "app/globals.h"
#include "app/variation_box.h"
#include "calculators/magvar_calc.h"
#include "core/geomag.h"

namespace tirvolo {

namespace {

QDate ToQDate(const CalendarDate& d) { return QDate(d.year, d.month, d.day); }

CalendarDate Today() { return CalendarDateOf(QDate::currentDate()); }

}  // namespace

MagVarWindow::MagVarWindow()
    : CalcWindow(10, QStringLiteral("frmData10"), QStringLiteral("Magnetic variation")) {}

void MagVarWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);

    CoordinateEntrySpec spec;
    spec.inputs = MagVarPointInputs();
    spec.latCaption = QStringLiteral("Latitude");
    spec.lonCaption = QStringLiteral("Longitude");
    spec.latOptions = QStringLiteral("OptLat");
    spec.lonOptions = QStringLiteral("OptLng");
    spec.importButton = QStringLiteral("cmdImportInitial");
    spec.partLabels = {QStringLiteral("Deg"), QStringLiteral("Min")};
    point_ = MakeCoordinateEntry(w, spec);
    auto* frames = new QHBoxLayout;
    frames->addWidget(point_->LatFrame());
    frames->addWidget(point_->LonFrame());
    top->addLayout(frames);

    auto* row = new QHBoxLayout;
    const InputSpec alt = MagVarAltitudeInput();
    row->addWidget(MakeCaption(w, 1, Q(alt.caption)));
    row->addWidget(MakeInBox(w, alt));
    row->addStretch(1);
    // The range and the date follow the chosen model (FormLoad, OptModel).
    DTPicker = new DatePicker(w, QStringLiteral("DTPicker"), ToQDate(MagVarFirstDate(0)),
                              ToQDate(MagVarLastDate(0)), ToQDate(MagVarFirstDate(0)));
    row->addWidget(DTPicker);
    top->addLayout(row);

    QGroupBox* frameModel = MakeFrame(w, QStringLiteral("FrameModel"), QStringLiteral("Model"));
    auto* modelRow = new QHBoxLayout(frameModel);
    OptModel = new QButtonGroup(frameModel);
    for (int i = 0; i < MagModelCount(); ++i)
        modelRow->addWidget(
            MakeOption(frameModel, OptModel, QStringLiteral("OptModel"), i, Q(MagVarModelName(i))));
    top->addWidget(frameModel);

    FrameResults = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("IGRF-10"));
    auto* results = new QHBoxLayout(FrameResults);
    results->addWidget(MakeCaption(FrameResults, 2, QStringLiteral("Magnetic variation")));
    lblMV = MakeResult(FrameResults, 0);
    lblMV->setObjectName(QStringLiteral("lblMV"));  // cleared with the results by ClearData
    results->addWidget(lblMV);
    top->addWidget(FrameResults);
    // Which model and date the value is for, and a warning when the model no
    // longer holds today.
    lblModel = new QLabel(w);
    lblModel->setObjectName(QStringLiteral("lblModel"));
    lblModel->setAlignment(Qt::AlignCenter);
    top->addWidget(lblModel);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Magnetic variation calculated from IGRF-10 and WMM2005 "
                                           "magnetic models for 2005-2010 and WMM2025 for 2025-2030 "
                                           "(WGS 84 geodetic latitude, longitude and altitude)")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    ValidateOnChange(alt.index, [alt] { return alt; });
    connect(point_, &CoordinateEntry::HemisphereChanged, this, [this] {
        if (ResultsShown) Calculate();
    });
    connect(DTPicker, &DatePicker::DateChanged, this, [this] {
        if (ResultsShown) Calculate();
    });
    OnOption(OptModel, [this](int i) {
        FrameResults->setTitle(Q(MagVarModelName(i)));
        // The picker takes the model's dates; a date outside them is brought
        // to the nearer end (without a result to recompute yet).
        const bool shown = ResultsShown;
        ResultsShown = false;
        DTPicker->SetRange(ToQDate(MagVarFirstDate(i)), ToQDate(MagVarLastDate(i)));
        ResultsShown = shown;
        if (ResultsShown) Calculate();
    });
}

void MagVarWindow::FormLoad() {
    ResetInputs(5);
    for (const InputSpec& s : AllBoxes(MagVarPointInputs())) InputValid[s.index] = s.mayBeEmpty;
    InBox[4]->setText(QStringLiteral("0"));  // validated like a typed value
    ResultsShown = false;
    const int model = std::clamp<int>(Settings.DefMVModel, 0, MagModelCount() - 1);
    SelectOption(OptModel, model);
    DTPicker->SetRange(ToQDate(MagVarFirstDate(model)), ToQDate(MagVarLastDate(model)));
    DTPicker->SetDate(ToQDate(MagVarInitialDate(model, Today())));
    point_->RefreshImport();
}

void MagVarWindow::ClearResetData() {
    lblMV->clear();
    lblModel->clear();
    ResultsShown = false;
}

void MagVarWindow::Calculate() {
    MagVarInput in;
    in.lat = point_->LatTexts();
    in.lon = point_->LonTexts();
    in.altitudeText = S(InBox[4]->text());
    in.date = CalendarDateOf(DTPicker->Date());
    in.model = std::max(0, OptModel->checkedId());
    in.decSep = S(DecSep);
    const MagVarOutput out = CalculateMagVar(in);
    if (!out.calculated) return;
    lblMV->setText(Q(out.variation));
    lblModel->setText(Q(MagVarModelNote(in.model, in.date, Today())));
    ResultsShown = true;
}

}  // namespace tirvolo
