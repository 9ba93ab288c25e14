/*
 * Converts typed texts to numbers, applies them to a total and formats the results for the screen
 * fields. The functions keep no state between calls; the caller holds the total and passes it in.
 * Decimal texts without a usable number count as 0 instead of raising an error.
 */
#include "calc/calculator_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tarn {

namespace {

constexpr double total_reset_limit = 999'999'999.0;

template <typename... Values> FieldText formatted(const char* format, Values... values) {
    FieldText field;
    const int length = std::snprintf(field.bytes.data(), field.bytes.size(), format, values...);
    // snprintf returns the length the full text would need, so it is cut to the 23 characters that
    // fit before the terminating zero. A failure gives an empty text.
    field.size = length < 0 ? 0 : std::min(static_cast<size_t>(length), field.bytes.size() - 1);
    return field;
}

} // namespace

double decimal_number(std::string_view text) {
    double value = 0.0;
    const std::from_chars_result result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // A lone minus or an empty text is an error and gives 0; 12-3 is none and gives 12.
    return result.ec == std::errc{} ? value : 0.0;
}

int32_t decimal_integer(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    uint32_t value = 0; // wraps as 32-bit arithmetic does, whatever the length of the text
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<uint32_t>(text[i] - '0');
    }
    // Negating while unsigned wraps instead of overflowing a signed value.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

int16_t hexadecimal_number(std::string_view text) {
    uint16_t value = 0;
    uint16_t place = 1; // 1, 16, 256, 4096, then 0: only the last four digits count
    // Runs from the last digit to the first: 1F is 15 * 1 + 1 * 16 = 31.
    for (size_t i = text.size(); i-- > 0;) {
        const char c = text[i];
        const int digit = c >= 'A' && c <= 'F' ? c - 'A' + 10 : c - '0';
        value = static_cast<uint16_t>(value + digit * place);
        place = static_cast<uint16_t>(place * 16);
    }
    return static_cast<int16_t>(value);
}

double apply_number(double total, CalculatorOperator calculator_operator, double number) {
    // The check comes before the operator, so a total of 2,000,000,000 divided by 2 gives 0, while
    // a result above the limit stands until the next number.
    if (total > total_reset_limit) {
        total = 0.0;
    }
    switch (calculator_operator) {
    case CalculatorOperator::Multiply:
        return total * number;
    case CalculatorOperator::Divide:
        return total / (number == 0.0 ? 1.0 : number);
    case CalculatorOperator::Add:
    case CalculatorOperator::End:
        break;
    }
    return total + number;
}

uint16_t total_low_bits(double total) {
    if (!std::isfinite(total)) {
        return 0;
    }
    // The remainder is exact and lies strictly between -65536 and 65536, so it converts safely;
    // its low 16 bits are those of the whole truncated total.
    const double remainder = std::fmod(std::trunc(total), 65536.0);
    // For -70000 the remainder is -4464, whose low 16 bits are EE90.
    return static_cast<uint16_t>(static_cast<int32_t>(remainder));
}

FieldText hexadecimal_text(uint16_t value) {
    return formatted("%X", static_cast<unsigned>(value));
}

FieldText signed_text(int16_t value) {
    return formatted("%d", static_cast<int>(value));
}

FieldText total_text(double total) {
    // With no buffer, snprintf only measures: 9999999999.000 has 14 characters and fits, while
    // 10^10 needs 15 and becomes 1.000000E+10.
    const int fixed_length = std::snprintf(nullptr, 0, "%6.3f", total);
    if (fixed_length <= static_cast<int>(calculator_field_columns)) {
        return formatted("%6.3f", total);
    }
    return formatted("%.6E", total);
}

} // namespace tarn
