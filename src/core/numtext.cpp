#include "core/numtext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace tirvolo {

namespace {

struct MaskParts {
    std::string prefix;
    int intZeros = 0;       // minimum integer digits
    bool hasPoint = false;
    int fracZeros = 0;      // required decimals
    int fracHashes = 0;     // optional decimals
    std::string middle;     // literal text between the mantissa and "E"
    bool scientific = false;
    bool expSignAlways = true;
    int expZeros = 0;       // minimum exponent digits
    std::string suffix;
};

bool IsPlaceholder(char c) { return c == '0' || c == '#'; }

MaskParts ParseMask(std::string_view mask) {
    MaskParts m;
    size_t i = 0;
    const size_t n = mask.size();
    while (i < n && !IsPlaceholder(mask[i]) && mask[i] != '.') m.prefix += mask[i++];
    while (i < n && IsPlaceholder(mask[i])) {
        if (mask[i] == '0') ++m.intZeros;
        ++i;
    }
    if (i < n && mask[i] == '.') {
        m.hasPoint = true;
        ++i;
        while (i < n && IsPlaceholder(mask[i])) {
            if (mask[i] == '0' && m.fracHashes == 0)
                ++m.fracZeros;
            else
                ++m.fracHashes;
            ++i;
        }
    }
    // Literal text up to an exponent marker ("E+" or "E-" followed by a placeholder).
    size_t j = i;
    while (j < n) {
        if ((mask[j] == 'E' || mask[j] == 'e') && j + 2 < n &&
            (mask[j + 1] == '+' || mask[j + 1] == '-') && IsPlaceholder(mask[j + 2]))
            break;
        ++j;
    }
    if (j < n) {
        m.middle = std::string(mask.substr(i, j - i));
        m.scientific = true;
        m.expSignAlways = mask[j + 1] == '+';
        i = j + 2;
        while (i < n && IsPlaceholder(mask[i])) {
            if (mask[i] == '0') ++m.expZeros;
            ++i;
        }
        m.suffix = std::string(mask.substr(i));
    } else {
        m.suffix = std::string(mask.substr(i));
    }
    return m;
}

std::string Fixed(double absValue, int decimals) {
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return "0";
    return std::string(buf, r.ptr);
}

std::string Scientific(double absValue, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, absValue, std::chars_format::scientific, decimals);
    if (r.ec != std::errc()) return "0e+00";
    return std::string(buf, r.ptr);
}

// Splits "123.4500" into integer and fraction digits, then applies the mask's
// minimum integer digits and optional trailing decimals.
void ShapeMantissa(const std::string& digits, const MaskParts& m, std::string& intPart,
                   std::string& fracPart) {
    auto dot = digits.find('.');
    intPart = dot == std::string::npos ? digits : digits.substr(0, dot);
    fracPart = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
    int optional = m.fracHashes;
    while (optional > 0 && !fracPart.empty() && fracPart.back() == '0') {
        fracPart.pop_back();
        --optional;
    }
    if (intPart == "0" && m.intZeros == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < m.intZeros) intPart.insert(intPart.begin(), '0');
}

bool AllZero(const std::string& s) {
    for (char c : s)
        if (c >= '1' && c <= '9') return false;
    return true;
}

}  // namespace

std::string FormatMask(double value, std::string_view mask, std::string_view decSep) {
    const MaskParts m = ParseMask(mask);
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    const int decimals = m.fracZeros + m.fracHashes;
    const double a = std::fabs(value);
    std::string intPart, fracPart, expText;
    if (m.scientific) {
        std::string s = Scientific(a, decimals);
        auto e = s.find('e');
        int exponent = std::atoi(s.c_str() + e + 1);
        ShapeMantissa(s.substr(0, e), m, intPart, fracPart);
        if (intPart.empty()) intPart = "0";
        if (AllZero(s.substr(0, e))) exponent = 0;
        std::string expDigits = std::to_string(std::abs(exponent));
        while (static_cast<int>(expDigits.size()) < m.expZeros) expDigits.insert(expDigits.begin(), '0');
        expText = "E";
        if (exponent < 0)
            expText += '-';
        else if (m.expSignAlways)
            expText += '+';
        expText += expDigits;
    } else {
        ShapeMantissa(Fixed(a, decimals), m, intPart, fracPart);
    }
    std::string out = m.prefix;
    if (value < 0 && !(AllZero(intPart) && AllZero(fracPart))) out += '-';
    out += intPart;
    if (!fracPart.empty()) {
        out += decSep;
        out += fracPart;
    }
    if (m.scientific) {
        out += m.middle;
        out += expText;
    }
    out += m.suffix;
    return out;
}

double RoundHalfEven(double value) {
    // nearbyint honours the current rounding mode, which is round-to-nearest-even
    // unless someone changed it; do the tie handling explicitly instead.
    double f = std::floor(value);
    double diff = value - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

std::string SignedText(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

bool ParseIntText(std::string_view text, std::int32_t& out) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    long long v = 0;
    auto r = std::from_chars(text.data() + i, text.data() + text.size(), v);
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
    if (i == 1) v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

bool ParseRealText(std::string_view text, std::string_view decSep, double& out) {
    if (text.empty() || decSep.empty()) return false;
    std::string plain;
    size_t i = 0;
    if (text[0] == '-') {
        plain += '-';
        i = 1;
    }
    bool seenSep = false, seenDigit = false;
    while (i < text.size()) {
        if (text[i] >= '0' && text[i] <= '9') {
            plain += text[i++];
            seenDigit = true;
        } else if (!seenSep && text.substr(i, decSep.size()) == decSep) {
            plain += '.';
            seenSep = true;
            i += decSep.size();
        } else {
            return false;
        }
    }
    if (!seenDigit) return false;
    double v = 0;
    const char* b = plain.data();
    if (*b == '-') ++b;
    auto r = std::from_chars(b, plain.data() + plain.size(), v);
    if (r.ec != std::errc() || r.ptr != plain.data() + plain.size()) return false;
    out = plain[0] == '-' ? -v : v;
    return true;
}

bool IntTextAcceptable(std::string_view text, bool mayBeEmpty, std::int32_t minimum,
                       std::int32_t maximum) {
    if (text.empty()) return mayBeEmpty;
    if (text[0] == '-' && (minimum >= 0 || text.size() == 1)) return false;
    std::int32_t v = 0;
    if (!ParseIntText(text, v)) return false;
    return minimum <= v && v <= maximum;
}

bool RealTextAcceptable(std::string_view text, std::string_view decSep, bool mayBeEmpty,
                        double minimum, double maximum) {
    if (text.empty()) return mayBeEmpty;
    if (text[0] == '-' && (minimum >= 0 || text.size() == 1)) return false;
    if (!decSep.empty() && text.size() >= decSep.size() &&
        text.substr(text.size() - decSep.size()) == decSep)
        return false;
    double v = 0;
    if (!ParseRealText(text, decSep, v)) return false;
    return minimum <= v && v <= maximum;
}

std::string NumberText(double value, std::string_view decSep) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    auto dot = s.find('.');
    if (dot != std::string::npos) s.replace(dot, 1, decSep);
    return s;
}

}  // namespace tirvolo
