#include "calculators/point_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/globals.h"
#include "app/variation_box.h"
#include "calculators/point_calc.h"

namespace tirvolo {

PointWindow::PointWindow()
    : CalcWindow(8, QStringLiteral("frmData8"), QStringLiteral("Point from track-distance")) {}

void PointWindow::BuildWindow(QWidget* w) {
    // The controls on the left, the map in a panel on the right.
    auto* outer = new QHBoxLayout(w);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    PictRoute = new PictureBox(w, QStringLiteral("PictRoute"), QSize(340, 250),
                              QStringLiteral("Route map: the great circle from the initial point to the point found, on a world map"));
    outer->addWidget(PictRoute, 1);

    CoordinateEntrySpec from;
    from.inputs = PointOriginInputs();
    from.latCaption = QStringLiteral("Start Lat");
    from.lonCaption = QStringLiteral("Start Long");
    from.latOptions = QStringLiteral("OptLato");
    from.lonOptions = QStringLiteral("OptLngo");
    from.importButton = QStringLiteral("cmdImportInitial");
    origin_ = MakeCoordinateEntry(w, from);
    auto* points = new QHBoxLayout;
    points->addWidget(origin_->LatFrame());
    points->addWidget(origin_->LonFrame());
    top->addLayout(points);

    auto* options = new QHBoxLayout;
    QGroupBox* frameTrk = MakeFrame(w, QStringLiteral("FrameTRK"), QStringLiteral("Track"));
    auto* trkRow = new QHBoxLayout(frameTrk);
    OptTRK = new QButtonGroup(frameTrk);
    trkRow->addWidget(MakeOption(frameTrk, OptTRK, QStringLiteral("OptTRK"), 0, QStringLiteral("True")));
    trkRow->addWidget(MakeOption(frameTrk, OptTRK, QStringLiteral("OptTRK"), 1, QStringLiteral("Magnetic")));
    OptTRK->button(0)->setChecked(true);
    options->addWidget(frameTrk);
    QGroupBox* frameModel = MakeFrame(w, QStringLiteral("FrameModel"), QStringLiteral("Model"));
    auto* modelRow = new QHBoxLayout(frameModel);
    Optmodel = new QButtonGroup(frameModel);
    modelRow->addWidget(MakeOption(frameModel, Optmodel, QStringLiteral("Optmodel"), 0, QStringLiteral("GC")));
    modelRow->addWidget(MakeOption(frameModel, Optmodel, QStringLiteral("Optmodel"), 1, QStringLiteral("Spheroid")));
    Optmodel->button(0)->setChecked(true);
    options->addWidget(frameModel);
    top->addLayout(options);

    auto* rows = new QGridLayout;
    const InputSpec track = PointTrackInput();
    rows->addWidget(MakeCaption(w, 0, Q(track.caption)), 0, 0);
    rows->addWidget(MakeInBox(w, track), 0, 1);
    rows->addWidget(MakeCaption(w, 1, QString()), 1, 0);
    rows->addWidget(MakeInBox(w, PointDistanceInput(DistUnit)), 1, 1);
    auto* units = new QHBoxLayout;
    OptDist = new QButtonGroup(w);
    const char* unitNames[4] = {"NM", "km", "m", "Ft"};
    for (int u = 0; u < 4; ++u)
        units->addWidget(MakeOption(w, OptDist, QStringLiteral("OptDist"), u, QString::fromUtf8(unitNames[u])));
    rows->addLayout(units, 2, 0, 1, 2);
    const InputSpec mv = PointVariationInput();
    LblMV = new QLabel(Q(mv.caption), w);
    LblMV->setObjectName(QStringLiteral("LblMV"));
    LblMV->setEnabled(false);
    rows->addWidget(LblMV, 3, 0);
    QLineEdit* mvBox = MakeInBox(w, mv);
    mvBox->setEnabled(false);
    variation_ = new VariationBox(mvBox);
    rows->addWidget(mvBox, 3, 1);
    top->addLayout(rows);

    QGroupBox* results = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Destination coordinates"));
    auto* grid = new QGridLayout(results);
    grid->addWidget(MakeCaption(results, 2, QStringLiteral("Latitude")), 0, 0);
    grid->addWidget(MakeResult(results, 0), 0, 1);
    grid->addWidget(MakeCaption(results, 3, QStringLiteral("Longitude")), 1, 0);
    grid->addWidget(MakeResult(results, 1), 1, 1);
    top->addWidget(results);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Calculation based on classical sphere (GC, 1°= 60 NM) or on "
                                           "spheroidal model (WGS-84). Leave blank magnetic variation "
                                           "field for automatic calculation ")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    ValidateOnChange(6, [] { return PointTrackInput(); });
    ValidateOnChange(7, [] { return PointVariationInput(); });
    ValidateOnChange(8, [this] { return PointDistanceInput(DistUnit); });
    connect(origin_, &CoordinateEntry::HemisphereChanged, this, [this] { ClearResetData(); });
    // A variation the program computed belongs to the origin it was computed for.
    connect(origin_, &CoordinateEntry::PointChanged, variation_, &VariationBox::PointChanged);
    OnOption(OptDist, [this](int k) {
        DistUnit = k;
        SetDistDisplay();
        InBox[8]->clear();
        ValidateBox(InBox[8], PointDistanceInput(DistUnit));  // also when it was empty
        SetCalcButton(cmdCalculate);
    });
    OnOption(Optmodel, [this](int) {
        if (ResultsShown) Calculate();
    });
    OnOption(OptTRK, [this](int i) { TrackOptionClick(i); });
}

