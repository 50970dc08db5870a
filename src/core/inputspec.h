// Input boxes and scroll bars described as data: what a box shows (caption,
// tool tip), what its key filter lets through (kind, maximum length, capitals)
// and what its validation accepts (integer or real, range, may be empty).
//
// Each calculator declares its inputs once, in its calculation layer; the
// window builds and validates its boxes from these descriptions and the
// command line derives its options, help texts and range messages from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tirvolo {

// Input kinds of the key filter.
enum KeyKind : int {
    kKindDigits = 0,             // digits
    kKindSignedDigits = 1,       // digits and one leading minus sign
    kKindDecimal = 2,            // digits and one decimal separator
    kKindSignedDecimal = 3,      // digits, one leading minus sign and one separator
    kKindLetters = 4,            // letters only
    kKindLettersDigits = 5,      // letters and digits
};

// The key filter on a box's state (UTF-16 text, selection, maximum length):
// returns the character code to insert, or 0 to discard the key. Control codes
// (below 32) pass unchanged. decSep is the locale's decimal separator; a full
// stop, a comma or decSep typed in a decimal box inserts decSep.
int FilterKeyCode(std::u16string_view text, int selStart, int selLength, int maxLength,
                  int keyCode, int kind, bool capitals, char16_t decSep);

struct InputSpec {
    int index = 0;            // InBox index (and InputValid index)
    std::string option;       // command-line option name without "--", e.g. "fl"
    std::string caption;      // the box's caption label, "" where it has none
    std::string toolTip;      // the box's tool tip
    int maxLength = 1;
    int kind = kKindDigits;   // key-filter kind
    bool capitals = false;    // small letters typed become capitals
    bool mayBeEmpty = false;
    bool real = false;        // validated as a real number, else as a 32-bit integer
    double min = 0;
    double max = 0;
    int decimals = 0;         // decimals of the limits in messages ("0 to 3.00")
    std::string note;         // what the value is, for messages: "kts", "flight level"
};

// A box of digits for a whole number from min to max (kind 0).
InputSpec DigitsInput(int index, const std::string& option, const std::string& caption,
                      const std::string& toolTip, int maxLength, int min, int max,
                      const std::string& note);

// Whether the text could be typed into the box from empty, key by key, with
// every key let through unchanged by the key filter (so "1,5" is refused where
// the separator is ".", and no text is longer than the box holds).
bool TextFitsBox(const InputSpec& spec, std::string_view text, std::string_view decSep);

// The box's validation alone (ValidateIntBox or ValidateRealBox rules).
bool TextInRange(const InputSpec& spec, std::string_view text, std::string_view decSep);

// What a box accepts: the text fits the box and validates.
bool InputAccepts(const InputSpec& spec, std::string_view text, std::string_view decSep);

// A limit as messages write it: "0" for zero, else with spec.decimals decimals.
std::string LimitText(const InputSpec& spec, double value);

// "a whole number from 0 to 650 (flight level)", "a number from 0.05 to 3.00
// with up to 3 decimals (Mach number)": what the box accepts, in words.
std::string AcceptedText(const InputSpec& spec);

// A scroll bar whose value stands for a number: shown = (origin + value) /
// 10^decimals, e.g. MSLP in hPa (origin 1013, 0 decimals) or in inHg (origin
// 2992, 2 decimals), or a temperature deviation (origin 0).
struct ScrollSpec {
    std::string name;      // object name, e.g. "DISAScroll"
    std::string option;    // command-line option name without "--"
    int min = 0;           // scroll-bar range
    int max = 0;
    int origin = 0;        // shown value at scroll value 0, in units of the last decimal
    int decimals = 0;
    std::string unit;      // "°C", "hPa", "inHg"
    std::string toolTip;   // of the bar's readout label
};

// The number a scroll value stands for.
double ScrollShownValue(const ScrollSpec& spec, int value);
// The scroll value for a typed number ("." separator, at most spec.decimals
// decimals, within the shown range, typed as a box's key filter lets numbers
// through: no "+", no minus where the range has no negative numbers); false
// when there is none.
bool ScrollValueFromText(const ScrollSpec& spec, std::string_view text, int& value);
// "a whole number from -90 to 40 (°C)", "a number from 25.69 to 32.01 with at
// most two decimals (inHg)".
std::string ScrollAcceptedText(const ScrollSpec& spec);

// A group of option buttons described as data: object names "<name><index>",
// button texts by index, the frame that holds them, the button selected when
// nothing else is chosen, and the command-line choice with one word per index.
struct OptionGroupSpec {
    std::string name;                // "Optbankinput": buttons "Optbankinput0", ...
    std::string frame;               // object name of its own frame, "" when it has none
    std::string caption;             // caption of that frame
    std::vector<std::string> texts;  // button texts by index
    std::string option;              // command-line option without "--"
    std::vector<std::string> words;  // command-line word by index
    int defaultIndex = 0;
};

// The command-line words with the default first (the first listed choice is
// the default), and the button index of the n-th of those words.
std::vector<std::string> OptionWords(const OptionGroupSpec& spec);
int OptionIndex(const OptionGroupSpec& spec, int wordIndex);

}  // namespace tirvolo
