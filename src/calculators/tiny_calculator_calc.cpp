#include "calculators/tiny_calculator_calc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/angles.h"

namespace tirvolo {

namespace {

const char* const kFunctionCaptions[15] = {"SIN", "COS", "TAN",  "ASIN", "ACOS", "ATAN", "X2", "SQRT",
                                           "1/X", "LN",  "LOG",  "Log2", "e^X",  "10^X", "Pi"};
const char* const kOperatorCaptions[4] = {"/", "X", "--", "+"};

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Index after the prefix ("cmdfct12" with "cmdfct" gives 12), -1 when the name is not one.
int IndexAfter(const std::string& name, const std::string& prefix, int count) {
    if (!StartsWith(name, prefix) || name.size() == prefix.size()) return -1;
    const std::string rest = name.substr(prefix.size());
    if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
    if (rest.size() > 1 && rest[0] == '0') return -1;
    const int i = std::atoi(rest.c_str());
    return i < count ? i : -1;
}

}  // namespace

std::vector<CalcKey> TinyCalculatorKeys(const std::string& decSep) {
    std::vector<CalcKey> keys;
    for (int d = 0; d < 10; ++d) keys.push_back({"cmdnb" + std::to_string(d), std::to_string(d)});
    keys.push_back({"cmdPoint", decSep});
    for (int i = 0; i < 4; ++i) keys.push_back({"cmdop" + std::to_string(i), kOperatorCaptions[i]});
    keys.push_back({"cmdResult", "="});
    keys.push_back({"cmdchgsign", "+/-"});
    keys.push_back({"cback", "<--"});
    keys.push_back({"cmdCLEAR", "C"});
    keys.push_back({"cmdCLEARALL", "CE"});
    for (int k = 0; k < 15; ++k) keys.push_back({"cmdfct" + std::to_string(k), kFunctionCaptions[k]});
    keys.push_back({"cmdSTO", "STO"});
    keys.push_back({"cmdRCL", "RCL"});
    keys.push_back({"cmdMAdd", "M+"});
    return keys;
}

std::string TinyCalculatorKeyName(const std::string& caption) {
    const std::string wanted = Upper(caption);
    if (wanted == "." || wanted == ",") return "cmdPoint";
    if (wanted == "-") return "cmdop2";
    if (wanted == "*") return "cmdop1";
    for (const CalcKey& key : TinyCalculatorKeys("."))
        if (key.name != "cmdPoint" && Upper(key.caption) == wanted) return key.name;
    return {};
}

std::string CalculatorNumberText(double x, const std::string& decSep) {
    if (x == 0 || !std::isfinite(x)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(x));  // fifteen significant digits
    const std::string s(buf);
    const size_t e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    std::string digits = s.substr(0, 1) + s.substr(2, e - 2);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = x < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += decSep + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp;
    } else if (exponent >= 0) {
        const size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() < whole) digits.append(whole - digits.size(), '0');
        out += digits.substr(0, whole);
        if (digits.size() > whole) out += decSep + digits.substr(whole);
    } else {
        out += "0" + decSep + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

TinyCalculator::TinyCalculator(std::string decSep) : decSep_(decSep.empty() ? "." : std::move(decSep)) {}

bool TinyCalculator::Enabled(const std::string& name) const {
    if (IndexAfter(name, "cmdnb", 10) >= 0 || name == "cmdPoint" || name == "cmdCLEAR" ||
        name == "cmdCLEARALL")
        return true;
    if (IndexAfter(name, "cmdop", 4) >= 0) return operatorsEnabled_;
    if (name == "cmdResult") return resultEnabled_;
    if (name == "cmdchgsign" || name == "cback") return signBackEnabled_;
    if (IndexAfter(name, "cmdfct", 15) >= 0 || name == "cmdSTO" || name == "cmdRCL" || name == "cmdMAdd")
        return framesEnabled_;
    return false;
}

bool TinyCalculator::Press(const std::string& name) {
    if (!Enabled(name)) return false;
    if (const int d = IndexAfter(name, "cmdnb", 10); d >= 0) Digit(d);
    else if (const int i = IndexAfter(name, "cmdop", 4); i >= 0) Operator(i);
    else if (const int k = IndexAfter(name, "cmdfct", 15); k >= 0) Function(k);
    else if (name == "cmdPoint") Point();
    else if (name == "cmdResult") Result();
    else if (name == "cmdchgsign") ChangeSign();
    else if (name == "cback") Back();
    else if (name == "cmdCLEAR") Clear();
    else if (name == "cmdCLEARALL") ClearAll();
    else if (name == "cmdSTO") Store();
    else if (name == "cmdRCL") Recall();
    else if (name == "cmdMAdd") MemoryAdd();
    return true;
}

bool TinyCalculator::KeyPress(int code) {
    const int sepCode = static_cast<unsigned char>(decSep_[0]);
    if (code == 8) return Press("cback");
    if (code == ',' || code == '.' || code == sepCode) return Press("cmdPoint");
    if (code == '-') return Press("cmdchgsign");
    if (code >= '0' && code <= '9') return Press("cmdnb" + std::to_string(code - '0'));
    return false;
}

void TinyCalculator::SetOperatorsEnabled(bool enabled) { operatorsEnabled_ = enabled; }

void TinyCalculator::SetErrorState(bool on, int error) {
    if (on) {
        SetOperatorsEnabled(false);
        resultEnabled_ = false;
        signBackEnabled_ = false;
        framesEnabled_ = false;
        switch (error) {
            case kInvalidArgument: display_ = kCalcInvalidArgument; break;
            case kOverflow: display_ = kCalcOverflow; break;
            case kDivisionByZero: display_ = kCalcDivisionByZero; break;
            default: display_ = kCalcError; break;
        }
        exponent_ = "E+00";
        errorShown_ = true;
    } else {
        SetOperatorsEnabled(true);
        signBackEnabled_ = true;
        framesEnabled_ = true;
        errorShown_ = false;
    }
}

void TinyCalculator::ShowValue(double x) {
    const std::string s = CalculatorNumberText(x, decSep_);
    const size_t e = s.find('E');
    if (e != std::string::npos) {
        display_ = s.substr(0, e);
        exponent_ = s.substr(e);
    } else {
        display_ = s;
        exponent_ = "E+00";
    }
}

bool TinyCalculator::DisplayValue(double& x) const {
    std::string s = display_;
    if (!s.empty() && s.size() >= decSep_.size() &&
        s.compare(s.size() - decSep_.size(), decSep_.size(), decSep_) == 0)
        s.erase(s.size() - decSep_.size());
    if (s.empty() || s == "0" || s == "-") {
        x = 0;
        return true;
    }
    if (exponent_ != "E+00") s += exponent_;
    const size_t sep = s.find(decSep_);
    if (sep != std::string::npos) s.replace(sep, decSep_.size(), ".");
    x = std::strtod(s.c_str(), nullptr);
    // Digits typed before a recalled exponent can exceed the double range.
    return std::isfinite(x);
}

void TinyCalculator::Digit(int d) {
    const std::string digit(1, static_cast<char>('0' + d));
    if (errorShown_) {
        SetErrorState(false);
        display_ = digit;
        exponent_ = "E+00";
    } else if (display_ == "0") {
        if (d != 0) display_ = digit;
    } else if (newEntry_) {
        // A sign typed before the digits stays in front of them.
        display_ = display_ == "-" ? "-" + digit : digit;
        exponent_ = "E+00";
    } else {
        int count = 0;
        for (size_t i = 0; i < display_.size(); ++i) {
            if (i == 0 && display_[0] == '-') continue;
            if (display_.compare(i, decSep_.size(), decSep_) == 0) {
                i += decSep_.size() - 1;
                continue;
            }
            ++count;
        }
        if (count < 15) display_ += digit;
    }
    newEntry_ = false;
}

void TinyCalculator::Point() {
    if (errorShown_) {
        SetErrorState(false);
        display_ = decSep_;
        exponent_ = "E+00";
        newEntry_ = false;  // the digits typed next follow the separator
    } else if (newEntry_) {
        display_ = display_ == "-" ? "-" + decSep_ : decSep_;
        exponent_ = "E+00";
        newEntry_ = false;
    } else if (display_.find(decSep_) == std::string::npos) {
        display_ += decSep_;
    }
}

void TinyCalculator::Operator(int i) {
    SetOperatorsEnabled(false);
    resultEnabled_ = true;
    double x = 0;
    if (!DisplayValue(x)) {
        SetErrorState(true, kOverflow);
        return;
    }
    operand1_ = x;
    pendingOp_ = i;
    display_ = "0";
    exponent_ = "E+00";
}

void TinyCalculator::Result() {
    SetOperatorsEnabled(true);
    resultEnabled_ = false;
    double x = 0;
    if (!DisplayValue(x)) {
        SetErrorState(true, kOverflow);
        return;
    }
    double r = 0;
    switch (pendingOp_) {
        case 0:
            // 0 / 0 too: the divisor is zero.
            if (x == 0) {
                SetErrorState(true, kDivisionByZero);
                return;
            }
            r = operand1_ / x;
            break;
        case 1: r = x * operand1_; break;
        case 2: r = operand1_ - x; break;
        default: r = x + operand1_; break;
    }
    if (!std::isfinite(r)) {
        SetErrorState(true, std::isinf(r) ? kOverflow : kOther);
        return;
    }
    ShowValue(r);
    newEntry_ = true;
}

void TinyCalculator::Function(int k) {
    double x = 0;
    if (k != 14 && !DisplayValue(x)) {
        SetErrorState(true, kOverflow);
        return;
    }
    double r = 0;
    int error = -1;
    switch (k) {
        case 0: r = std::sin(x * DEG_TO_RAD); break;
        case 1: r = std::cos(x * DEG_TO_RAD); break;
        case 2: r = std::tan(x * DEG_TO_RAD); break;
        case 3:
            if (std::fabs(x) > 1) error = kInvalidArgument;
            else r = ArcSin(x) * RAD_TO_DEG;
            break;
        case 4:
            if (std::fabs(x) > 1) error = kInvalidArgument;
            else r = ArcCos(x) * RAD_TO_DEG;
            break;
        case 5: r = std::atan(x) * RAD_TO_DEG; break;
        case 6: r = x * x; break;
        case 7:
            if (x < 0) error = kInvalidArgument;
            else r = std::sqrt(x);
            break;
        case 8:
            if (x == 0) error = kDivisionByZero;
            else r = 1 / x;
            break;
        case 9:
        case 10:
        case 11:
            if (x <= 0) error = kInvalidArgument;
            else r = k == 9 ? std::log(x) : std::log(x) / std::log(k == 10 ? 10.0 : 2.0);
            break;
        case 12: r = std::exp(x); break;
        case 13: r = std::pow(10.0, x); break;
        default: r = PI_VALUE; break;
    }
    if (error < 0 && !std::isfinite(r)) error = std::isinf(r) ? kOverflow : kOther;
    if (error >= 0) {
        SetErrorState(true, error);
        return;
    }
    ShowValue(r);
    newEntry_ = true;
}

void TinyCalculator::ChangeSign() {
    if (!StartsWith(display_, "-"))
        display_ = display_ == "0" ? "-" : "-" + display_;
    else
        display_ = display_ == "-" ? "0" : display_.substr(1);
}

void TinyCalculator::Back() {
    if (display_.size() <= 1) {
        display_ = "0";
        return;
    }
    // The separator may be more than one byte long.
    if (display_.size() > decSep_.size() &&
        display_.compare(display_.size() - decSep_.size(), decSep_.size(), decSep_) == 0)
        display_.erase(display_.size() - decSep_.size());
    else
        display_.pop_back();
    if (display_.empty()) display_ = "0";
}

void TinyCalculator::Clear() {
    if (errorShown_) SetErrorState(false);
    display_ = "0";
    exponent_ = "E+00";
}

void TinyCalculator::ClearAll() {
    memory_ = 0;
    memoryText_ = "0";
    if (errorShown_) {
        Clear();
        return;
    }
    SetOperatorsEnabled(true);
    resultEnabled_ = false;
    display_ = "0";
    exponent_ = "E+00";
}

void TinyCalculator::Store() {
    double x = 0;
    if (!DisplayValue(x)) {
        SetErrorState(true, kOverflow);
        return;
    }
    memory_ = x;
    memoryText_ = CalculatorNumberText(memory_, decSep_);
}

void TinyCalculator::Recall() { ShowValue(memory_); }

void TinyCalculator::MemoryAdd() {
    double x = 0;
    if (!DisplayValue(x)) {
        SetErrorState(true, kOverflow);
        return;
    }
    const double m = memory_ + x;
    memory_ = std::isfinite(m) ? m : 0;
    memoryText_ = CalculatorNumberText(memory_, decSep_);
}

}  // namespace tirvolo
