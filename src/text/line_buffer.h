// The line buffer: the cursor line is edited here, never inside the text, and written back into
// the text when the cursor leaves the line or a command needs the text to be current.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "text/line_codec.h"

namespace tarn {

struct TextEditor;

// The cursor reaches column 254 (counted from 1) on a line of up to this many characters; on a
// longer line it reaches the column just after its last character.
inline constexpr int line_length_max = 254;
// The most characters the buffer holds for a text in its 64 KB segment: a line as long as the
// whole segment. With extended memory a line may be as long as the memory allows.
inline constexpr size_t segment_line_capacity = 65535;

// The characters of the cursor line, with a gap where the last change was made, so that typing
// moves no character; every position from the line's length on is a blank.
class LineCharacters {
  public:
    size_t length() const { return m_cells.size() - (m_gap_end - m_gap_start); }
    // Position c holds the character of column c + 1.
    Character at(size_t position) const {
        if (position < m_gap_start) {
            return m_cells[position];
        }
        const size_t at = position + (m_gap_end - m_gap_start);
        return at < m_cells.size() ? m_cells[at] : Character{' '};
    }
    // The characters from position first on, blanks beyond the line's end, into out.
    void read(size_t first, std::span<Character> out) const;
    // The line's characters in one piece.
    std::span<const Character> characters();

    // Each false, with the line as it was, when there is no memory for it.
    bool insert(size_t position, Character character); // blanks fill up to the position first
    bool set(size_t position, Character character);    // the same
    void erase(size_t position);                       // beyond the end: nothing
    void truncate(size_t length);
    void clear();
    // The characters' place to be filled from empty: the line is what is appended to it.
    std::vector<Character>& fill_from_empty();

  private:
    void move_gap(size_t position);
    bool make_gap(size_t at_least);
    std::vector<Character> m_cells;
    size_t m_gap_start = 0;
    size_t m_gap_end = 0;
};

struct LineBuffer {
    LineCharacters line;
    bool insert_mode = false;           // typing inserts; else it overwrites
    uint8_t remembered_indentation = 0; // indentation of the line committed last

    size_t length() const { return line.length(); }
    Character at(size_t position) const { return line.at(position); }
};

// How long the cursor line may grow in the line buffer.
size_t line_capacity(const TextEditor& ed);
// Copies the cursor line into the buffer unless it is there already.
void load_line(TextEditor& ed);
// Stores a typed character at the cursor column; a 1Ah is stored as a blank. On a line of up to
// 254 characters insert mode drops a blank that it pushes out of column 254, so that the line
// stays as long. A character that the buffer has no room for is refused with "LINE TOO BIG".
void put_char(TextEditor& ed, Character character);
// Removes the character at the cursor column (never joins the next line).
void delete_char(TextEditor& ed);
// Blanks the line from the cursor column to its end.
void delete_to_line_end(TextEditor& ed);
// Writes the buffer back into the text: false (after "TEXT BUFFER IS FULL") when the text has no
// room, with the text unchanged. In a text segment the line's edits are then lost; in extended
// memory the line stays in the buffer with them, and the cursor must stay on it.
bool commit_line(TextEditor& ed);
// The cursor line as a commit would write it (its bytes in the text's form and its line end),
// when it is in the buffer: what a save or an emergency copy writes in its place.
std::vector<uint8_t> edited_line_bytes(TextEditor& ed);
// The edits of the cursor line in the buffer so far are written into the text as a step, the line
// staying in the buffer with its marks. False, with the edits going on into the next step, when
// there are none, they split the line, it is the end line, or the text has no room.
bool write_line_edits(TextEditor& ed);
// Around a command that changes the cursor line in the buffer: the line's edits before it are
// written into the text as a step, and the changes after it begin another step.
void begin_line_command(TextEditor& ed);
void end_line_command(TextEditor& ed);
// Commits when the cursor line is in the buffer; true when nothing had to be done.
bool commit_if_loaded(TextEditor& ed);
// Commits before a command that goes on after a failed commit; false when the line stays in the
// buffer (the memory had no room for it), and the command must not take the cursor off it.
bool commit_before_leaving(TextEditor& ed);
void clear_line_buffer(TextEditor& ed);
// Forgets the edits of the cursor line and redraws the window from the text.
void discard_line(TextEditor& ed);

} // namespace tarn
