#include "calculators/intersection_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/globals.h"
#include "app/variation_box.h"
#include "calculators/intersection_calc.h"

namespace tirvolo {

IntersectionWindow::IntersectionWindow()
    : CalcWindow(9, QStringLiteral("frmData9"), QStringLiteral("Radial intersection")) {}

void IntersectionWindow::BuildWindow(QWidget* w) {
    auto* top = new QVBoxLayout(w);
    for (int p = 0; p < 2; ++p) {
        CoordinateEntrySpec spec;
        spec.inputs = IntersectionPointInputs(p);
        spec.latCaption = p == 0 ? QStringLiteral("1st Lat") : QStringLiteral("2nd Lat");
        spec.lonCaption = p == 0 ? QStringLiteral("1st Long") : QStringLiteral("2nd Long");
        spec.latOptions = p == 0 ? QStringLiteral("OptLato") : QStringLiteral("OptLatd");
        spec.lonOptions = p == 0 ? QStringLiteral("OptLngo") : QStringLiteral("OptLngd");
        spec.importButton = p == 0 ? QStringLiteral("cmdImportInitial") : QStringLiteral("cmdImportFinal");
        points_[p] = MakeCoordinateEntry(w, spec);
        auto* frames = new QHBoxLayout;
        frames->addWidget(points_[p]->LatFrame());
        frames->addWidget(points_[p]->LonFrame());
        top->addLayout(frames);

        auto* row = new QHBoxLayout;
        const InputSpec track = IntersectionTrackInput(p);
        row->addWidget(MakeCaption(w, p, Q(track.caption)));
        row->addWidget(MakeInBox(w, track));
        row->addStretch(1);
        const InputSpec mv = IntersectionVariationInput(p);
        lblMV[p] = new QLabel(Q(mv.caption), w);
        lblMV[p]->setObjectName(QStringLiteral("lblMV%1").arg(p));
        lblMV[p]->setEnabled(false);
        row->addWidget(lblMV[p]);
        QLineEdit* mvBox = MakeInBox(w, mv);
        mvBox->setEnabled(false);
        variations_[p] = new VariationBox(mvBox);
        row->addWidget(mvBox);
        top->addLayout(row);

        ValidateOnChange(track.index, [track] { return track; });
        ValidateOnChange(mv.index, [mv] { return mv; });
        connect(points_[p], &CoordinateEntry::HemisphereChanged, this, [this] { ClearResetData(); });
        // A variation the program computed belongs to the point it was computed for.
        connect(points_[p], &CoordinateEntry::PointChanged, variations_[p], &VariationBox::PointChanged);
    }

    QGroupBox* frameTrk = MakeFrame(w, QStringLiteral("FrameTRK"), QStringLiteral("Tracks"));
    auto* trkRow = new QHBoxLayout(frameTrk);
    OptTRK = new QButtonGroup(frameTrk);
    trkRow->addWidget(MakeOption(frameTrk, OptTRK, QStringLiteral("OptTRK"), 0, QStringLiteral("True")));
    trkRow->addWidget(MakeOption(frameTrk, OptTRK, QStringLiteral("OptTRK"), 1, QStringLiteral("Magnetic")));
    OptTRK->button(0)->setChecked(true);
    top->addWidget(frameTrk);

    QGroupBox* results = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Intersection coordinates"));
    auto* grid = new QGridLayout(results);
    grid->addWidget(MakeCaption(results, 2, QStringLiteral("Latitude")), 0, 0);
    grid->addWidget(MakeResult(results, 0), 0, 1);
    grid->addWidget(MakeCaption(results, 3, QStringLiteral("Longitude")), 1, 0);
    grid->addWidget(MakeResult(results, 1), 1, 1);
    top->addWidget(results);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Leave magnetic variation fields blank for automatic calculation")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    OnOption(OptTRK, [this](int i) { TrackOptionClick(i); });
}

void IntersectionWindow::FormLoad() {
    ResetInputs(16);
    for (int p = 0; p < 2; ++p) {
        for (const InputSpec& s : AllBoxes(IntersectionPointInputs(p))) InputValid[s.index] = s.mayBeEmpty;
        InputValid[IntersectionVariationInput(p).index] = true;
        points_[p]->RefreshImport();
    }
    ResultsShown = false;
}

void IntersectionWindow::ClearResetData() {
    dataR[0]->clear();
    dataR[1]->clear();
    ResultsShown = false;
}

void IntersectionWindow::TrackOptionClick(int index) {
    const bool shown = ResultsShown;
    const bool editable = index == 1 && Settings.AutoMV == 0;
    for (int p = 0; p < 2; ++p) {
        lblMV[p]->setEnabled(editable);
        variations_[p]->Box()->setEnabled(editable);
        variations_[p]->Clear();
    }
    if (index == 0) ResultsShown = shown;  // the emptying alone does not end the results
    if (ResultsShown) Calculate();
}

void IntersectionWindow::Calculate() {
    IntersectionInput in;
    for (int p = 0; p < 2; ++p) {
        in.lat[p] = points_[p]->LatTexts();
        in.lon[p] = points_[p]->LonTexts();
        in.trackText[p] = S(InBox[IntersectionTrackInput(p).index]->text());
        in.variationText[p] = S(variations_[p]->Box()->text());
    }
    in.magnetic = OptTRK->checkedId() == 1;
    in.mvYear = Settings.DefMVYear;
    in.mvModel = Settings.DefMVModel;
    in.decSep = S(DecSep);
    const IntersectionOutput out = CalculateIntersection(in);
    if (!out.calculated) return;
    for (int p = 0; p < 2; ++p)
        if (out.variationComputed[p]) variations_[p]->SetAutomatic(out.variation[p]);
    dataR[0]->setText(Q(out.dataR[0]));
    dataR[1]->setText(Q(out.dataR[1]));
    ResultsShown = true;
}

}  // namespace tirvolo
