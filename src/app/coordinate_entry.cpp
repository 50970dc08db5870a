#include "app/coordinate_entry.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

#include "app/calcwindow.h"
#include "app/conventions.h"
#include "app/globals.h"

namespace tirvolo {

namespace {

WaypointChooser& Chooser() {
    static WaypointChooser chooser;
    return chooser;
}

// Layout of a frame: part labels in row 0, boxes in row 1 (columns 0..2), the
// two hemisphere options in column 3, the Import button in column 4.
QGroupBox* MakeCoordinateFrame(QWidget* parent, const QString& name, const QString& caption,
                               const QStringList& labels, int parts) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(1);
    for (int i = 0; i < parts && i < labels.size(); ++i) {
        auto* label = new QLabel(labels.at(i), frame);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, i);
    }
    return frame;
}

QButtonGroup* MakeHemisphere(QGroupBox* frame, const QString& name, const QString& positive,
                             const QString& negative) {
    auto* group = new QButtonGroup(frame);
    auto* grid = static_cast<QGridLayout*>(frame->layout());
    const QString texts[2] = {positive, negative};
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(texts[i], frame);
        option->setObjectName(name + QString::number(i));
        group->addButton(option, i);
        grid->addWidget(option, i, 3);
    }
    group->button(0)->setChecked(true);
    return group;
}

}  // namespace

void SetWaypointChooser(WaypointChooser chooser) { Chooser() = std::move(chooser); }
const WaypointChooser& CurrentWaypointChooser() { return Chooser(); }

CoordinateEntry::CoordinateEntry(const CoordinateEntrySpec& spec, QWidget* parent, QObject* owner)
    : QObject(owner), spec_(spec) {
    const int parts = spec.inputs.lat.withSeconds ? 3 : 2;
    latFrame_ = MakeCoordinateFrame(parent, QStringLiteral("Frame") + spec.latOptions,
                                    spec.latCaption, spec.partLabels, parts);
    lonFrame_ = MakeCoordinateFrame(parent, QStringLiteral("Frame") + spec.lonOptions,
                                    spec.lonCaption, spec.partLabels, parts);
}

void CoordinateEntry::AddOptions() {
    // Made after the boxes, so that Tab and Enter go through the boxes first.
    latGroup_ = MakeHemisphere(latFrame_, spec_.latOptions, QStringLiteral("N"), QStringLiteral("S"));
    lonGroup_ = MakeHemisphere(lonFrame_, spec_.lonOptions, QStringLiteral("E"), QStringLiteral("W"));
    for (QButtonGroup* group : {latGroup_, lonGroup_}) {
        connect(group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
            if (!checked) return;
            emit HemisphereChanged();
            emit PointChanged();
        });
    }
    if (!spec_.importButton.isEmpty()) {
        import_ = new QPushButton(QStringLiteral("I"), latFrame_);
        import_->setObjectName(spec_.importButton);
        import_->setToolTip(QStringLiteral("Import from database"));
        import_->setAutoDefault(false);
        import_->setFixedWidth(24);
        import_->setEnabled(false);
        static_cast<QGridLayout*>(latFrame_->layout())->addWidget(import_, 0, 4, 2, 1);
        connect(import_, &QPushButton::clicked, this, [this] { Import(); });
    }
    RefreshImport();
}

void CoordinateEntry::PlaceBox(int slot, QLineEdit* box) {
    boxes_.at(static_cast<size_t>(slot)) = box;
    box->setMaximumWidth(box->maxLength() > 3 ? 52 : 34);
    QGroupBox* frame = slot < 3 ? latFrame_ : lonFrame_;
    static_cast<QGridLayout*>(frame->layout())->addWidget(box, 1, slot % 3);
    connect(box, &QLineEdit::textChanged, this, [this] { emit PointChanged(); });
}

CoordinateTexts CoordinateEntry::LatTexts() const {
    CoordinateTexts t;
    t.negative = latGroup_->checkedId() == 1;
    t.degrees = boxes_[0] ? S(boxes_[0]->text()) : std::string();
    t.minutes = boxes_[1] ? S(boxes_[1]->text()) : std::string();
    t.seconds = boxes_[2] ? S(boxes_[2]->text()) : std::string();
    return t;
}

CoordinateTexts CoordinateEntry::LonTexts() const {
    CoordinateTexts t;
    t.negative = lonGroup_->checkedId() == 1;
    t.degrees = boxes_[3] ? S(boxes_[3]->text()) : std::string();
    t.minutes = boxes_[4] ? S(boxes_[4]->text()) : std::string();
    t.seconds = boxes_[5] ? S(boxes_[5]->text()) : std::string();
    return t;
}

double CoordinateEntry::Latitude() const {
    double v = 0;
    return DegreesFromTexts(LatTexts(), S(DecSep), v) ? v : 0.0;
}

double CoordinateEntry::Longitude() const {
    double v = 0;
    return DegreesFromTexts(LonTexts(), S(DecSep), v) ? v : 0.0;
}

void CoordinateEntry::SetTexts(const CoordinateTexts& lat, const CoordinateTexts& lon) {
    latGroup_->button(lat.negative ? 1 : 0)->setChecked(true);
    const std::string latTexts[3] = {lat.degrees, lat.minutes, lat.seconds};
    for (int i = 0; i < 3; ++i)
        if (boxes_[i]) boxes_[i]->setText(Q(latTexts[i]));
    lonGroup_->button(lon.negative ? 1 : 0)->setChecked(true);
    const std::string lonTexts[3] = {lon.degrees, lon.minutes, lon.seconds};
    for (int i = 0; i < 3; ++i)
        if (boxes_[i + 3]) boxes_[i + 3]->setText(Q(lonTexts[i]));
}

void CoordinateEntry::SetFromTenths(std::int32_t latTenths, std::int32_t lonTenths) {
    const bool seconds = spec_.inputs.lat.withSeconds;
    SetTexts(TextsFromTenths(latTenths, seconds, S(DecSep)),
             TextsFromTenths(lonTenths, seconds, S(DecSep)));
}

void CoordinateEntry::SetFromDegrees(double lat, double lon) {
    const bool seconds = spec_.inputs.lat.withSeconds;
    SetTexts(TextsFromDegrees(lat, seconds, S(DecSep)), TextsFromDegrees(lon, seconds, S(DecSep)));
}

void CoordinateEntry::RefreshImport() {
    if (import_) import_->setEnabled(DBState == 0);
}

void CoordinateEntry::Import() {
    const WaypointChooser& choose = Chooser();
    if (!choose || DBState != 0) return;
    std::int32_t lat = 0, lon = 0;
    if (choose(latFrame_->window(), lat, lon)) SetFromTenths(lat, lon);
}

CoordinateEntry* CalcWindow::MakeCoordinateEntry(QWidget* parent, const CoordinateEntrySpec& spec) {
    auto* entry = new CoordinateEntry(spec, parent, parent);
    const CoordinateBoxes* coords[2] = {&spec.inputs.lat, &spec.inputs.lon};
    for (int c = 0; c < 2; ++c) {
        const int parts = coords[c]->withSeconds ? 3 : 2;
        for (int i = 0; i < parts; ++i) {
            const InputSpec part = coords[c]->parts[static_cast<size_t>(i)];
            QWidget* frame = c == 0 ? entry->LatFrame() : entry->LonFrame();
            QLineEdit* box = MakeInBox(frame, part);
            ValidateOnChange(part.index, [part] { return part; }, spec.alwaysClear);
            entry->PlaceBox(3 * c + i, box);  // after validation: PointChanged sees it done
        }
    }
    entry->AddOptions();
    return entry;
}

}  // namespace tirvolo
