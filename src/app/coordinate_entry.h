// The coordinate entry group of the navigation, magnetic-variation and sunrise
// windows: a latitude frame and a longitude frame, each with a degree, a minute
// and (where the window has them) a second box, a hemisphere option pair
// (index 0 N or E, index 1 S or W), and the latitude frame's Import button
// "I" ("Import from database"), enabled only while a waypoint database is
// loaded. The boxes are ordinary input boxes of the window (InBox<index>,
// validated on every change); the group reads them as signed degrees and can
// be filled from a waypoint.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "core/coordinate_inputs.h"

namespace tirvolo {

// What a window says about one of its coordinate groups.
struct CoordinateEntrySpec {
    PointInputs inputs;            // boxes, indexes, tool tips, ranges
    QString latCaption;            // frame captions, e.g. "Initial Lat"
    QString lonCaption;            //                 and "Initial Long"
    QString latOptions;            // option groups, e.g. "OptLato"
    QString lonOptions;            //            and "OptLngo"
    QString importButton;          // e.g. "cmdImportInitial"; empty: no button
    QStringList partLabels = {QStringLiteral("D"), QStringLiteral("M"), QStringLiteral("S")};
    bool alwaysClear = false;      // every edit runs ClearData, results shown or not
};

// Chooses a waypoint for an Import button: shows the search window beside the
// calling window and returns true with the chosen waypoint's latitude and
// longitude in tenths of an arc-second, false when nothing was chosen.
using WaypointChooser =
    std::function<bool(QWidget* caller, std::int32_t& latTenths, std::int32_t& lonTenths)>;
// The program's chooser (none until the waypoint search is installed: the
// buttons then do nothing). Tests install their own; an empty function removes it.
void SetWaypointChooser(WaypointChooser chooser);
const WaypointChooser& CurrentWaypointChooser();

class CoordinateEntry : public QObject {
    Q_OBJECT
public:
    // Built by CalcWindow::MakeCoordinateEntry, which makes the boxes the
    // window's input boxes and places them with PlaceBox, then adds the
    // hemisphere options and the Import button. The frames are children of
    // parent; the window lays them out.
    CoordinateEntry(const CoordinateEntrySpec& spec, QWidget* parent, QObject* owner);
    // Puts an input box into its frame: slot 0..2 latitude D, M, S, 3..5
    // longitude D, M, S.
    void PlaceBox(int slot, QLineEdit* box);

    const CoordinateEntrySpec& Spec() const { return spec_; }
    QGroupBox* LatFrame() const { return latFrame_; }
    QGroupBox* LonFrame() const { return lonFrame_; }
    QPushButton* ImportButton() const { return import_; }
    QButtonGroup* LatOptions() const { return latGroup_; }
    QButtonGroup* LonOptions() const { return lonGroup_; }

    // Box texts and hemisphere as entered.
    CoordinateTexts LatTexts() const;
    CoordinateTexts LonTexts() const;
    // Signed degrees (north and east positive) of the entered values, with the
    // program's decimal separator; 0 for a box that holds no number (the
    // Calculate button is disabled then).
    double Latitude() const;
    double Longitude() const;

    // Fills the boxes and options, as the Import button does: the options
    // first, then the boxes, whose change handlers validate them and clear
    // the window's results.
    void SetTexts(const CoordinateTexts& lat, const CoordinateTexts& lon);
    void SetFromTenths(std::int32_t latTenths, std::int32_t lonTenths);
    void SetFromDegrees(double lat, double lon);

    // Enables the Import button when a waypoint database is loaded (DBState 0).
    void RefreshImport();

signals:
    // A hemisphere option was chosen by the user or by SetTexts.
    void HemisphereChanged();
    // Any box edited or hemisphere changed: the point is another one now.
    void PointChanged();

private:
    friend class CalcWindow;  // MakeCoordinateEntry adds the options after the boxes
    void AddOptions();
    void Import();

    CoordinateEntrySpec spec_;
    std::array<QLineEdit*, 6> boxes_{};  // lat D, M, S, lon D, M, S (S may be null)
    QGroupBox* latFrame_ = nullptr;
    QGroupBox* lonFrame_ = nullptr;
    QPushButton* import_ = nullptr;
    QButtonGroup* latGroup_ = nullptr;
    QButtonGroup* lonGroup_ = nullptr;
};

}  // namespace tirvolo
