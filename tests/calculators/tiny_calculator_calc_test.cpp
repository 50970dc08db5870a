#include "calculators/tiny_calculator_calc.h"

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cli.h"

using namespace tirvolo;

namespace {

// Presses keys given by their captions; a number presses its digits.
void PressAll(TinyCalculator& calc, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const std::string name = TinyCalculatorKeyName(key);
        if (!name.empty()) {
            calc.Press(name);
            continue;
        }
        for (char c : key) {
            ASSERT_TRUE((c >= '0' && c <= '9') || c == '.') << "no key " << key;
            calc.Press(c == '.' ? "cmdPoint" : std::string("cmdnb") + c);
        }
    }
}

struct KeysCase {
    std::vector<std::string> keys;
    const char* display;
    const char* exponent;
    const char* memory;
};

class CalculatorExamples : public ::testing::TestWithParam<KeysCase> {};

TEST_P(CalculatorExamples, Display) {
    const KeysCase& c = GetParam();
    TinyCalculator calc;
    PressAll(calc, c.keys);
    EXPECT_EQ(calc.Display(), c.display);
    EXPECT_EQ(calc.Exponent(), c.exponent);
    EXPECT_EQ(calc.MemoryText(), c.memory);
}

// Expected values by hand (fifteen significant digits of the exact results).
INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorExamples,
    ::testing::Values(
        KeysCase{{"1", "/", "3", "="}, "0.333333333333333", "E+00", "0"},
        KeysCase{{"2", "/", "3", "="}, "0.666666666666667", "E+00", "0"},
        KeysCase{{"20", "10^X"}, "1", "E+20", "0"},
        KeysCase{{"20", "10^X", "+/-"}, "-1", "E+20", "0"},
        KeysCase{{"20", "10^X", "+/-", "X", "2", "="}, "-2", "E+20", "0"},
        KeysCase{{"5", "+/-", "10^X"}, "1", "E-05", "0"},
        KeysCase{{"4", "+/-", "10^X"}, "0.0001", "E+00", "0"},
        KeysCase{{"15", "10^X"}, "1", "E+15", "0"},
        KeysCase{{"14", "10^X"}, "100000000000000", "E+00", "0"},
        KeysCase{{"2", "ASIN"}, "Invalid argument", "E+00", "0"},
        KeysCase{{"1", "ASIN"}, "90", "E+00", "0"},
        KeysCase{{"1", "ACOS"}, "0", "E+00", "0"},
        // The program's pi (3.14159265358979) is a little short of the true one:
        // the degree factors differ from the exact ones by about 1.03e-15
        // relative, which shows in the fifteenth digit.
        KeysCase{{"0.5", "ACOS"}, "60.0000000000001", "E+00", "0"},
        KeysCase{{"30", "SIN"}, "0.5", "E+00", "0"},
        KeysCase{{"60", "COS"}, "0.500000000000001", "E+00", "0"},
        KeysCase{{"45", "TAN"}, "0.999999999999998", "E+00", "0"},
        KeysCase{{"1", "ATAN"}, "45", "E+00", "0"},
        KeysCase{{"12", "X2"}, "144", "E+00", "0"},
        KeysCase{{"2", "SQRT"}, "1.4142135623731", "E+00", "0"},
        KeysCase{{"4", "1/X"}, "0.25", "E+00", "0"},
        KeysCase{{"1", "LN"}, "0", "E+00", "0"},
        KeysCase{{"1000", "LOG"}, "3", "E+00", "0"},
        KeysCase{{"1024", "Log2"}, "10", "E+00", "0"},
        KeysCase{{"1", "e^X"}, "2.71828182845905", "E+00", "0"},
        KeysCase{{"Pi"}, "3.14159265358979", "E+00", "0"},
        KeysCase{{"9", "Pi"}, "3.14159265358979", "E+00", "0"},
        KeysCase{{"7", "--", "9", "="}, "-2", "E+00", "0"},
        KeysCase{{"1.5", "+", "2.25", "="}, "3.75", "E+00", "0"},
        KeysCase{{"6", "X", "7", "="}, "42", "E+00", "0"},
        // Keys that are not pending leave the display alone.
        KeysCase{{"5", "X", "+", "2", "="}, "10", "E+00", "0"},
        // Separator: alone at load and after "=", "0." after a cleared entry.
        KeysCase{{"."}, ".", "E+00", "0"},
        KeysCase{{"1", "+", "1", "=", "."}, ".", "E+00", "0"},
        KeysCase{{"5", "C", "."}, "0.", "E+00", "0"},
        KeysCase{{"1.2.3"}, "1.23", "E+00", "0"},
        KeysCase{{"0", "0", "7"}, "7", "E+00", "0"},
        // Sign change and backspace.
        KeysCase{{"+/-"}, "-", "E+00", "0"},
        KeysCase{{"+/-", "+/-"}, "0", "E+00", "0"},
        KeysCase{{"12", "<--"}, "1", "E+00", "0"},
        KeysCase{{"1", "<--"}, "0", "E+00", "0"},
        KeysCase{{"-", "5", "="}, "-5", "E+00", "0"},
        // A sign typed before the digits of a new entry stays in front of them.
        KeysCase{{"+/-", "5"}, "-5", "E+00", "0"},
        KeysCase{{"1", "+", "1", "=", "C", "+/-", "5"}, "-5", "E+00", "0"},
        KeysCase{{"+/-", ".", "5"}, "-.5", "E+00", "0"},
        KeysCase{{"+/-", "5", "X", "2", "="}, "-10", "E+00", "0"},
        // The separator that leaves an error state starts the new number.
        KeysCase{{"200", "10^X", "X2", ".", "5"}, ".5", "E+00", "0"},
        // Memory: RCL leaves the entry open, CE clears the memory, C keeps it.
        KeysCase{{"12.5", "STO", "C", "RCL", "3"}, "12.53", "E+00", "12.5"},
        KeysCase{{"12.5", "STO", "C"}, "0", "E+00", "12.5"},
        KeysCase{{"12.5", "STO", "CE"}, "0", "E+00", "0"},
        KeysCase{{"2", "M+", "M+", "M+"}, "2", "E+00", "6"},
        KeysCase{{"20", "10^X", "STO"}, "1", "E+20", "1E+20"},
        KeysCase{{"308", "10^X", "STO", "M+"}, "1", "E+308", "0"}));

