// The calculator windows by menu entry.
#pragma once

#include "app/calcform.h"

namespace tirvolo {

// Creates the window objects of the calculators for menu entries 0..19
// (nullptr where an entry has no window yet), owned by parent.
std::array<CalcForm*, kMenuEntries> CreateCalcForms(QObject* parent);

}  // namespace tirvolo
