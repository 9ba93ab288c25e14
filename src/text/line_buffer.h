// The line buffer: the cursor line is edited here, never inside the text, and written back into
// the text segment when the cursor leaves the line or a command needs the text to be current.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tarn {

struct TextEditor;

inline constexpr int line_buffer_size = 256;
// Positions 0 to 253 are editable; 254 and 255 take the CR LF of a full line during a commit.
inline constexpr int line_length_max = 254;

// Characters that insert mode pushes out of the last editable position, kept for one line.
inline constexpr int overflow_size = 256;

struct LineBuffer {
    std::array<uint8_t, line_buffer_size> positions = blank_positions();
    uint8_t insert_mode = 0;            // 1: typing inserts; 0: it overwrites
    uint8_t remembered_indentation = 0; // indentation of the line committed last
    // A line can be longer than the positions hold: loaded so, or grown by insert mode. Its
    // characters behind position 253 are, in this order, the overflow (the characters that
    // insert mode pushed out of position 253, the last one pushed first) and the rest of the line
    // in the text behind its first 254 characters, less the first tail_taken of them, which
    // deletes have pulled into the positions. The text is not touched before the commit, which
    // writes the whole line; Undo simply forgets them.
    std::array<uint8_t, overflow_size> overflow{};
    uint16_t overflow_length = 0;
    uint16_t tail_taken = 0;

    static constexpr std::array<uint8_t, line_buffer_size> blank_positions() {
        std::array<uint8_t, line_buffer_size> blanks{};
        blanks.fill(' ');
        return blanks;
    }
};

// Copies the cursor line into the buffer unless it is there already (a longer line than the
// buffer can edit loads its first 254 characters; the rest stays in the text and is kept).
void load_line(TextEditor& ed);
// Stores a typed character at the cursor column; a 1Ah is stored as a blank.
// Insert mode keeps what it pushes past column 254; when it has kept a whole overflow of
// characters for the line, the character is refused with "LINE TOO BIG".
void put_char(TextEditor& ed, uint8_t character);
// Removes the character at the cursor column (never joins the next line); the characters of a
// long line behind the buffer move up.
void delete_char(TextEditor& ed);
// Blanks the line from the cursor column to its end, the part of a long line behind the buffer
// included.
void delete_to_line_end(TextEditor& ed);
// How many more characters insert mode can push past column 254 of the cursor line.
int overflow_room(const TextEditor& ed);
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