TEST(CalculatorEntry, FifteenDigitsAtMost) {
    TinyCalculator calc;
    PressAll(calc, {"1234567890123456"});
    EXPECT_EQ(calc.Display(), "123456789012345");
    TinyCalculator signed_;
    PressAll(signed_, {"1", "+/-", "2345678901234.5678"});
    EXPECT_EQ(signed_.Display(), "-12345678901234.5") << "sign and separator do not count";
    TinyCalculator fraction;
    PressAll(fraction, {".123456789012345678"});
    EXPECT_EQ(fraction.Display(), ".123456789012345");
}

TEST(CalculatorErrors, DivisionByZeroDisablesTheKeysUntilANewNumber) {
    TinyCalculator calc;
    PressAll(calc, {"1", "/", "0", "="});
    EXPECT_EQ(calc.Display(), "Division by zero");
    EXPECT_EQ(calc.ErrorText(), "Division by zero");
    for (const char* key : {"cmdop0", "cmdop1", "cmdop2", "cmdop3", "cmdResult", "cmdchgsign", "cback",
                            "cmdfct0", "cmdfct14", "cmdSTO", "cmdRCL", "cmdMAdd"})
        EXPECT_FALSE(calc.Enabled(key)) << key;
    EXPECT_FALSE(calc.FunctionsEnabled());
    EXPECT_FALSE(calc.MemoryEnabled());
    for (const char* key : {"cmdnb5", "cmdPoint", "cmdCLEAR", "cmdCLEARALL"}) EXPECT_TRUE(calc.Enabled(key)) << key;
    EXPECT_FALSE(calc.Press("cmdfct0"));
    EXPECT_FALSE(calc.KeyPress('-'));
    EXPECT_FALSE(calc.KeyPress(8));
    EXPECT_EQ(calc.Display(), "Division by zero");
    EXPECT_TRUE(calc.Press("cmdnb5"));
    EXPECT_EQ(calc.Display(), "5");
    EXPECT_EQ(calc.ErrorText(), "");
    for (const char* key : {"cmdop0", "cmdop3", "cmdchgsign", "cback", "cmdfct0", "cmdSTO"})
        EXPECT_TRUE(calc.Enabled(key)) << key;
    EXPECT_FALSE(calc.Enabled("cmdResult"));
}

struct ErrorCase {
    std::vector<std::string> keys;
    const char* text;
};

class CalculatorErrorTexts : public ::testing::TestWithParam<ErrorCase> {};

// Every fault is detected before it can reach the display: no "nan" or "inf".
TEST_P(CalculatorErrorTexts, Shown) {
    TinyCalculator calc;
    PressAll(calc, GetParam().keys);
    EXPECT_EQ(calc.Display(), GetParam().text);
    EXPECT_TRUE(calc.ErrorShown());
    EXPECT_EQ(calc.Exponent(), "E+00");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CalculatorErrorTexts,
    ::testing::Values(ErrorCase{{"1", "/", "0", "="}, kCalcDivisionByZero},
                      ErrorCase{{"0", "/", "0", "="}, kCalcDivisionByZero},
                      ErrorCase{{"0", "1/X"}, kCalcDivisionByZero},
                      ErrorCase{{"2", "ASIN"}, kCalcInvalidArgument},
                      ErrorCase{{"1.0001", "+/-", "ACOS"}, kCalcInvalidArgument},
                      ErrorCase{{"4", "+/-", "SQRT"}, kCalcInvalidArgument},
                      ErrorCase{{"0", "LN"}, kCalcInvalidArgument},
                      ErrorCase{{"5", "+/-", "LOG"}, kCalcInvalidArgument},
                      ErrorCase{{"0", "Log2"}, kCalcInvalidArgument},
                      ErrorCase{{"710", "e^X"}, kCalcOverflow},
                      ErrorCase{{"309", "10^X"}, kCalcOverflow},
                      ErrorCase{{"200", "10^X", "X2"}, kCalcOverflow},
                      ErrorCase{{"300", "10^X", "STO", "X", "RCL", "="}, kCalcOverflow},
                      ErrorCase{{"308", "10^X", "STO", "+", "RCL", "="}, kCalcOverflow},
                      ErrorCase{{"308", "10^X", "+/-", "STO", "--", "308", "10^X", "="}, kCalcOverflow},
                      // Digits typed onto a recalled exponent beyond the double range.
                      ErrorCase{{"308", "10^X", "STO", "C", "1", "RCL", "99", "SIN"}, kCalcOverflow}));

