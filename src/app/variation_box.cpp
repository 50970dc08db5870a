#include "app/variation_box.h"

#include <QLineEdit>

#include "app/conventions.h"
#include "app/globals.h"
#include "core/coordinate_inputs.h"
#include "core/numtext.h"

namespace tirvolo {

CalendarDate CalendarDateOf(const QDate& date) {
    return CalendarDate{date.year(), date.month(), date.day()};
}

double AutomaticVariation(double latDegrees, double lonDegrees) {
    const QDate firstOfYear(Settings.DefMVYear, 1, 1);
    return AutomaticMagVar(latDegrees, lonDegrees, CalendarDateOf(firstOfYear), Settings.DefMVModel);
}

VariationBox::VariationBox(QLineEdit* box) : QObject(box), box_(box) {
    connect(box_, &QLineEdit::textChanged, this, [this] {
        if (!writing_) automatic_ = false;
    });
}

bool VariationBox::IsEmpty() const { return box_->text().isEmpty(); }

void VariationBox::SetAutomatic(double variation) {
    writing_ = true;
    box_->setText(Q(FormatMask(variation, "0.0", S(DecSep))));
    writing_ = false;
    automatic_ = true;
}

void VariationBox::Clear() {
    automatic_ = false;
    box_->clear();
}

void VariationBox::PointChanged() {
    if (automatic_) Clear();
}

}  // namespace tirvolo
