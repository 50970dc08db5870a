#include "core/inputspec.h"

#include <gtest/gtest.h>

using namespace tirvolo;

namespace {

InputSpec Box(int kind, int maxLength, bool real, double min, double max) {
    InputSpec s;
    s.kind = kind;
    s.maxLength = maxLength;
    s.real = real;
    s.min = min;
    s.max = max;
    return s;
}

struct FitCase {
    int kind, maxLength;
    const char* text;
    const char* decSep;
    bool fits;
};

class TextFitsBoxTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(TextFitsBoxTest, TypedKeyByKey) {
    const FitCase& c = GetParam();
    EXPECT_EQ(TextFitsBox(Box(c.kind, c.maxLength, false, 0, 0), c.text, c.decSep), c.fits)
        << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFitsBoxTest,
    ::testing::Values(
        FitCase{kKindDigits, 3, "650", ".", true}, FitCase{kKindDigits, 3, "0650", ".", false},
        FitCase{kKindDigits, 3, "-1", ".", false}, FitCase{kKindSignedDigits, 6, "-1500", ".", true},
        FitCase{kKindSignedDigits, 6, "1-5", ".", false},
        FitCase{kKindSignedDigits, 6, "--5", ".", false},
        FitCase{kKindDecimal, 5, "2.5", ".", true}, FitCase{kKindDecimal, 5, "2,5", ".", false},
        FitCase{kKindDecimal, 5, "2,5", ",", true}, FitCase{kKindDecimal, 5, "1.2.", ".", false},
        // the separator needs room for a digit after it
        FitCase{kKindDecimal, 5, "1234.", ".", false}, FitCase{kKindDecimal, 5, "123.4", ".", true},
        FitCase{kKindDecimal, 5, "2\xd9\xab" "5", "\xd9\xab", true},  // Arabic separator
        FitCase{kKindSignedDecimal, 6, "-12.5", ".", true}, FitCase{kKindLetters, 4, "LFPG", ".", true},
        FitCase{kKindLetters, 4, "LFP1", ".", false}, FitCase{kKindLettersDigits, 5, "AB12", ".", true},
        FitCase{kKindDigits, 3, "1\t", ".", false}, FitCase{kKindDigits, 3, "\xff", ".", false},
        FitCase{kKindDigits, 3, "", ".", true}));

TEST(InputSpecTest, CapitalsChangeTheTypedText) {
    InputSpec s = Box(kKindLetters, 4, false, 0, 0);
    s.capitals = true;
    // a small letter typed becomes a capital: the typed text is not what the box holds
    EXPECT_FALSE(TextFitsBox(s, "lfpg", "."));
    EXPECT_TRUE(TextFitsBox(s, "LFPG", "."));
}

TEST(InputSpecTest, AcceptedTextNamesTheRange) {
    InputSpec fl = Box(kKindDigits, 3, false, 0, 650);
    fl.note = "flight level";
    EXPECT_EQ(AcceptedText(fl), "a whole number from 0 to 650 (flight level)");
    InputSpec mach = Box(kKindDecimal, 5, true, 0.05, 3);
    mach.decimals = 2;
    mach.note = "Mach number";
    EXPECT_EQ(AcceptedText(mach), "a number from 0.05 to 3.00 with up to 3 decimals (Mach number)");
    EXPECT_TRUE(InputAccepts(mach, "2.999", ".")) << "the decimals it names fit the box";
    InputSpec variation = Box(kKindSignedDecimal, 5, true, -179, 179);
    EXPECT_EQ(AcceptedText(variation),
              "a number from -179 to 179 written with at most 5 characters, sign and point included");
    mach.min = 0;
    EXPECT_EQ(LimitText(mach, mach.min), "0");
    InputSpec optional = fl;
    optional.mayBeEmpty = true;
    EXPECT_EQ(AcceptedText(optional), "a whole number from 0 to 650 (flight level)");
}

struct ScrollCase {
    int origin, decimals, min, max;
    const char* text;
    bool ok;
    int value;
};

class ScrollValueTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(ScrollValueTest, FromText) {
    const ScrollCase& c = GetParam();
    ScrollSpec s;
    s.origin = c.origin;
    s.decimals = c.decimals;
    s.min = c.min;
    s.max = c.max;
    int v = 12345;
    EXPECT_EQ(ScrollValueFromText(s, c.text, v), c.ok) << c.text;
    if (c.ok) {
        EXPECT_EQ(v, c.value) << c.text;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollValueTest,
    ::testing::Values(
        // inHg around 29.92 in hundredths
        ScrollCase{2992, 2, -423, 209, "25.69", true, -423},
        ScrollCase{2992, 2, -423, 209, "32.01", true, 209},
        ScrollCase{2992, 2, -423, 209, "32.02", false, 0},
        ScrollCase{2992, 2, -423, 209, "30", true, 8},
        ScrollCase{2992, 2, -423, 209, "30.1", true, 18},
        ScrollCase{2992, 2, -423, 209, "30.", false, 0},
        ScrollCase{2992, 2, -423, 209, "29.925", false, 0},
        ScrollCase{2992, 2, -423, 209, "+30", false, 0},
        // hPa around 1013
        ScrollCase{1013, 0, -143, 71, "870", true, -143},
        ScrollCase{1013, 0, -143, 71, "1013.0", false, 0},
        ScrollCase{1013, 0, -143, 71, "99999999999999", false, 0},
        // temperature deviation: typed as its box would take it, so without "+"
        ScrollCase{0, 0, -90, 40, "15", true, 15},
        ScrollCase{0, 0, -90, 40, "+15", false, 0},
        ScrollCase{0, 0, -90, 40, "+1", false, 0},
        ScrollCase{0, 0, -90, 40, "-0", true, 0},
        // bank angle 0 to 60: no minus sign at all
        ScrollCase{0, 0, 0, 60, "-0", false, 0},
        ScrollCase{0, 0, 0, 60, "0", true, 0},
        ScrollCase{0, 0, 0, 60, "60", true, 60},
        ScrollCase{0, 0, 0, 60, "61", false, 0},
        ScrollCase{0, 0, -90, 40, "-90", true, -90},
        ScrollCase{0, 0, -90, 40, "+-5", false, 0},
        ScrollCase{0, 0, -90, 40, "-", false, 0},
        ScrollCase{0, 0, -90, 40, "", false, 0}));

}  // namespace
