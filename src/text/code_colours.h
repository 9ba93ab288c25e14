// Colours for code in the text window: each window's text is of the language its file's name (or
// the #! of its first line) names, and a row's cells take the colours of its line's tokens over
// the window's background; on a monochrome display only bright and normal text. Ctrl+F5 turns
// them off and on for the session. Marked signs, the divider, the status row and every popup are
// drawn as they always were: only the text window's rows take these colours.
//
// The text's store meets the colours in two places, and only there: the text window asks for the
// attributes of a row (draw_text_row and draw_cursor_line), and every change of the text says
// from which line on (text_changed_from, or text_replaced for a text loaded or emptied). The
// lexer's states are kept per line, from the top of the text down, so a row costs the lexing of
// its own line.
#pragma once

#include <cstdint>
#include <span>

#include "text/code_lexer.h"
#include "text/line_codec.h"

namespace tarn {

struct TextEditor;

// The walk of the colours down the rows of the active window: the lexer's state at the start
// of the next line drawn, and that line's number.
struct ColourWalk {
    bool on = false;                            // the window shows colours for code
    uint64_t line_number = 0;                   // of the next line drawn, from 1
    LexState state;                             // at that line's start
    bool records_states = true;                 // its states are the text's: the window keeps them
    std::array<uint8_t, token_kinds> palette{}; // the attribute of each token
};

// The walk from the line of this number in the active text. Off when colours for code are off or
// the text is of no language.
ColourWalk colour_walk(TextEditor& ed, uint64_t line_number);

// The attributes of the row that shows the walk's line (all its characters; the row from the
// window's horizontal offset on, one attribute for each of the window's columns), and the walk
// moved on to the next line.
void colour_row(TextEditor& ed, ColourWalk& walk, std::span<const Character> line,
                std::span<uint8_t> attributes);

// Whether the active window shows colours for code: they are on and its text is of a language.
bool shows_code_colours(TextEditor& ed);

// The active text changed in the line of this number: the lines below it may lex otherwise.
void text_changed_from(TextEditor& ed, uint64_t line_number);
// The active text is a new one (loaded or emptied): its language is chosen again.
void text_replaced(TextEditor& ed);

// The active window's file was saved under another name: the window is drawn again when the
// name is of another language.
void file_renamed(TextEditor& ed);

// Ctrl+F5: colours for code off, or on again, in both windows.
void toggle_code_colours(TextEditor& ed);

} // namespace tarn
