// Magnetic variation in the navigation windows: the automatic value at a
// point from the settings, and the variation box that remembers whether the
// value it holds was typed by the user or filled in by the program.
#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include "core/geomag.h"

class QLineEdit;

namespace tirvolo {

// The calendar date of a platform date (never through a date text, whose
// reading would depend on the locale).
CalendarDate CalendarDateOf(const QDate& date);

// The variation the navigation windows compute themselves, in degrees east
// positive: at the point (signed degrees), height 0, 1 January of the
// setting DefMVYear, model DefMVModel.
double AutomaticVariation(double latDegrees, double lonDegrees);

// Watches a variation box (an ordinary input box of the window). A value
// written with SetAutomatic is automatic until the box changes in any other
// way; everything else in the box counts as typed.
class VariationBox : public QObject {
    Q_OBJECT
public:
    explicit VariationBox(QLineEdit* box);

    QLineEdit* Box() const { return box_; }
    bool IsEmpty() const;
    bool IsAutomatic() const { return automatic_; }

    // Writes the variation formatted "0.0" with the program's separator
    // ("-1.2"); the box's change handler runs as for any edit.
    void SetAutomatic(double variation);
    // Empties the box (its change handler runs when it held text).
    void Clear();
    // The point the value belongs to is another one now: an automatic value
    // is removed so that the next calculation computes it for the new point;
    // a typed value stays.
    void PointChanged();

private:
    QLineEdit* box_;
    bool automatic_ = false;
    bool writing_ = false;
};

}  // namespace tirvolo
