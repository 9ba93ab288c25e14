// The line buffer: the cursor line is edited here, never inside the text, and written back into
// the text segment when the cursor leaves the line or a command needs the text to be current.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarn {

struct TextEditor;

// The cursor reaches column 254 (counted from 1) on a line of up to this many characters; on a
// longer line it reaches the column just after its last character.
inline constexpr int line_length_max = 254;
// The most characters the buffer holds: a line as long as a whole text segment.
inline constexpr uint16_t line_capacity = 65535;
// One position more than the buffer holds, always blank: every window column of the cursor line
// has a position to show.
inline constexpr int line_buffer_size = int{line_capacity} + 1;

struct LineBuffer {
    LineBuffer() { positions.fill(' '); }

    // Position c holds the character of column c + 1 of the cursor line. The line's characters
    // are positions 0 to length - 1 (blanks that it ends with included); every position from
    // length on is a blank.
    std::array<uint8_t, line_buffer_size> positions;
    uint16_t length = 0;
    bool insert_mode = false;           // typing inserts; else it overwrites
    uint8_t remembered_indentation = 0; // indentation of the line committed last
};

// Copies the cursor line into the buffer unless it is there already.
void load_line(TextEditor& ed);
// Stores a typed character at the cursor column; a 1Ah is stored as a blank. On a line of up to
// 254 characters insert mode drops a blank that it pushes out of column 254, so that the line
// stays as long. A character that the buffer has no room for is refused with "LINE TOO BIG".
void put_char(TextEditor& ed, uint8_t character);
// Removes the character at the cursor column (never joins the next line).
void delete_char(TextEditor& ed);
// Blanks the line from the cursor column to its end.
void delete_to_line_end(TextEditor& ed);
// Writes the buffer back into the text: false (after "TEXT BUFFER IS FULL") when the text has no
// room, with the text unchanged and the line's edits lost.
bool commit_line(TextEditor& ed);
// The active text with the cursor line as the buffer holds it, as a commit would leave it, but
// without touching the text or the screen: what an emergency copy writes, even of a full text.
std::vector<uint8_t> text_as_edited(const TextEditor& ed);
// Commits when the cursor line is in the buffer; true when nothing had to be done.
bool commit_if_loaded(TextEditor& ed);
void clear_line_buffer(TextEditor& ed);
// Forgets the edits of the cursor line and redraws the window from the text.
void discard_line(TextEditor& ed);

} // namespace tarn
