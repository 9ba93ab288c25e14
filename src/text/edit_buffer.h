// The edit buffer and the marks: blocks of lines travel through the edit buffer, pieces of one
// line through the words buffer. Both are shared by the two windows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pc/extended_memory.h"
#include "text/line_codec.h"

namespace tarn {

struct TextEditor;

// A block up to this size (as a text counts it) is held in the edit buffer's own store; a larger
// one needs a DOS block of its own in a PC without extended memory.
inline constexpr uint16_t small_store_bytes = 256;

// The lines of a block as the text they came from held them, and how that text holds its lines:
// a block goes back into a text of the same form byte for byte.
struct EditBuffer {
    uint64_t length = 0;      // what the lines count in a text's size; 0 = empty
    uint16_t large_block = 0; // without extended memory: the DOS block of a block above 256 bytes
    pc::MemoryBlock bytes;    // the lines' bytes
    size_t byte_count = 0;
    LineForm form = screen_text_form;
};

// How far a block of lines is marked: F10 marks its first and then its last line.
enum class BlockMarkState : uint8_t { None = 0, FirstLine = 1, Block = 2 };

// The block by line numbers: from its first line up to the line after its last.
struct BlockMark {
    BlockMarkState state = BlockMarkState::None;
    uint64_t block_start = 0;
    uint64_t block_end = 0;
    uint64_t start_cursor_line_number = 0;
    uint64_t start_top_line_number = 0;
    uint16_t start_screen_position = 0; // row high, column 0 low
};

// How far words are marked: Alt+F10 marks the first column, the second Alt+F10 the last.
enum class WordsMarkState : uint8_t { None = 0, FirstColumn = 1 };

struct WordsMark {
    WordsMarkState state = WordsMarkState::None;
    size_t words_start = 0;
    std::array<Character, 256> words_buffer{}; // the marked characters and a zero
};

// Gives the buffer's memory back and empties it.
void release_edit_block(TextEditor& ed);
// Puts lines of the CR LF code page 437 form the screen shows (what Graf makes) into the edit
// buffer in place of what it held; false after "OUT OF MEMORY" (the buffer is then empty).
bool store_in_edit_buffer(TextEditor& ed, std::span<const uint8_t> bytes);
// Puts count lines of the active text from line number first into the edit buffer, the same way.
bool store_lines_in_edit_buffer(TextEditor& ed, uint64_t first, uint64_t count);
// The lines the edit buffer holds in the CR LF code page 437 form the screen shows.
std::vector<uint8_t> edit_buffer_text(const TextEditor& ed);
// The lines the edit buffer holds in the form of the active text, 1Ah as a blank (a block of
// Graf may hold it, and it would end the text).
std::vector<uint8_t> edit_buffer_lines(const TextEditor& ed);

// Both marks return to none: the lines and columns they hold are no longer valid.
void cancel_marks(TextEditor& ed);
// The block mark returns to none: once lines of the text have changed, its numbers no longer
// name the marked lines.
void cancel_block_mark(TextEditor& ed);

} // namespace tarn
