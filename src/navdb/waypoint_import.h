// Import from the waypoint database into a window's coordinate boxes: the
// handler behind every "I" ("Import from database") button. A coordinate
// entry group hands over its hemisphere options and its degree, minute and
// (where it has them) second boxes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

class QAbstractButton;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tirvolo {

inline const QString kImportCaption = QStringLiteral("I");
inline const QString kImportToolTip = QStringLiteral("Import from database");

// One point's controls. Index 0 of an option pair is N (or E), index 1 S (or
// W); boxes are degrees, minutes, seconds, the seconds box null where the
// window has none.
struct ImportControls {
    std::array<QAbstractButton*, 2> latOptions{};
    std::array<QLineEdit*, 3> latBoxes{};
    std::array<QAbstractButton*, 2> lonOptions{};
    std::array<QLineEdit*, 3> lonBoxes{};
    bool WithSeconds() const { return latBoxes[2] != nullptr && lonBoxes[2] != nullptr; }
};

// Whether Import buttons are enabled: only while a database is loaded.
bool ImportAvailable();
// Enables an Import button as its window loads (DBState 0 only).
void EnableImportButton(QPushButton* button);

// Writes ImportLat and ImportLon into the controls: selects the hemisphere
// options and sets the box texts, which runs the boxes' change handlers as if
// typed. A damaged record (latitude beyond 90° or longitude beyond 180°)
// writes nothing and returns false.
bool WriteImportedPoint(const ImportControls& boxes);

// The search window as a waypoint chooser for a coordinate entry group: beside
// the caller, modal; true with the chosen waypoint's signed latitude and
// longitude in tenths of an arc-second, false when nothing was chosen or the
// chosen record is damaged (latitude beyond 90° or longitude beyond 180°), so
// that nothing is written into the boxes then.
bool ChooseWaypoint(QWidget* caller, std::int32_t& latTenths, std::int32_t& lonTenths);

// The whole Import button handler: the search window beside the caller,
// modal; when a waypoint was chosen its coordinates go into the controls.
// True when the controls were written.
bool ImportFromDatabase(QWidget* caller, const ImportControls& boxes);

}  // namespace tirvolo
