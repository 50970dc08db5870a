// "Racetrack calculator": segment times and leg headings of a holding
// racetrack flown in wind, as plain functions of what the user entered. The
// window and tirvolo-cli both call these.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/inputspec.h"
#include "pictures/racetrack_picture.h"

namespace tirvolo {

// InBox(0) TAS, InBox(1) outbound track, InBox(2) wind speed, InBox(3) wind direction.
InputSpec RacetrackInput(int index);

// Timing options "OptTR": 0 "Inbound", 1 "Outbound"; command line --timing.
OptionGroupSpec RacetrackTimingOptions();
// Leg-time scroll bars "HScrollTP(0)", "HScrollTP(1)": values 1 to 3 stand for
// 1, 1.5 and 2 minutes; the readout "lblmin" shows "1.0", "1.5", "2.0".
inline constexpr int kLegScrollMin = 1;
inline constexpr int kLegScrollMax = 3;
std::string RacetrackLegText(int scrollValue);
// Command-line words of the leg time by scroll value - 1: "1", "1.5", "2".
std::array<std::string, 3> RacetrackLegWords();

inline constexpr const char* kUnableToFlow = "Unable to flow the pattern";

struct RacetrackInputs {
    std::array<std::string, 4> texts;  // InBox(0..3) as typed
    int bankChoice = 1;                // 0 20°, 1 25°, 2 30°
    int rateChoice = 1;                // 0 1.5 °/s, 1 3 °/s
    bool leftHand = false;
    bool outboundTiming = false;  // OptTR(1): the outbound leg is timed
    int legScroll = 1;            // value of the selected timing's scroll bar
    // Outbound timing: rounds of the search for the outbound track's offset
    // before the pattern counts as unflyable. It settles in a handful of rounds
    // in ordinary winds, and in some thousands where the wind nearly matches
    // the airspeed across the course.
    int maxOffsetRounds = 20000;
    std::string decSep = ".";
};

struct RacetrackOutput {
    bool calculated = false;  // false when an input is not acceptable
    bool failed = false;      // "Unable to flow the pattern"; every result empty
    // DataT(0..3): outbound turn, outbound leg, inbound turn, inbound leg (s).
    std::array<std::string, 4> times;
    // DataH(0), DataH(1): outbound and inbound leg headings.
    std::array<std::string, 2> headings;
    std::string total;     // LblTT, "mm:ss"
    std::string turnRate;  // the effective turn rate, "3.0" (deg/s)
    std::string message;   // lblError: "True turn rate: 3.0 deg/s" or the failure
    // The numbers behind the results, for the picture; none on a failure.
    std::optional<pictures::RacetrackPicture> picture;
};

RacetrackOutput CalculateRacetrack(const RacetrackInputs& in);

}  // namespace tirvolo
