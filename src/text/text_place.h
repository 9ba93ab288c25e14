// A place in the active text, a line by its number and a column in it, and the jump that takes
// the cursor there: go to line, the messages of a program, the command line's line numbers and
// the cursor kept over a program's run all go through it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tarn {

struct TextEditor;

struct TextPlace {
    uint64_t line_number = 1; // counted from 1
    size_t column = 0;        // counted from 0
};

// The largest line or column number a place is read with.
inline constexpr uint64_t largest_place_number = 4'294'967'295;

// "N" or "N:C" as the user types them (line and column counted from 1, blanks around them
// allowed); nothing for anything else, for a 0 and for a number beyond 4,294,967,295.
std::optional<TextPlace> parse_text_place(std::string_view text);

// The cursor's place in the active window.
TextPlace cursor_place(const TextEditor& ed);

// The number of the active text's last line: the line that holds its last characters (an empty
// text has line 1).
uint64_t last_line_number(const TextEditor& ed);

// Puts the cursor on the place in the active window, after committing the line buffer. A line
// beyond the text is its last line, and a column beyond the cursor's reach in the line the last
// column it reaches. A line already in the window stays on its row; any other one is shown in the
// window's middle (or as near to it as the text's start allows), or below top_line when that is
// given and the line is within a page of it. The place is stored as the saved cursor, so that a
// menu that ran the jump puts the cursor there.
void go_to_place(TextEditor& ed, TextPlace place, std::optional<uint64_t> top_line = std::nullopt);
// The same for a place whose line is in the text or its end line, without the commit and without
// drawing: the window's top line and horizontal offset are set, and the cursor is put there.
void put_cursor_at(TextEditor& ed, TextPlace place, std::optional<uint64_t> top_line);

} // namespace tarn
