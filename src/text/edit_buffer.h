// The edit buffer and the marks: blocks of lines travel through the edit buffer, pieces of one
// line through the words buffer. Both are shared by the two windows.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace tarn {

struct TextEditor;

inline constexpr uint16_t small_store_bytes = 256;

struct EditBuffer {
    uint16_t length = 0; // bytes held; 0 = empty
    std::array<uint8_t, small_store_bytes> small_store{};
    uint16_t large_block = 0; // segment of the block that holds more than 256 bytes
};

// How far a block of lines is marked: F10 marks its first and then its last line.
enum class BlockMarkState : uint8_t { None = 0, FirstLine = 1, Block = 2 };

struct BlockMark {
    BlockMarkState state = BlockMarkState::None;
    uint16_t block_start = 0;
    uint16_t block_end = 0;
    uint16_t start_top_line_offset = 0;
    uint16_t start_cursor_line_number = 0;
    uint16_t start_top_line_number = 0;
    uint16_t start_screen_position = 0; // row high, column 0 low
};

// How far words are marked: Alt+F10 marks the first column, the second Alt+F10 the last.
enum class WordsMarkState : uint8_t { None = 0, FirstColumn = 1 };

struct WordsMark {
    WordsMarkState state = WordsMarkState::None;
    uint16_t words_start = 0;
    std::array<uint8_t, 256> words_buffer{}; // the marked characters and a zero byte
};

// Gives the large block back and empties the buffer (only while it holds more than 256 bytes).
void release_edit_block(TextEditor& ed);
// Sets the length to n and gets a block of n / 16 + 1 paragraphs; false, with the buffer empty,
// when DOS has no such block.
bool obtain_edit_block(TextEditor& ed, uint16_t n);
// The bytes the edit buffer holds, in its small store or its large block.
std::span<uint8_t> edit_buffer_bytes(TextEditor& ed);
// Puts bytes into the edit buffer in place of what it held; false after "OUT OF MEMORY" (the
// buffer is then empty).
bool store_in_edit_buffer(TextEditor& ed, std::span<const uint8_t> bytes);

// Both marks return to none: the offsets and columns they hold are no longer valid.
void cancel_marks(TextEditor& ed);
// The block mark returns to none: once bytes of the text have moved, its offsets no longer name
// the marked lines.
void cancel_block_mark(TextEditor& ed);

} // namespace tarn
