// The lines of the active window's text as the editor reads and changes them, by their numbers
// (from 1). The end line, the number after the last line, is an empty line on which the text can
// grow. Reading a line decodes it (its characters, tabs expanded); changing lines replaces them
// as a range with lines encoded in the text's form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "text/line_codec.h"
#include "text/text_store.h"

namespace tarn {

struct TextEditor;

TextStore& active_text(TextEditor& ed);
const TextStore& active_text(const TextEditor& ed);

// The number of the end line: one more than the text has lines.
uint64_t end_line_number(const TextEditor& ed);
bool on_end_line(const TextEditor& ed); // the cursor is there

// The bytes of a line of the text (not the end line), its line end included.
TextStore::Line text_line(const TextEditor& ed, uint64_t number);
// How many characters a line has (0 for the end line).
size_t line_length(const TextEditor& ed, uint64_t number);
// A line's characters from column first on, as many as out holds; returns how many it had.
size_t read_line(const TextEditor& ed, uint64_t number, size_t first, std::span<Character> out);
// The bytes of a line's line end as the text holds them (none for the end line and a last line
// without line end).
std::vector<uint8_t> line_end_bytes(const TextEditor& ed, uint64_t number);
// Every character of a line, appended to out.
void append_line(const TextEditor& ed, uint64_t number, std::vector<Character>& out);

// The bytes of a line of these characters in the text's form, with its line end when line_end.
std::vector<uint8_t> encoded_line(const TextEditor& ed, std::span<const Character> characters,
                                  bool line_end = true);
// Replaces count lines from line number first (count 0: inserts before it) by the lines of the
// bytes, in the text's form; the block mark, which names lines by number, is cancelled, and the
// text's history records the change. False, with nothing changed, when the memory is used up.
bool replace_lines(TextEditor& ed, uint64_t first, uint64_t count, std::span<const uint8_t> lines);

// When the cursor stands on the end line below a last line without line end, that line gets one,
// so that what is written on the end line becomes a line of its own instead of running on from
// the line above. False, with nothing changed, when the text has no room for the line end and
// the bytes_to_follow that the caller writes next.
bool complete_last_line(TextEditor& ed, uint64_t bytes_to_follow);

// Puts a text of the screen's CR LF code page 437 form, up to its first 1Ah, into the active
// window in place of its text, in the window's form (with CR LF line ends when a LF alone ends
// one of its lines, as a file that holds both loads): what a paste into an empty window or a
// load would leave, without a file, its history begun again. False when the memory is used up.
bool set_screen_text(TextEditor& ed, std::string_view text);

// The CR LF text of count lines from index first of a store, as the screen shows them: each
// line's characters (tabs expanded) in the form of the characters given and its line end (CR LF,
// or a LF or CR alone where the file has one), appended to out.
void append_screen_text(const TextStore& text, uint64_t first, uint64_t count,
                        std::vector<uint8_t>& out, FileCharacters characters);

} // namespace tarn
