#include "navdb/waypoint_import.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "app/globals.h"
#include "navdb/frmimport.h"
#include "navdb/navdb.h"

namespace tirvolo {

namespace {

// Selects an option as a click would, so that the window's option handler runs.
void SelectOption(QAbstractButton* option) {
    if (!option || option->isChecked()) return;
    option->click();
    if (!option->isChecked()) option->setChecked(true);  // a disabled option
}

void SetBox(QLineEdit* box, const std::string& text) {
    if (box) box->setText(QString::fromStdString(text));
}

}  // namespace

bool ImportAvailable() { return DBState == 0; }

void EnableImportButton(QPushButton* button) {
    if (button) button->setEnabled(ImportAvailable());
}

bool WriteImportedPoint(const ImportControls& boxes) {
    const WaypointFields f = SetWaypointFields(boxes.WithSeconds(), DecSep.toStdString());
    // A box's maximum length would silently cut 233 to 23: nothing from a
    // damaged record goes into the boxes.
    if (!f.valid) return false;
    SelectOption(boxes.latOptions[f.north ? 0 : 1]);
    SetBox(boxes.latBoxes[0], f.latDeg);
    SetBox(boxes.latBoxes[1], f.latMin);
    if (boxes.WithSeconds()) SetBox(boxes.latBoxes[2], f.latSec);
    SelectOption(boxes.lonOptions[f.east ? 0 : 1]);
    SetBox(boxes.lonBoxes[0], f.lonDeg);
    SetBox(boxes.lonBoxes[1], f.lonMin);
    if (boxes.WithSeconds()) SetBox(boxes.lonBoxes[2], f.lonSec);
    return true;
}

bool ChooseWaypoint(QWidget* caller, std::int32_t& latTenths, std::int32_t& lonTenths) {
    if (!ImportAvailable()) return false;
    FrmImport search(caller ? caller->window() : nullptr);
    if (search.ShowBeside(caller) == 0) return false;
    if (!SetWaypointFields(false, ".").valid) return false;
    latTenths = ImportLat;
    lonTenths = ImportLon;
    return true;
}

bool ImportFromDatabase(QWidget* caller, const ImportControls& boxes) {
    if (!ImportAvailable()) return false;
    FrmImport search(caller ? caller->window() : nullptr);
    if (search.ShowBeside(caller) == 0) return false;
    return WriteImportedPoint(boxes);
}

}  // namespace tirvolo
