// Inputs that several calculators share.
#pragma once

#include "core/inputspec.h"

namespace tirvolo {

// The temperature-deviation bar "DISAScroll": -90 to 40 deg C, readout "DISAData".
ScrollSpec DeltaIsaScroll();

// Bank limit "Optbankinput" in frame "FrameMaxBank": 0 = 20°, 1 = 25°, 2 = 30°,
// and with unlimited 3 = "ul" (frame caption "Max bank (ul=unlimited)");
// 25° by default. Command line: --bank-limit 25|20|30|none.
OptionGroupSpec BankLimitOptions(bool withUnlimited);
// Turn rate "OptTRinput" in frame "FrameIFRTR": 0 = 1.5 °/s, 1 = 3 °/s (the
// default). Command line: --rate 3|1.5.
OptionGroupSpec TurnRateOptions();
// Turn direction "HDTurn": 0 "Right-hand" (the default), 1 "Left-hand"; in
// frame "FrameRLHand" where it has a frame of its own. Command line: --left.
OptionGroupSpec TurnHandOptions();

}  // namespace tirvolo
