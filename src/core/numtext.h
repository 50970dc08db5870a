// Number <-> text with display masks and an explicit decimal separator.
//
// Masks describe how a result is written:
//   "0"    a digit always shown; before the point their count is the minimum
//          number of integer digits ("000" writes 7 as 007), after it the exact
//          number of decimals ("0.00" writes 2.5 as 2.50)
//   "#"    after the point: an optional decimal, dropped when it would be a
//          trailing zero ("0.##" writes 2.5 as 2.5 and 2 as 2)
//   "."    the decimal separator, written as the given separator
//   "E+0"  scientific notation: one integer digit in the mantissa, "E", the
//          exponent's sign always ("+" or "-"), and the exponent with at least
//          as many digits as there are "0" after the sign ("E-" writes the sign
//          only when negative)
//   other characters are copied unchanged.
//
// Rounding: the value is rounded to the last digit the mask shows, from its
// exact binary value. A value exactly halfway between two shown values (2.5
// under "0", 0.125 under "0.00") goes to the even neighbour (2, 0.12), the same
// rule as RoundHalfEven, so whole numbers never round differently depending on
// whether a mask or the integer conversion wrote them.
// A mask ending in the separator with only "#" places after it writes no
// separator for a whole number ("0.##" writes 2 as "2").
// A zero exponent is written with one digit under "E+##" (1.5 gives "1.5E+0"),
// and with the "0" count under "E+00" ("1.5E+00").
// A negative value carries a leading minus sign, unless every digit shown is
// zero (-0.04 under "0.0" is "0.0", not "-0.0").
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tirvolo {

std::string FormatMask(double value, std::string_view mask, std::string_view decSep = ".");

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

// An integer in decimal, with "+" in front when greater than 0.
std::string SignedText(int value);

// Strict conversions of typed text. Integer: an optional leading "-" and at
// least one digit, within 32 bits. Real: an optional leading "-", digits and at
// most one decimal separator (decSep), at least one digit. Anything else fails.
bool ParseIntText(std::string_view text, std::int32_t& out);
bool ParseRealText(std::string_view text, std::string_view decSep, double& out);

// The acceptance rules of an input box, without the box: empty text is
// acceptable only when mayBeEmpty; a minus sign is refused when the minimum is
// 0 or more, and alone; a trailing separator is refused; the value must lie in
// minimum..maximum, both ends included.
bool IntTextAcceptable(std::string_view text, bool mayBeEmpty, std::int32_t minimum,
                       std::int32_t maximum);
bool RealTextAcceptable(std::string_view text, std::string_view decSep, bool mayBeEmpty,
                        double minimum, double maximum);

// A number written with the given separator the way a user would type it
// (shortest text that reads back to the same double).
std::string NumberText(double value, std::string_view decSep = ".");

}  // namespace tirvolo
