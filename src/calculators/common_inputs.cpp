#include "calculators/common_inputs.h"

namespace tirvolo {

ScrollSpec DeltaIsaScroll() {
    ScrollSpec s;
    s.name = "DISAScroll";
    s.option = "delta-isa";
    s.min = -90;
    s.max = 40;
    s.unit = "°C";
    s.toolTip = "Temperature offset from standard atmosphere (-90 to +40°C)";
    s.plusAllowed = true;  // the readout writes positive deviations with "+"
    return s;
}

}  // namespace tirvolo
