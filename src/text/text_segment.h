// The text segment: the whole text of a window in one DOS memory block of at most 64 KB, as lines
// ended by CR LF, followed by the end-of-text byte 1Ah, which also fills the rest of the block.
// Every operation works on the active window's segment, end offset and text limit.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace tarn {

struct TextEditor;

inline constexpr uint8_t end_of_text = 0x1A;
inline constexpr uint8_t carriage_return = 0x0D;
inline constexpr uint8_t line_feed = 0x0A;
inline constexpr uint32_t text_offset_limit = 65535; // the highest offset of a full block
inline constexpr uint16_t full_segment_paras = 4096;

struct TextSegment {
    uint16_t segment = 0;
    uint16_t text_limit = 0; // 16 x paragraphs - 1
};

// The bytes of the active text segment, offsets 0 to the text limit.
std::span<uint8_t> text_bytes(TextEditor& ed);
std::span<const uint8_t> text_bytes(const TextEditor& ed);

// Fills the whole segment with 1Ah: an empty text, in which no mark is left.
void fill_text_segment(TextEditor& ed);
// A line ends after its line feed, or at the end-of-text byte. Its characters are the bytes
// before that: a CR LF, or a line feed alone (a line of a file with mixed line ends), is its line
// end, while a CR that no line feed follows is a character like any other. Drawing, loading,
// stepping and writing back all take a line the same way, so the line the cursor stands on is
// always the line the window shows there.
//
// The start of the line after the line that starts at pos; pos itself at the end of the text.
uint16_t next_line_start(const TextEditor& ed, uint16_t pos);
// The start of the line before the line that starts at pos; 0 in line 1.
uint16_t prev_line_start(const TextEditor& ed, uint16_t pos);
// The offset at which the characters of the line that starts at line_start end: its CR LF, its
// line feed, the CR that ends the last line of a file, or the end-of-text byte.
uint16_t line_characters_end(const TextEditor& ed, uint16_t line_start);
// Makes room for n bytes at pos (pos at most the end offset); false, with nothing changed, when
// the text has no room. Moving the text cancels the block mark, whose offsets it holds.
bool open_gap(TextEditor& ed, uint16_t pos, uint16_t n);
// Removes the n bytes at pos (pos + n at most the end offset), cancelling the block mark.
void close_gap(TextEditor& ed, uint16_t pos, uint16_t n);
// When the cursor stands on the end line below a last line without CR LF, that line gets its CR
// LF, so that what is written on the end line becomes a line of its own instead of running on
// from the line above. The cursor (and the top line, when it is the end line) stays on the end
// line. False, with nothing changed, when the text has no room for the two bytes and for the
// bytes_to_follow that the caller writes next.
bool complete_last_line(TextEditor& ed, uint32_t bytes_to_follow);
// Finds the end offset again after a change and stores it in the window state.
void recompute_end(TextEditor& ed);
// Forgets the active window's file: an empty text, no file name, no change flags.
void empty_text(TextEditor& ed);
// A block of 64 KB, or else the largest block DOS has; nothing when it has no memory at all.
std::optional<TextSegment> obtain_text_segment(TextEditor& ed);

} // namespace tarn
