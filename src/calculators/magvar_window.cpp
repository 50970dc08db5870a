#include "calculators/magvar_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/datepicker.h"
#include "app/globals.h"
#include "app/variation_box.h"
#include "calculators/magvar_calc.h"

namespace tirvolo {

namespace {

QDate ToQDate(const CalendarDate& d) { return QDate(d.year, d.month, d.day); }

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
    DTPicker = new DatePicker(w, QStringLiteral("DTPicker"), ToQDate(kMagVarFirstDate),
                              ToQDate(kMagVarLastDate), ToQDate(kMagVarFirstDate));
    row->addWidget(DTPicker);
    top->addLayout(row);

    QGroupBox* frameModel = MakeFrame(w, QStringLiteral("FrameModel"), QStringLiteral("Model"));
    auto* modelRow = new QHBoxLayout(frameModel);
    OptModel = new QButtonGroup(frameModel);
    modelRow->addWidget(MakeOption(frameModel, OptModel, QStringLiteral("OptModel"), 0, QStringLiteral("IGRF-10")));
    modelRow->addWidget(MakeOption(frameModel, OptModel, QStringLiteral("OptModel"), 1, QStringLiteral("WMM2005")));
    top->addWidget(frameModel);

    FrameResults = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("IGRF-10"));
    auto* results = new QHBoxLayout(FrameResults);
    results->addWidget(MakeCaption(FrameResults, 2, QStringLiteral("Magnetic variation")));
    lblMV = MakeResult(FrameResults, 0);
    lblMV->setObjectName(QStringLiteral("lblMV"));  // cleared with the results by ClearData
    results->addWidget(lblMV);
    top->addWidget(FrameResults);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Magnetic variation calculated from IGRF-10 and WMM2005 "
                                           "magnetic models for 2005-2010 (WGS 84 geodetic latitude, "
                                           "longitude and altitude)")));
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
        if (ResultsShown) Calculate();
    });
}

void MagVarWindow::FormLoad() {
    ResetInputs(5);
    for (const InputSpec& s : AllBoxes(MagVarPointInputs())) InputValid[s.index] = s.mayBeEmpty;
    InBox[4]->setText(QStringLiteral("0"));  // validated like a typed value
    ResultsShown = false;
    SelectOption(OptModel, Settings.DefMVModel == 1 ? 1 : 0);
    point_->RefreshImport();
}

void MagVarWindow::ClearResetData() {
    lblMV->clear();
    ResultsShown = false;
}

void MagVarWindow::Calculate() {
    MagVarInput in;
    in.lat = point_->LatTexts();
    in.lon = point_->LonTexts();
    in.altitudeText = S(InBox[4]->text());
    in.date = CalendarDateOf(DTPicker->Date());
    in.model = OptModel->checkedId() == 1 ? 1 : 0;
    in.decSep = S(DecSep);
    const MagVarOutput out = CalculateMagVar(in);
    if (!out.calculated) return;
    lblMV->setText(Q(out.variation));
    ResultsShown = true;
}

}  // namespace tirvolo
