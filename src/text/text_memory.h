// The memory of a window's text and the limits it sets. A PC with extended memory keeps every
// text there, as large as the memory is: a text is full only when the memory is used up. A PC
// without it keeps a text in its text segment, one DOS memory block of at most 64 KB, and a text
// is full when its CR LF code page 437 form would no longer fit the block. The bytes of such a
// text are held beside the block, in host memory: the block is what the text may take of DOS
// memory, so the other blocks of the DOS arena (the edit buffer, the print buffer, the work area
// of the tab expansion) meet the same shortage as in a PC of 640 KB.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/window_state.h"

namespace tarn {

struct TextEditor;

inline constexpr uint32_t text_offset_limit = 65535; // the highest offset of a full segment
inline constexpr uint16_t full_segment_paras = 4096;

// Gets the memory for a window's text: extended memory when the PC has any, else a segment of
// 64 KB or, when DOS has less, of its largest block. False when there is no memory at all.
bool obtain_text_memory(TextEditor& ed, Window window);
// Gives a window's text memory back to DOS, its text with it.
void give_back_text_memory(TextEditor& ed, Window window);

// The size of the active text: the end offset of its CR LF code page 437 form, which the status
// row shows plus one.
uint64_t end_offset(const TextEditor& ed);
// Whether the active text lives in its 64 KB segment, with all the limits of the segment.
bool in_text_segment(const TextEditor& ed);
// How many bytes a text in its segment may grow by before its end offset reaches the text limit.
uint64_t text_room(const TextEditor& ed);
// Whether the text may grow by n bytes: in a segment, when the end offset + n stays within the
// text limit; in extended memory always (the memory may still refuse a chunk).
bool text_has_room(const TextEditor& ed, uint64_t n);
// The same for a line of n bytes written on the end line: in a segment it needs one byte more.
bool text_has_room_on_end_line(const TextEditor& ed, uint64_t n);

// How much of what followed its file's end mark a window's text writes back: in a segment as
// much as keeps the text and it under 64 KB, so that the file loads again; all of it in
// extended memory.
size_t end_mark_room(const WindowState& window);

// Forgets the active window's file: an empty text, no file name, no change flags.
void empty_text(TextEditor& ed);

} // namespace tarn
