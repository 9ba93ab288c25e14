// The input form: one or more fixed-length fields edited in place, with the cursor moving between
// and inside the fields, insert and overwrite modes, and a key of the form's own that ends it. A
// click on a character of a field puts the cursor there.
// The option, run option, find and change dialogs ask for their values through it.
#pragma once

#include <cstdint>
#include <span>

#include "core/widget_result.h"

namespace tarn {

struct CoreEditor;

// A field of a form. Its buffer belongs to the caller and has exactly as many bytes as the field
// has characters, blank-padded and without a terminator.
struct FormField {
    uint8_t row = 0;
    uint8_t column = 0;     // column of the first character
    uint8_t key_class = 0;  // which characters the field takes
    std::span<char> buffer; // its size is the field's length
    // For a field that takes any character: as long as the buffer, the character code page 437
    // lacks at each place (typed, it comes whole from the terminal), whose byte in the buffer is
    // then a stand-in; 0 where the buffer's byte is the character. Empty: the field takes what
    // code page 437 has, and beeps at any other.
    std::span<char32_t> beyond = {};
};

struct InputForm {
    uint8_t finish_key = 0x44; // scan code of the extended key that accepts the form (F10)
    std::span<const FormField> fields;
};

// Edits the fields until the finish key (accepted) or Esc (cancelled). Either way the buffers
// hold what was typed: callers that must not keep the changes copy their values first. Insert
// mode starts off every time; the cursor goes back to where it was.
WidgetResult edit_form(CoreEditor& ed, const InputForm& form);

} // namespace tarn
