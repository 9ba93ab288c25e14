// The signs that confirm a mark: "< First Line >" and "< Last Line >" for the lines of a block,
// "<" and ">" for the ends of the words. A sign stays until a key is pressed (or the mouse is
// used); the key is left for the main loop.
#pragma once

#include <string_view>

namespace tarn {

struct TextEditor;

inline constexpr std::string_view first_line_sign = "< First Line >";
inline constexpr std::string_view last_line_sign = "< Last Line >";
inline constexpr char words_start_sign = '<';
inline constexpr char words_end_sign = '>';

// Waits until a key is in the keyboard buffer, or a paste or a mouse event comes next, without
// taking it.
void wait_until_key_available(TextEditor& ed);
// Draws a block sign in bright text at the screen cursor, cut off at the end of the row so that
// nothing beyond the window is touched, waits for a key and redraws the window over it.
void show_mark_sign(TextEditor& ed, std::string_view text);
// Writes a words sign under the cursor (which does not move), waits for a key and redraws the
// cursor line over it.
void show_words_sign(TextEditor& ed, char sign);

} // namespace tarn
