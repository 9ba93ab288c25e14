// The calculator's arithmetic: the values of typed texts, the operators applied to the total, and
// the texts that its fields show, parsed and formatted by the standard library.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calc/calculator_state.h"

namespace tarn {

// The value of a decimal text when Enter is pressed: that of its longest start that forms a
// number (an optional "-", digits, an optional "." and digits), 0 when none does.
double decimal_number(std::string_view text);
// The integer value of a decimal text that the live hexadecimal field shows: one optional sign,
// then the digits up to the first other character, in 32-bit arithmetic.
int32_t decimal_integer(std::string_view text);
// The value of a hexadecimal text (digits 0-9 and A-F): the last four digits in 16-bit arithmetic,
// taken as signed, so FFFF is -1 and 12345 is 9029.
int16_t hexadecimal_number(std::string_view text);

// Totals above 999,999,999 start again from 0 before a number is applied (negative totals are
// kept); a division by 0 divides by 1.
double apply_number(double total, CalculatorOperator calculator_operator, double number);

// The low 16 bits of the total truncated toward zero: -1 gives FFFF, 70,000 gives 1170. A total
// that is no number or infinite gives 0.
uint16_t total_low_bits(double total);

// The text of a field, at most 14 characters, the width of a field.
struct FieldText {
    std::array<char, 24> bytes{};
    size_t size = 0;
    std::string_view view() const { return {bytes.data(), size}; }
};
inline constexpr size_t calculator_field_columns = 14;

FieldText hexadecimal_text(uint16_t value); // "%X"
FieldText signed_text(int16_t value);       // "%d"
// The total with "%6.3f"; one whose text would not fit the field (from 10^10 up, from -10^9
// down) with "%.6E" instead, which always does.
FieldText total_text(double total);

} // namespace tarn
