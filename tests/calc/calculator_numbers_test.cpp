/*
 * Checks the calculator's arithmetic and number formatting without a screen, each test running a
 * table of cases through the functions. Typed text becomes a number by decimal_number,
 * decimal_integer or hexadecimal_number, apply_number combines it with the running total, and
 * total_text and hexadecimal_text turn results into what the fields show. Hexadecimal values keep
 * only 16 bits, so large and negative numbers wrap.
 */
#include "calc/calculator_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tarn {
namespace {

// Reading stops at the first character that cannot continue the number: "1.2.3" ends at the second
// point, and "5-3" at the minus, which counts only in front. Text with no digits to read gives 0.
TEST(CalculatorNumbers, DecimalNumberTakesTheLongestStartThatIsANumber) {
    struct Case {
        const char* text;
        double value;
    };
    // clang-format off
    const Case cases[] = {
        {"", 0.0}, {"-", 0.0}, {".", 0.0}, {"--5", 0.0},
        {"12.75", 12.75}, {"-5", -5.0}, {"-.5", -0.5}, {"0.001", 0.001},
        {"1.2.3", 1.2}, {"5-3", 5.0}, {"999999999", 999999999.0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Compares exactly, so the result must be the same double as the compiler's literal, 0.001
        // included. A negative zero would still pass as 0.0.
        EXPECT_EQ(decimal_number(c.text), c.value) << '"' << c.text << '"';
    }
}

// What the live hexadecimal field shows for a decimal text: the low 16 bits of its integer value.
TEST(CalculatorNumbers, DecimalIntegerAsTheLiveHexadecimalFieldShowsIt) {
    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"12.7", "C"},         {"-", "0"},       {"-5", "FFFB"},
        {"65536", "0"},        {"6553", "1999"}, {"", "0"},
        {"999999999", "C9FF"}, {"7-1", "7"},     {"-999999999", "3601"},
    };
    for (const Case& c : cases) {
        // The cast wraps modulo 65536: -5 becomes 65531, FFFB, and 999999999, which is 3B9AC9FF,
        // keeps C9FF.
        const auto low_bits = static_cast<uint16_t>(decimal_integer(c.text));
        EXPECT_EQ(hexadecimal_text(low_bits).view(), c.shown) << '"' << c.text << '"';
    }
}

// Earlier digits drop out: "12345" is read as 2345h, 9029. From 8000h upwards the value is
// negative, so F012h, 61458, gives 61458 - 65536 = -4078.
TEST(CalculatorNumbers, HexadecimalNumberCountsTheLastFourDigitsAsSigned) {
    struct Case {
        const char* text;
        int16_t value;
        const char* shown; // "%d", the live decimal field
    };
    const Case cases[] = {
        {"", 0, "0"},
        {"FF", 255, "255"},
        {"FFFF", -1, "-1"},
        {"12345", 9029, "9029"},
        {"7FFF", 32767, "32767"},
        {"8000", -32768, "-32768"},
        {"ABCDEF012", -4078, "-4078"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hexadecimal_number(c.text), c.value) << c.text;
        EXPECT_EQ(signed_text(hexadecimal_number(c.text)).view(), c.shown) << c.text;
    }
}

// The limit is tested on the total before the number is applied. So 999999999 + 999999999 may
// reach 1999999998, but the next step starts from 0, and 999999999.5 times 2 gives 0.
TEST(CalculatorNumbers, ApplyNumberResetsLargePositiveTotalsAndDividesByOneForZero) {
    struct Case {
        double total;
        CalculatorOperator op;
        double number;
        double result;
    };
    constexpr auto add = CalculatorOperator::Add;
    constexpr auto multiply = CalculatorOperator::Multiply;
    constexpr auto divide = CalculatorOperator::Divide;
    const Case cases[] = {
        {5, multiply, 3, 15},
        {15, divide, 0, 15},
        {15, divide, -0.0, 15},
        {15, divide, 4, 3.75},
        {999999999, add, 999999999, 1999999998},
        {1999999998, add, 1, 1}, // above the limit: starts again from 0
        {999999999.5, multiply, 2, 0},
        {-999999999, multiply, 999999999, -999999998000000001.0},
        {-1e18, add, 1, -1e18 + 1}, // negative totals are never reset
        {7, add, 0, 7},
        {7, multiply, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(apply_number(c.total, c.op, c.number), c.result)
            << c.total << " op " << static_cast<int>(c.op) << " " << c.number;
    }
}

// The decimal text is padded on the left to six columns and changes to an exponent when it would
// need more than 14: -999999999.000 just fits, 10000000000.000 does not. The hexadecimal text
// drops the fraction towards zero, so -3.75 becomes -3, FFFD.
TEST(CalculatorNumbers, TotalTexts) {
    struct Case {
        double total;
        const char* decimal;
        const char* hexadecimal;
    };
    const double infinity = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0, " 0.000", "0"},
        {15, "15.000", "F"},
        {-1, "-1.000", "FFFF"},
        {70000, "70000.000", "1170"},
        {3.75, " 3.750", "3"},
        {-3.75, "-3.750", "FFFD"},
        {1999999998, "1999999998.000", "93FE"},
        {-999999999, "-999999999.000", "3601"},
        // Totals whose fixed text would run past the field's 14 columns.
        {1e10, "1.000000E+10", "E400"},
        {-999999998000000001.0, "-1.000000E+18", "9400"},
        {-1e300, "-1.000000E+300", "0"},
        {-infinity, "  -inf", "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(total_text(c.total).view(), c.decimal) << c.total;
        EXPECT_EQ(hexadecimal_text(total_low_bits(c.total)).view(), c.hexadecimal) << c.total;
    }
    // C++ leaves the conversion of a NaN to an integer undefined, so total_low_bits has to settle
    // on 0 itself.
    EXPECT_EQ(total_low_bits(std::nan("")), 0);
    // Only the length is fixed here, not the wording: the text must fit the field.
    EXPECT_LE(total_text(std::nan("")).size, calculator_field_columns);
}

} // namespace
} // namespace tarn
