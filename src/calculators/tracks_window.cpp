#include "calculators/tracks_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/conventions.h"
#include "app/coordinate_entry.h"
#include "app/globals.h"

namespace tirvolo {

TracksWindow::TracksWindow()
    : CalcWindow(7, QStringLiteral("frmData7"), QStringLiteral("Tracks and distance")) {}

int TracksWindow::DistUnit() const {
    const int id = OptDist ? OptDist->checkedId() : 0;
    return id < 0 ? 0 : id;
}

void TracksWindow::BuildWindow(QWidget* w) {
    // The controls on the left, the map in a panel on the right.
    auto* outer = new QHBoxLayout(w);
    auto* top = new QVBoxLayout;
    outer->addLayout(top);
    PictRoute = new PictureBox(w, QStringLiteral("PictRoute"), QSize(340, 250),
                              QStringLiteral("Route map: the great circle and the rhumb line between the two points on a world map"));
    outer->addWidget(PictRoute, 1);

    CoordinateEntrySpec from;
    from.inputs = TracksOriginInputs();
    from.latCaption = QStringLiteral("Initial Lat");
    from.lonCaption = QStringLiteral("Initial Long");
    from.latOptions = QStringLiteral("OptLato");
    from.lonOptions = QStringLiteral("OptLngo");
    from.importButton = QStringLiteral("cmdImportInitial");
    from.alwaysClear = true;
    origin_ = MakeCoordinateEntry(w, from);
    CoordinateEntrySpec to = from;
    to.inputs = TracksDestinationInputs();
    to.latCaption = QStringLiteral("Final Lat");
    to.lonCaption = QStringLiteral("Final Long");
    to.latOptions = QStringLiteral("OptLatd");
    to.lonOptions = QStringLiteral("OptLngd");
    to.importButton = QStringLiteral("cmdImportFinal");
    destination_ = MakeCoordinateEntry(w, to);
    auto* points = new QGridLayout;
    points->addWidget(origin_->LatFrame(), 0, 0);
    points->addWidget(origin_->LonFrame(), 0, 1);
    points->addWidget(destination_->LatFrame(), 1, 0);
    points->addWidget(destination_->LonFrame(), 1, 1);
    top->addLayout(points);

    FrameTRK = MakeFrame(w, QStringLiteral("FrameTRK"), QString());
    auto* trkRow = new QHBoxLayout(FrameTRK);
    OptTRK = new QButtonGroup(FrameTRK);
    trkRow->addWidget(MakeOption(FrameTRK, OptTRK, QStringLiteral("OptTRK"), 0, QStringLiteral("True")));
    trkRow->addWidget(MakeOption(FrameTRK, OptTRK, QStringLiteral("OptTRK"), 1, QStringLiteral("Magnetic")));
    OptTRK->button(0)->setChecked(true);
    top->addWidget(FrameTRK);

    QGroupBox* results = MakeFrame(w, QStringLiteral("FrameResults"), QStringLiteral("Tracks and distance"));
    auto* grid = new QGridLayout(results);
    const char* titles[3] = {"TRK ini", "TRK fin", "Dist"};
    for (int c = 0; c < 3; ++c) {
        auto* title = new QLabel(QString::fromUtf8(titles[c]), results);
        title->setObjectName(QStringLiteral("lblTitle%1").arg(c));
        title->setAlignment(Qt::AlignCenter);
        grid->addWidget(title, 0, c + 1);
    }
    const char* rows[3] = {"GC", "RL", "SPH"};
    for (int r = 0; r < 3; ++r) {
        grid->addWidget(MakeCaption(results, r, QString::fromUtf8(rows[r])), r + 1, 0);
        for (int c = 0; c < 3; ++c) grid->addWidget(MakeResult(results, 3 * r + c), r + 1, c + 1);
    }
    auto* units = new QHBoxLayout;
    OptDist = new QButtonGroup(results);
    const char* unitNames[4] = {"NM", "km", "m", "Ft"};
    for (int u = 0; u < 4; ++u)
        units->addWidget(MakeOption(results, OptDist, QStringLiteral("OptDist"), u, QString::fromUtf8(unitNames[u])));
    OptDist->button(0)->setChecked(true);
    OptDist->button(2)->setEnabled(false);
    OptDist->button(3)->setEnabled(false);
    grid->addLayout(units, 4, 0, 1, 4);
    top->addWidget(results);

    top->addWidget(MakeHelp(w, QStringLiteral("lblhelp"),
                            QStringLiteral("Initial and final true or magnetic tracks and distance for "
                                           "spherical great circle (GC) , rhumb line (RL) and "
                                           "spheroidal navigation models")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(MakeCalculate(w));
    buttons->addWidget(MakeClose(w));
    top->addLayout(buttons);

    for (CoordinateEntry* entry : {origin_, destination_})
        connect(entry, &CoordinateEntry::HemisphereChanged, this, [this] { ClearResetData(); });
    OnOption(OptDist, [this](int) {
        if (!clearing_ && ResultsShown) ShowDistances();
    });
    OnOption(OptTRK, [this](int) {
        if (ResultsShown) Calculate();
    });
}

void TracksWindow::FormLoad() {
    ResetInputs(12);
    for (const PointInputs& p : {TracksOriginInputs(), TracksDestinationInputs()})
        for (const InputSpec& s : AllBoxes(p)) InputValid[s.index] = s.mayBeEmpty;
    FrameTRK->setTitle(Q(TracksTrackFrameCaption(Settings.DefMVYear)));
    ResultsShown = false;
    origin_->RefreshImport();
    destination_->RefreshImport();
}

void TracksWindow::ClearResetData() {
    if (OptDist) {
        clearing_ = true;
        OptDist->button(0)->setChecked(true);
        OptDist->button(2)->setEnabled(false);
        OptDist->button(3)->setEnabled(false);
        clearing_ = false;
    }
    for (auto& [index, label] : dataR) label->clear();
    ResultsShown = false;
    if (PictRoute) PictRoute->Clear();
}

void TracksWindow::ShowDistances() {
    const std::array<std::string, 3> texts = TracksDistanceTexts(Distances, DistUnit(), S(DecSep));
    for (int r = 0; r < 3; ++r) dataR[3 * r + 2]->setText(Q(texts[r]));
}

void TracksWindow::Calculate() {
    TracksInput in;
    in.lat1 = origin_->LatTexts();
    in.lon1 = origin_->LonTexts();
    in.lat2 = destination_->LatTexts();
    in.lon2 = destination_->LonTexts();
    in.magnetic = OptTRK->checkedId() == 1;
    in.unit = DistUnit();
    in.mvYear = Settings.DefMVYear;
    in.mvModel = Settings.DefMVModel;
    in.decSep = S(DecSep);
    const TracksOutput out = CalculateTracks(in);
    if (!out.calculated) return;
    Distances = out.distances;
    for (int i = 0; i < 9; ++i) dataR[i]->setText(Q(out.dataR[i]));
    OptDist->button(2)->setEnabled(out.unitAvailable[2]);
    OptDist->button(3)->setEnabled(out.unitAvailable[3]);
    if (out.picture) {
        const pictures::RoutePicture picture = *out.picture;
        PictRoute->SetPicture([picture](pictures::Canvas& c, double width, double height) {
            pictures::PaintRoute(c, picture, width, height);
        });
    }
    ResultsShown = true;
}

}  // namespace tirvolo
