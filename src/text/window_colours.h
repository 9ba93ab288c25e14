// What a window keeps for its colours for code: the language of its text, the file name it was
// chosen for, the lexer's states at the starts of its lines, and what the rows below the cursor
// line show while that line is edited in the line buffer.
#pragma once

#include <array>
#include <cstdint>

#include "core/startup_options.h"
#include "text/code_language.h"
#include "text/code_lexer.h"
#include "text/line_states.h"

namespace tarn {

struct WindowColours {
    const Language* language = nullptr; // nothing: the text shows in the text attribute
    bool chosen = false;                // the language is the one for the name below
    FileName chosen_for = blank_file_name();
    LineStates line_states; // of the text as it stands, without the line buffer's edits
    // Once the line buffer's line was drawn: the rows below it show the tokens that follow the
    // state at the end of that line (its number in below_cursor_line) as the buffer holds it.
    // Until then they show those of the text.
    bool below_cursor_known = false;
    uint32_t below_cursor_line = 0;
    LexState below_cursor_state;
    // The attribute of each token, worked out for the text attribute it is kept for.
    std::array<uint8_t, token_kinds> palette = {};
    uint16_t palette_for = no_palette; // the text attribute, and 100h on a monochrome display
    static constexpr uint16_t no_palette = 0xFFFF;
};

} // namespace tarn
