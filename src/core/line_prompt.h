// The line prompt: one line of text asked for with a proposed value, which Enter as the first key
// keeps and any other first key replaces with what is typed. A click on the line acts as Enter,
// a click outside the prompt's box as Esc. The file name prompt and the file chooser's search
// pattern use it.
#pragma once

#include <cstdint>
#include <span>

#include "core/display_state.h"
#include "core/widget_result.h"

namespace tarn {

struct Descriptor;
struct CoreEditor;
struct Popup;

struct LinePrompt {
    uint8_t attribute = attribute::reverse; // of the shown text
    uint8_t row = 0;
    uint8_t column = 0;         // of the first character
    std::span<char> buffer;     // zero-terminated: the proposed value, then the answer
    uint8_t maximum_length = 0; // most characters that can be typed; the buffer holds one more
    uint8_t answer_length = 0;  // set when the user typed an answer
    uint8_t key_class = 0;      // which characters are taken
    const Descriptor* label = nullptr; // drawn first, when there is one
    const Popup* box = nullptr; // the box it is asked in, outside which a click cancels; or none
};

// Asks for the line: accepted (Enter) or cancelled (Esc). After a cancel the buffer holds the
// proposed value as it was on entry. The cursor goes back to where it was.
WidgetResult ask_line(CoreEditor& ed, LinePrompt& prompt);

} // namespace tarn