void PointWindow::FormLoad() {
    ResetInputs(9);
    for (const InputSpec& s : AllBoxes(PointOriginInputs())) InputValid[s.index] = s.mayBeEmpty;
    InputValid[7] = true;
    ResultsShown = false;
    SelectOption(OptDist, DistUnit);
    origin_->RefreshImport();
}

void PointWindow::ClearResetData() {
    dataR[0]->clear();
    dataR[1]->clear();
    ResultsShown = false;
    if (PictRoute) PictRoute->Clear();
}

void PointWindow::SetDistDisplay() {
    const InputSpec spec = PointDistanceInput(DistUnit);
    lbldata[1]->setText(Q(spec.caption));
    ApplyInputSpec(InBox[8], spec);
}

void PointWindow::TrackOptionClick(int index) {
    if (index == 0) {
        const bool shown = ResultsShown;
        LblMV->setEnabled(false);
        InBox[7]->setEnabled(false);
        variation_->Clear();
        ResultsShown = shown;
        // The emptying cleared the labels; a recalculation below shows them again.
    } else if (Settings.AutoMV == 0) {
        LblMV->setEnabled(true);
        InBox[7]->setEnabled(true);
    }
    if (ResultsShown) Calculate();
}

void PointWindow::Calculate() {
    PointInput in;
    in.lat = origin_->LatTexts();
    in.lon = origin_->LonTexts();
    in.trackText = S(InBox[6]->text());
    in.distanceText = S(InBox[8]->text());
    in.unit = DistUnit;
    in.magnetic = OptTRK->checkedId() == 1;
    in.variationText = S(InBox[7]->text());
    in.spheroid = Optmodel->checkedId() == 1;
    in.mvYear = Settings.DefMVYear;
    in.mvModel = Settings.DefMVModel;
    in.decSep = S(DecSep);
    const PointOutput out = CalculatePoint(in);
    if (!out.calculated) return;
    if (out.variationComputed) variation_->SetAutomatic(out.variation);  // clears old results
    dataR[0]->setText(Q(out.dataR[0]));
    dataR[1]->setText(Q(out.dataR[1]));
    if (out.picture) {
        const pictures::RoutePicture picture = *out.picture;
        PictRoute->SetPicture([picture](pictures::Canvas& c, double width, double height) {
            pictures::PaintRoute(c, picture, width, height);
        });
    }
    ResultsShown = true;
}

}  // namespace tirvolo
