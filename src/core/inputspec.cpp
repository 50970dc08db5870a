#include "core/inputspec.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numtext.h"

namespace tirvolo {

namespace {

// UTF-8 to UTF-16; false on a malformed sequence.
bool ToUtf16(std::string_view s, std::u16string& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return false;
        }
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= s.size()) return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return true;
}

std::string FixedText(double value, int decimals) {
    std::string mask = "0";
    if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '0');
    return FormatMask(value, mask, ".");
}

}  // namespace

int FilterKeyCode(std::u16string_view text, int selStart, int selLength, int maxLength,
                  int keyCode, int kind, bool capitals, char16_t decSep) {
    if (keyCode < 32) return keyCode;
    // The key replaces the selection: it is judged on the text that remains
    // beside it, so a minus typed over a selected "-1.3" is a leading minus.
    const int length = static_cast<int>(text.size());
    const int start = std::clamp(selStart, 0, length);
    const int selected = std::clamp(selLength, 0, length - start);
    std::u16string kept(text.substr(0, static_cast<size_t>(start)));
    kept += text.substr(static_cast<size_t>(start + selected));
    text = kept;
    selStart = start;
    const int keptLength = static_cast<int>(kept.size());
    if (maxLength > 0 && keptLength >= maxLength) return 0;
    if (keyCode >= '0' && keyCode <= '9') return kind != kKindLetters ? keyCode : 0;
    if (keyCode >= 'A' && keyCode <= 'Z') return kind >= kKindLetters ? keyCode : 0;
    if (keyCode >= 'a' && keyCode <= 'z') {
        if (kind != kKindLetters && kind != kKindLettersDigits) return 0;
        return capitals ? keyCode - 32 : keyCode;
    }
    if (keyCode == '-') {
        const bool signedKind = kind == kKindSignedDigits || kind == kKindSignedDecimal;
        return signedKind && text.find(u'-') == std::u16string_view::npos && selStart == 0 ? keyCode
                                                                                          : 0;
    }
    if (keyCode == '.' || keyCode == ',' || keyCode == decSep) {
        const bool decimalKind = kind == kKindDecimal || kind == kKindSignedDecimal;
        if (decimalKind && text.find(decSep) == std::u16string_view::npos &&
            (maxLength <= 0 || keptLength < maxLength - 1))
            return decSep;
        return 0;
    }
    return 0;
}

InputSpec DigitsInput(int index, const std::string& option, const std::string& caption,
                      const std::string& toolTip, int maxLength, int min, int max,
                      const std::string& note) {
    InputSpec s;
    s.index = index;
    s.option = option;
    s.caption = caption;
    s.toolTip = toolTip;
    s.maxLength = maxLength;
    s.kind = kKindDigits;
    s.min = min;
    s.max = max;
    s.note = note;
    return s;
}

bool TextFitsBox(const InputSpec& spec, std::string_view text, std::string_view decSep) {
    std::u16string typed, sep;
    if (!ToUtf16(text, typed) || !ToUtf16(decSep, sep) || sep.size() != 1) return false;
    std::u16string box;
    for (char16_t c : typed) {
        const int position = static_cast<int>(box.size());
        if (c < 32) return false;  // control codes edit the box; they are not text
        if (FilterKeyCode(box, position, 0, spec.maxLength, c, spec.kind, spec.capitals,
                          sep[0]) != c)
            return false;
        box.push_back(c);
    }
    return true;
}

bool TextInRange(const InputSpec& spec, std::string_view text, std::string_view decSep) {
    if (spec.real) return RealTextAcceptable(text, decSep, spec.mayBeEmpty, spec.min, spec.max);
    return IntTextAcceptable(text, spec.mayBeEmpty, static_cast<std::int32_t>(spec.min),
                             static_cast<std::int32_t>(spec.max));
}

bool InputAccepts(const InputSpec& spec, std::string_view text, std::string_view decSep) {
    return TextFitsBox(spec, text, decSep) && TextInRange(spec, text, decSep);
}

std::string LimitText(const InputSpec& spec, double value) {
    if (value == 0) return "0";
    return FixedText(value, spec.real ? spec.decimals : 0);
}

