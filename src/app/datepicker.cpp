#include "app/datepicker.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLocale>

namespace tirvolo {

DatePicker::DatePicker(QWidget* parent, const QString& objectName, const QDate& minimum,
                       const QDate& maximum, const QDate& initial)
    : QWidget(parent), edit_(new QDateEdit(this)) {
    setObjectName(objectName);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);
    edit_->setObjectName(objectName + QStringLiteral("Edit"));
    edit_->setCalendarPopup(true);
    // The locale's short form, always with a four-digit year.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy"))) format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    edit_->setDisplayFormat(format);
    edit_->setDateRange(minimum, maximum);
    edit_->setDate(initial);
    setFocusProxy(edit_);
    edit_->setAccessibleName(QStringLiteral("Date"));
    connect(edit_, &QDateEdit::dateChanged, this, &DatePicker::DateChanged);
}

QDate DatePicker::Date() const { return edit_->date(); }
void DatePicker::SetDate(const QDate& date) { edit_->setDate(date); }
void DatePicker::SetRange(const QDate& minimum, const QDate& maximum) {
    edit_->setDateRange(minimum, maximum);
}
QDate DatePicker::Minimum() const { return edit_->minimumDate(); }
QDate DatePicker::Maximum() const { return edit_->maximumDate(); }

}  // namespace tirvolo