TEST(CalculatorClear, CAndCE) {
    TinyCalculator calc;
    PressAll(calc, {"5", "STO", "C", "8", "X"});
    EXPECT_TRUE(calc.Enabled("cmdResult"));
    EXPECT_FALSE(calc.Enabled("cmdop0"));
    PressAll(calc, {"C"});  // keeps the pending operation
    EXPECT_TRUE(calc.Enabled("cmdResult"));
    PressAll(calc, {"3", "="});
    EXPECT_EQ(calc.Display(), "24");
    EXPECT_EQ(calc.MemoryText(), "5");
    PressAll(calc, {"X", "CE"});  // abandons it and clears the memory
    EXPECT_FALSE(calc.Enabled("cmdResult"));
    EXPECT_TRUE(calc.Enabled("cmdop0"));
    EXPECT_EQ(calc.MemoryText(), "0");
    EXPECT_EQ(calc.Display(), "0");
}

TEST(CalculatorKeyboard, KeysAsTheirButtons) {
    TinyCalculator calc;
    for (int code : {'1', ',', '5', '-'}) EXPECT_TRUE(calc.KeyPress(code));
    EXPECT_EQ(calc.Display(), "-1.5");
    EXPECT_TRUE(calc.KeyPress(8));
    EXPECT_EQ(calc.Display(), "-1.");
    EXPECT_FALSE(calc.KeyPress('+'));
    EXPECT_FALSE(calc.KeyPress('='));
    EXPECT_FALSE(calc.KeyPress('*'));
    EXPECT_EQ(calc.Display(), "-1.");
}

TEST(CalculatorSeparator, TheLocaleSeparator) {
    TinyCalculator calc(",");
    PressAll(calc, {"1", "/", "4", "="});
    EXPECT_EQ(calc.Display(), "0,25");
    PressAll(calc, {"X", "2", ",", "5", "="});
    EXPECT_EQ(calc.Display(), "0,625");
    EXPECT_EQ(TinyCalculatorKeys(",")[10].caption, ",");
}

TEST(CalculatorNumberText, GeneralFormat) {
    EXPECT_EQ(CalculatorNumberText(1.5e20, "."), "1.5E+20");
    EXPECT_EQ(CalculatorNumberText(-2.5e-7, "."), "-2.5E-07");
    EXPECT_EQ(CalculatorNumberText(1e300, "."), "1E+300");
    EXPECT_EQ(CalculatorNumberText(123456789012345.0, "."), "123456789012345");
    EXPECT_EQ(CalculatorNumberText(999999999999999.9, "."), "1E+15");
    EXPECT_EQ(CalculatorNumberText(0.1 + 0.2, "."), "0.3");
    EXPECT_EQ(CalculatorNumberText(-0.001, ","), "-0,001");
    EXPECT_EQ(CalculatorNumberText(0, "."), "0");
}

TEST(CalcCommand, ExamplesAndUnknownKeys) {
    std::ostringstream out, err;
    EXPECT_EQ(RunCli({"calc", "1", "/", "3", "="}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "Display: 0.333333333333333\nExponent: E+00\nMemory: 0\n");
    std::ostringstream out2, err2;
    EXPECT_EQ(RunCli({"calc", "1", "/", "0", "=", "5", "x", "2", "=", "--json"}, out2, err2), 0) << err2.str();
    EXPECT_EQ(out2.str(), "{\"display\":10,\"exponent\":\"E+00\",\"memory\":0}\n");
    std::ostringstream out3, err3;
    // The display's error text refuses the calculation: status 3, the text on
    // standard error.
    EXPECT_EQ(RunCli({"calc", "--json", "1", "/", "0", "="}, out3, err3), 3);
    EXPECT_EQ(out3.str(), "{\"error\":\"Division by zero\"}\n");
    EXPECT_EQ(err3.str(), "tirvolo-cli: Division by zero\n");
    std::ostringstream out4, err4;
    EXPECT_EQ(RunCli({"calc", "2", "SINE"}, out4, err4), 2);
    EXPECT_NE(err4.str().find("unknown key 'SINE'"), std::string::npos);
    std::ostringstream out5, err5;
    EXPECT_EQ(RunCli({"calc"}, out5, err5), 2);
}

}  // namespace