std::string AcceptedText(const InputSpec& spec) {
    std::string s = spec.real ? "a number" : "a whole number";
    s += " from " + LimitText(spec, spec.min) + " to " + LimitText(spec, spec.max);
    if (spec.real) {
        // The box holds maxLength characters: the decimals that still fit
        // beside the largest whole part of the range (and its sign).
        const double largest = std::max(std::fabs(spec.min), std::fabs(spec.max));
        const int whole = static_cast<int>(std::to_string(static_cast<long long>(largest)).size());
        const int sign = spec.min < 0 ? 1 : 0;
        const int decimals = spec.maxLength - whole - 1 - sign;
        if (decimals >= 1)
            s += " with up to " + std::to_string(decimals) + (decimals == 1 ? " decimal" : " decimals");
        else
            s += " written with at most " + std::to_string(spec.maxLength) + " characters, sign and point included";
    }
    if (!spec.note.empty()) s += " (" + spec.note + ")";
    return s;
}

double ScrollShownValue(const ScrollSpec& spec, int value) {
    return (spec.origin + value) / std::pow(10.0, spec.decimals);
}

bool ScrollValueFromText(const ScrollSpec& spec, std::string_view text, int& value) {
    // The text must be one a box for the same numbers would let through key
    // by key: digits, a leading minus only where the range goes below zero
    // (so neither "+1" nor, for 0 to 60, "-0"), a separator only where there
    // are decimals.
    InputSpec box;
    const bool negatives = ScrollShownValue(spec, spec.min) < 0;
    box.kind = spec.decimals > 0 ? (negatives ? kKindSignedDecimal : kKindDecimal)
                                 : (negatives ? kKindSignedDigits : kKindDigits);
    box.maxLength = 0;
    if (!TextFitsBox(box, text, ".")) return false;
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    long long scaled = 0;
    int wholeDigits = 0, fracDigits = 0;
    bool seenPoint = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (seenPoint) {
                if (++fracDigits > spec.decimals) return false;
            } else if (++wholeDigits > 9) {
                return false;
            }
            scaled = scaled * 10 + (c - '0');
        } else if (c == '.' && !seenPoint && spec.decimals > 0) {
            seenPoint = true;
        } else {
            return false;
        }
    }
    if (wholeDigits == 0 || (seenPoint && fracDigits == 0)) return false;
    for (int k = fracDigits; k < spec.decimals; ++k) scaled *= 10;
    if (negative) scaled = -scaled;
    const long long v = scaled - spec.origin;
    if (v < spec.min || v > spec.max) return false;
    value = static_cast<int>(v);
    return true;
}

std::string ScrollAcceptedText(const ScrollSpec& spec) {
    const std::string lo = FixedText(ScrollShownValue(spec, spec.min), spec.decimals);
    const std::string hi = FixedText(ScrollShownValue(spec, spec.max), spec.decimals);
    if (spec.decimals == 0) return "a whole number from " + lo + " to " + hi + " (" + spec.unit + ")";
    const char* const counts[] = {"", "one decimal", "two decimals", "three decimals"};
    const std::string most = spec.decimals < 4 ? counts[spec.decimals]
                                               : std::to_string(spec.decimals) + " decimals";
    return "a number from " + lo + " to " + hi + " with at most " + most + " (" + spec.unit + ")";
}

std::vector<std::string> OptionWords(const OptionGroupSpec& spec) {
    std::vector<std::string> words;
    if (spec.defaultIndex >= 0 && spec.defaultIndex < static_cast<int>(spec.words.size()))
        words.push_back(spec.words[static_cast<size_t>(spec.defaultIndex)]);
    for (int i = 0; i < static_cast<int>(spec.words.size()); ++i)
        if (i != spec.defaultIndex) words.push_back(spec.words[static_cast<size_t>(i)]);
    return words;
}

int OptionIndex(const OptionGroupSpec& spec, int wordIndex) {
    if (wordIndex <= 0) return spec.defaultIndex;
    // Words after the default keep their order, skipping the default's place.
    const int i = wordIndex - 1;
    return i < spec.defaultIndex ? i : i + 1;
}

}  // namespace tirvolo
