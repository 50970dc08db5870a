// The date picker of the windows that take a calendar date: a date between a
// minimum and a maximum, chosen from a drop-down calendar, with a change
// notification. Windows talk only to this class, so the control behind it can
// be replaced in one place.
#pragma once

#include <QDate>
#include <QWidget>

class QDateEdit;

namespace tirvolo {

class DatePicker : public QWidget {
    Q_OBJECT
public:
    // The picker shows initial, clamped into minimum..maximum.
    DatePicker(QWidget* parent, const QString& objectName, const QDate& minimum,
               const QDate& maximum, const QDate& initial);

    QDate Date() const;
    // A date outside the range is brought to its nearer end.
    void SetDate(const QDate& date);
    // A new range; a date outside it is brought to its nearer end (which
    // notifies DateChanged).
    void SetRange(const QDate& minimum, const QDate& maximum);
    QDate Minimum() const;
    QDate Maximum() const;

signals:
    // The user (or SetDate) chose another date.
    void DateChanged(const QDate& date);

private:
    QDateEdit* edit_;
};

}  // namespace tirvolo
