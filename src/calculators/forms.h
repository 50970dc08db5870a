// The twenty menu windows, created once at startup.
#pragma once

#include <array>

#include "app/calcform.h"

namespace tirvolo {

inline constexpr int kMenuEntries = 20;

// Creates the window objects for menu entries 0..19 (nullptr where an entry has
// no window yet), owned by parent.
std::array<CalcForm*, kMenuEntries> CreateCalcForms(QObject* parent);

}  // namespace tirvolo
