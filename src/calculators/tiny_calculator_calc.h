// "Tiny calculator": the pocket calculator behind the window's keys, as a
// plain state machine. The window and tirvolo-cli press its keys by their
// control names and show its texts.
#pragma once

#include <string>
#include <vector>

namespace tirvolo {

// One key of the calculator: its control name ("cmdnb7", "cmdop1", "cmdfct3",
// "cmdSTO", ...) and its caption ("7", "X", "ASIN", "STO", ...).
struct CalcKey {
    std::string name;
    std::string caption;
};

// Every key in the window's order: digits, separator (caption decSep),
// operators, "=", "+/-", "<--", "C", "CE", the fifteen functions, the memory keys.
std::vector<CalcKey> TinyCalculatorKeys(const std::string& decSep);
// The control name of a key given by its caption, without regard to case
// ("asin", "x", "10^x"); "." and "," both name the separator, "-" and "*" are
// taken for "--" and "X". Empty when no key has that caption.
std::string TinyCalculatorKeyName(const std::string& caption);

// The error texts shown in the display.
inline constexpr const char* kCalcInvalidArgument = "Invalid argument";
inline constexpr const char* kCalcOverflow = "Overflow";
inline constexpr const char* kCalcDivisionByZero = "Division by zero";
inline constexpr const char* kCalcError = "Error";

// A number in the calculator's general format: at most fifteen significant
// digits, trailing zeros dropped, exponent notation ("1.5E+20", "1E-05") from
// 1E+15 upwards and below 1E-04.
std::string CalculatorNumberText(double x, const std::string& decSep);

class TinyCalculator {
public:
    explicit TinyCalculator(std::string decSep = ".");

    // Presses the key with the given control name; false, with nothing done,
    // when the key is disabled or there is no such key.
    bool Press(const std::string& name);
    // A key typed on the keyboard (character code): backspace, the separator
    // ("," "." or decSep), "-" (sign change) and the digits; false when the
    // code is not one of them or its key is disabled.
    bool KeyPress(int code);

    bool Enabled(const std::string& name) const;
    // Whether the function keys (frame "Frame2") and the memory keys (frame
    // "Frame3") are enabled.
    bool FunctionsEnabled() const { return framesEnabled_; }
    bool MemoryEnabled() const { return framesEnabled_; }

    const std::string& Display() const { return display_; }    // lblResult
    const std::string& Exponent() const { return exponent_; }  // LblE
    const std::string& MemoryText() const { return memoryText_; }  // lblMContent
    bool ErrorShown() const { return errorShown_; }
    // The error text on display, empty when there is none.
    std::string ErrorText() const { return errorShown_ ? display_ : std::string(); }

private:
    enum ErrorNumber { kInvalidArgument = 5, kOverflow = 6, kDivisionByZero = 11, kOther = 0 };

    void Digit(int d);
    void Point();
    void Operator(int i);
    void Result();
    void Function(int k);
    void ChangeSign();
    void Back();
    void Clear();
    void ClearAll();
    void Store();
    void Recall();
    void MemoryAdd();

    void ShowValue(double x);
    // The displayed number; false when it is too large to be held.
    bool DisplayValue(double& x) const;
    void SetErrorState(bool on, int error = kOther);
    void SetOperatorsEnabled(bool enabled);

    std::string decSep_;
    std::string display_ = "0";
    std::string exponent_ = "E+00";
    std::string memoryText_ = "0";
    double operand1_ = 0;
    int pendingOp_ = 0;
    bool errorShown_ = false;
    bool newEntry_ = true;
    double memory_ = 0;

    bool operatorsEnabled_ = true;
    bool resultEnabled_ = false;
    bool signBackEnabled_ = true;  // "+/-" and "<--"
    bool framesEnabled_ = true;
};

}  // namespace tirvolo
