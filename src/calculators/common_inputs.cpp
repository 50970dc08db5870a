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
    return s;
}

OptionGroupSpec BankLimitOptions(bool withUnlimited) {
    OptionGroupSpec s;
    s.name = "Optbankinput";
    s.frame = "FrameMaxBank";
    s.caption = withUnlimited ? "Max bank (ul=unlimited)" : "Max bank";
    s.texts = {"20°", "25°", "30°"};
    s.option = "bank-limit";
    s.words = {"20", "25", "30"};
    if (withUnlimited) {
        s.texts.push_back("ul");
        s.words.push_back("none");
    }
    s.defaultIndex = 1;
    return s;
}

OptionGroupSpec TurnRateOptions() {
    OptionGroupSpec s;
    s.name = "OptTRinput";
    s.frame = "FrameIFRTR";
    s.caption = "Turn rate (deg/s)";
    s.texts = {"1.5 (1/2 std)", "3 (std)"};
    s.option = "rate";
    s.words = {"1.5", "3"};
    s.defaultIndex = 1;
    return s;
}

OptionGroupSpec TurnHandOptions() {
    OptionGroupSpec s;
    s.name = "HDTurn";
    s.frame = "FrameRLHand";
    s.texts = {"Right-hand", "Left-hand"};
    s.option = "left";
    s.words = {"right", "left"};
    return s;
}

}  // namespace tirvolo
