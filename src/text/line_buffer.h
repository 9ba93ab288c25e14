// The line buffer: the cursor line is edited here, never inside the text, and written back into
// the text segment when the cursor leaves the line or a command needs the text to be current.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

struct Editor;

inline constexpr int line_buffer_size = 256;
// Positions 0 to 253 are editable; 254 and 255 take the CR LF of a full line during a commit.
inline constexpr int line_length_max = 254;

struct LineBuffer {
    std::array<uint8_t, line_buffer_size> positions = blank_positions();
    uint8_t insert_mode = 0;            // 1: typing inserts; 0: it overwrites
    uint8_t remembered_indentation = 0; // indentation of the line committed last

    static constexpr std::array<uint8_t, line_buffer_size> blank_positions() {
        std::array<uint8_t, line_buffer_size> blanks{};
        blanks.fill(' ');
        return blanks;
    }
};

// Copies the cursor line into the buffer unless it is there already (a longer line than the
// buffer can edit loads its first 254 characters).
void load_line(Editor& ed);
// Stores a typed character at the cursor column; a 1Ah is stored as a blank.
void put_char(Editor& ed, uint8_t character);
// Removes the character at the cursor column (never joins the next line).
void delete_char(Editor& ed);
// Writes the buffer back into the text: false (after "TEXT BUFFER IS FULL") when the text has no
// room, with the text unchanged and the line's edits lost.
bool commit_line(Editor& ed);
// Commits when the cursor line is in the buffer; true when nothing had to be done.
bool commit_if_loaded(Editor& ed);
void clear_line_buffer(Editor& ed);
// Forgets the edits of the cursor line and redraws the window from the text.
void discard_line(Editor& ed);

} // namespace tarn
