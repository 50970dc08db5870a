// Inputs that several calculators share.
#pragma once

#include "core/inputspec.h"

namespace tirvolo {

// The temperature-deviation bar "DISAScroll": -90 to 40 deg C, readout "DISAData".
ScrollSpec DeltaIsaScroll();

}  // namespace tirvolo
