// The calculator of the Help menu: on rows 2 to 4 of the editor screen the user types numbers in
// decimal or hexadecimal (Tab switches), chooses add, multiply or divide with +, * and /, and sees
// the running total in both radixes after each number. Esc ends it; its rows stay on the screen,
// with a note on how to remove them, until the text window is drawn again.
#pragma once

namespace tarn {

struct TextEditor;
struct CalculatorState;

void open_calculator(TextEditor& ed, CalculatorState& calc);

} // namespace tarn
