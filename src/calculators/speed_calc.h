// "Speed calculations": everything the window shows, as plain functions of
// what the user entered. The window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <string>

namespace tirvolo {

// The speed box for an input mode (0 CAS, 1 TAS, 2 Mach).
struct SpeedBoxSpec {
    std::string caption;  // lbldata(0)
    std::string toolTip;  // InBox(0)
    int maxLength;
    int keyKind;          // 0 digits, 2 digits and one separator
    bool real;            // validated as a real number (Mach) or an integer
    double min;
    double max;
};
SpeedBoxSpec SpeedInputSpec(int inputMode);

inline constexpr int kFlightLevelMin = 0;
inline constexpr int kFlightLevelMax = 650;

// Captions lbldata(7), lbldata(8) and tool tips of dataR(4), dataR(5).
struct SpeedUnitTexts {
    std::string tatCaption, qCaption, tatToolTip, qToolTip;
};
SpeedUnitTexts SpeedUnitCaptions(int unitSystem);

struct SpeedInput {
    int inputMode = 0;            // 0 CAS, 1 TAS, 2 Mach
    std::string speedText;        // InBox(0)
    std::string flightLevelText;  // InBox(1)
    int deltaIsa = 0;             // DISAScroll value
    int unitSystem = 0;           // 0 metric, 1 US units
    std::string decSep = ".";
};

struct SpeedOutput {
    bool calculated = false;           // false when an input is not acceptable
    std::array<std::string, 6> dataR;  // CAS, TAS, Mach, EAS, TAT, q
};

SpeedOutput CalculateSpeed(const SpeedInput& in);

}  // namespace tirvolo
