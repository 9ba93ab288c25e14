// The calculator's record: the running total, the operator that the next number applies, the
// radix in which numbers are typed and the text typed so far.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

enum class CalculatorOperator : int16_t {
    End = -1, // Esc ended the calculator
    Add = 0,  // shown as "+ -": a negative number subtracts
    Multiply = 1,
    Divide = 2,
};

enum class InputRadix : uint8_t { Decimal = 0, Hexadecimal = 1 };

inline constexpr int calculator_input_capacity = 9; // typed characters

struct CalculatorState {
    double total = 0.0; // the running result; 0 each time the calculator opens
    // Applied by the next number; add each time the calculator opens and after every number.
    CalculatorOperator calculator_operator = CalculatorOperator::Add;
    InputRadix input_radix = InputRadix::Decimal;                 // kept from one use to the next
    std::array<char, calculator_input_capacity + 1> input_text{}; // and a terminating zero
    uint8_t input_length = 0;
};

} // namespace tarn
