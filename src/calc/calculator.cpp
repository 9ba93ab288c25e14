/*
 * Runs a modal calculator over the top rows of the text screen. One loop reads a number key by
 * key, applies it with the current operator to the running total, shows the result and clears the
 * input fields, until Esc or a mouse click makes the reader return nothing. The calculator's
 * record carries the typed text, radix, operator and total between the steps, and the screen is
 * redrawn from it after each change. Plain text takes its colour from the cells already there, so
 * the rows must be cleared to the calculator's attribute before a field is written.
 */
#include "calc/calculator.h"

#include <array>
#include <optional>
#include <string_view>

#include "calc/calculator_numbers.h"
#include "core/key_bytes.h"
#include "core/screen_writer.h"
#include "pc/mouse_driver.h"
#include "text/saved_cursor.h"
#include "text/text_editor.h"
#include "text/windows.h"

namespace tarn {

namespace {

constexpr uint8_t decimal_row = 2;
constexpr uint8_t hexadecimal_row = 3;
// Each field starts right after its label: "Input Dec:" is 10 characters from column 1, so its
// field begins at 11; "Total Dec:" starts at 29, so its field begins at 39. With 14 columns each
// they cover 11 to 24 and 39 to 52.
constexpr uint8_t input_column = 11;
constexpr uint8_t total_column = 39;
constexpr uint8_t calculator_attribute = attribute::normal;
constexpr uint8_t current_operator_attribute = attribute::reverse;
// A divider above this row would lie under the calculator.
constexpr uint8_t lowest_free_divider_row = 5;

// There is no terminating zero, so the descriptor that draws this line must give the length
// itself.
constexpr std::array<char, 80> lower_half_blocks = [] {
    std::array<char, 80> line{};
    line.fill('\xDC'); // ▄
    return line;
}();

// clang-format off
constexpr Descriptor input_labels{calculator_attribute, 2, 1, "Input Dec:\nInput Hex:"};
constexpr Descriptor total_labels{calculator_attribute, 2, 29, "Total Dec:\nTotal Hex:"};
constexpr Descriptor key_labels{calculator_attribute, 2, 57, "Esc Exit      Tab Radix"};
constexpr Descriptor bottom_line{calculator_attribute, 4, 0, {lower_half_blocks.data(), 80}};
constexpr Descriptor closing_note{calculator_attribute, 4, 9,
    " Press END key or Scroll Text to erase Calculator from screen. "};

// The operator display on row 3, in the order of the operator values.
struct OperatorPlace {
    uint8_t column;
    std::string_view text;
};
constexpr std::array<OperatorPlace, 3> operator_places = {{
    {60, "+ -"}, {68, " * "}, {76, " / "},
}};
constexpr std::string_view blank_field = "              ";
// clang-format on
static_assert(blank_field.size() == calculator_field_columns);

uint8_t input_row(InputRadix radix) {
    return radix == InputRadix::Decimal ? decimal_row : hexadecimal_row;
}

// Text goes to the screen as DOS console output does: at the cursor, which it moves on, and in
// the attributes the cells already have.
void write_at(TextEditor& ed, uint8_t row, uint8_t column, std::string_view text) {
    ed.pc.video.set_cursor(row, column);
    for (const char c : text) {
        ed.pc.console.write_char(static_cast<uint8_t>(c));
    }
}

// Blanking the whole field first removes what a longer earlier text would leave behind, such as
// the "45" of 12345 under a new 123. An empty text just clears the field.
void show_in_field(TextEditor& ed, uint8_t row, uint8_t column, std::string_view text) {
    write_at(ed, row, column, blank_field);
    write_at(ed, row, column, text);
}

// All three operators are drawn again each time, so the one chosen before loses its reverse
// attribute. The operator's value is the index into the table.
void draw_operators(TextEditor& ed, const CalculatorState& calc) {
    const auto current = static_cast<size_t>(calc.calculator_operator);
    for (size_t i = 0; i < operator_places.size(); ++i) {
        const uint8_t attribute = i == current ? current_operator_attribute : calculator_attribute;
        draw_descriptor(ed, Descriptor{attribute, hexadecimal_row, operator_places[i].column,
                                       operator_places[i].text});
    }
}

// The view points into the record's own buffer, so it must be taken anew after a key changes the
// text.
std::string_view input_text(const CalculatorState& calc) {
    return {calc.input_text.data(), calc.input_length};
}

// The input field of the other radix shows the value of the text typed so far.
void show_other_radix(TextEditor& ed, const CalculatorState& calc) {
    if (calc.input_radix == InputRadix::Decimal) {
        // The field holds 16 bits, so larger values wrap: 65537 shows as 1, and -1 shows as FFFF.
        const auto value = static_cast<uint16_t>(decimal_integer(input_text(calc)));
        show_in_field(ed, hexadecimal_row, input_column, hexadecimal_text(value).view());
    } else {
        const int16_t value = hexadecimal_number(input_text(calc));
        show_in_field(ed, decimal_row, input_column, signed_text(value).view());
    }
}

// This checks single characters, not their order: "1-2" can be typed, and the number parser then
// takes the 1. A plus sign never gets here, because the key loop takes it as an operator.
bool accepted(InputRadix radix, uint8_t character) {
    const bool digit = character >= '0' && character <= '9';
    if (radix == InputRadix::Decimal) {
        return digit || character == '.' || character == '-';
    }
    return digit || (character >= 'A' && character <= 'F') ||
           (character >= 'a' && character <= 'f');
}

void type_into_number(TextEditor& ed, CalculatorState& calc, uint8_t character) {
    // Stopping at the capacity keeps the buffer's last element free for the terminating zero.
    if (calc.input_length == calculator_input_capacity || !accepted(calc.input_radix, character)) {
        return;
    }
    if (character >= 'a' && character <= 'f') {
        character = static_cast<uint8_t>(character - 'a' + 'A');
    }
    calc.input_text[calc.input_length++] = static_cast<char>(character);
    calc.input_text[calc.input_length] = 0;
    show_other_radix(ed, calc);
    // The typed text is written last so that the cursor ends up behind it, ready for the next
    // character.
    write_at(ed, input_row(calc.input_radix), input_column, input_text(calc));
}

void remove_last_character(TextEditor& ed, CalculatorState& calc) {
    if (calc.input_length == 0) {
        return;
    }
    calc.input_text[--calc.input_length] = 0;
    const uint8_t row = input_row(calc.input_radix);
    const auto column = static_cast<uint8_t>(input_column + calc.input_length);
    // Writing the blank moves the cursor on, and showing the other radix moves it to another row,
    // so it is set back afterwards. Going from "12" to "1" blanks column 12 and leaves the cursor
    // there.
    write_at(ed, row, column, " ");
    show_other_radix(ed, calc);
    ed.pc.video.set_cursor(row, column);
}

// The typed text is untouched, so an operator may be chosen before or after the digits of the
// number it applies to; the last one chosen before Enter counts.
void choose_operator(TextEditor& ed, CalculatorState& calc,
                     CalculatorOperator calculator_operator) {
    calc.calculator_operator = calculator_operator;
    draw_operators(ed, calc);
}

// Reads one number in the current radix; nothing when Esc ends the calculator.
std::optional<double> read_number(TextEditor& ed, CalculatorState& calc) {
    calc.input_length = 0;
    calc.input_text[0] = 0;
    ed.pc.video.set_cursor(input_row(calc.input_radix), input_column);
    for (;;) {
        // A mouse event comes back as a value; without one a key is waiting, which is read below.
        // Mouse events other than clicks are ignored.
        if (const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse()) {
            if (pc::is_click(*event)) {
                calc.calculator_operator = CalculatorOperator::End; // a click closes it as Esc
                return std::nullopt;
            }
            continue;
        }
        const uint8_t character = ed.pc.console.direct_input();
        switch (character) {
        case 0:
            // A key without a character (a function or cursor key): its scan code, which
            // follows, is no typed character.
            static_cast<void>(ed.pc.console.direct_input());
            break;
        case key_byte::escape:
            calc.calculator_operator = CalculatorOperator::End;
            return std::nullopt;
        case key_byte::enter:
            // Enter on an empty decimal field still returns a number, 0, which leaves a sum
            // unchanged but turns a product into 0.
            if (calc.input_radix == InputRadix::Decimal) {
                return decimal_number(input_text(calc));
            }
            return hexadecimal_number(input_text(calc));
        case key_byte::backspace:
            remove_last_character(ed, calc);
            break;
        case key_byte::tab:
            // The radix changes only while nothing is typed, so digits entered in one radix are
            // never read in the other.
            if (calc.input_length == 0) {
                calc.input_radix = calc.input_radix == InputRadix::Decimal ? InputRadix::Hexadecimal
                                                                           : InputRadix::Decimal;
                ed.pc.video.set_cursor(input_row(calc.input_radix), input_column);
            }
            break;
        case '+':
            choose_operator(ed, calc, CalculatorOperator::Add);
            break;
        case '*':
            choose_operator(ed, calc, CalculatorOperator::Multiply);
            break;
        case '/':
            choose_operator(ed, calc, CalculatorOperator::Divide);
            break;
        default:
            type_into_number(ed, calc, character);
        }
    }
}

// The two fields can differ in what they tell: a total of -1.5 shows as FFFF in hexadecimal, where
// the fraction is dropped, and as -1.500 in decimal.
void show_total(TextEditor& ed, const CalculatorState& calc) {
    const double total = calc.total;
    show_in_field(ed, hexadecimal_row, total_column,
                  hexadecimal_text(total_low_bits(total)).view());
    show_in_field(ed, decimal_row, total_column, total_text(total).view());
}

// With two windows on the screen, a divider on rows 2 to 4 is moved down out of the calculator's
// way. The divider moves keep the cursor where they put it, so they run with the cursor shown.
void make_room_below_calculator(TextEditor& ed) {
    if (!ed.windows.secondary_open) {
        return;
    }
    // Showing and hiding the cursor form a pair around the divider moves, so the cursor is hidden
    // again on return, as it is expected to be on entry.
    restore_cursor(ed);
    if (ed.windows.divider_row < lowest_free_divider_row) {
        divider_down(ed);
        divider_down(ed);
    }
    hide_cursor(ed);
}

} // namespace

void open_calculator(TextEditor& ed, CalculatorState& calc) {
    make_room_below_calculator(ed);
    // Scrolling by 0 lines clears the area and gives its cells the attribute that later field
    // texts keep. Row 4 is left out because the bottom line covers all 80 columns of it.
    ed.pc.video.scroll_up(0, calculator_attribute, decimal_row, 0, hexadecimal_row, 79);
    draw_descriptor(ed, bottom_line);
    calc.total = 0.0;
    calc.calculator_operator = CalculatorOperator::Add;
    draw_descriptor(ed, input_labels);
    draw_descriptor(ed, total_labels);
    draw_descriptor(ed, key_labels);
    draw_operators(ed, calc);
    // The operator goes back to add after each number, but only once it has been applied: 6 Enter,
    // * 7 Enter gives 42, and then 2 Enter gives 44.
    while (const std::optional<double> number = read_number(ed, calc)) {
        calc.total = apply_number(calc.total, calc.calculator_operator, *number);
        show_total(ed, calc);
        // Reading the next number resets the typed text but not the screen, so both input fields
        // are blanked here.
        show_in_field(ed, decimal_row, input_column, {});
        show_in_field(ed, hexadecimal_row, input_column, {});
        choose_operator(ed, calc, CalculatorOperator::Add);
    }
    draw_descriptor(ed, closing_note);
}

} // namespace tarn
