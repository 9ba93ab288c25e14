// The main loop: waits for keys while keeping the lock-key indicators and the clock current, and
// hands each key to typing, to Enter, Backspace or Tab, or through the main key table to a
// command. It returns when a command has set the quit flag.
#pragma once

#include <cstdint>

#include "core/screen_writer.h"

namespace tarn {

struct Editor;

// Runs until the quit flag is set. The wait for the first key (with the title line on row 0) is
// made once; entering again goes on with the loop.
void main_loop(Editor& ed);

// Types a character into the text: the cell under the cursor, the line buffer, one column right.
void type_character(Editor& ed, uint8_t character);

} // namespace tarn
