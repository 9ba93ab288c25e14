/*
 * Sets where a window's text is kept and works out how far it may still grow. obtain_text_memory
 * records the kind of memory in the window, and the questions about room branch on it: extended
 * memory sets no limit here, while otherwise the end offset is measured against the window's text
 * limit. empty_text resets the text and the file's details but leaves the window its memory.
 */
#include "text/text_memory.h"

#include <algorithm>

#include "text/code_colours.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/undo.h"

namespace tarn {

namespace {

// A block of 64 KB, or else the largest block DOS has: its segment and its text limit.
struct TextSegment {
    uint16_t segment = 0;
    uint16_t text_limit = 0;
};

// Asks for 4096 paragraphs first, then for the largest size the refusal reported, until a block is
// given or none is left.
std::optional<TextSegment> obtain_text_segment(TextEditor& ed) {
    uint16_t paras = full_segment_paras;
    for (;;) {
        const pc::Allocation allocation = ed.pc.memory.allocate(paras);
        if (allocation.ok()) {
            // Multiplied in 32 bits, because 4096 * 16 is 65536; less 1, the limit of 65535 fits
            // 16 bits again.
            return TextSegment{allocation.segment, static_cast<uint16_t>(uint32_t{paras} * 16 - 1)};
        }
        if (allocation.largest_paras == 0) {
            return std::nullopt;
        }
        paras = allocation.largest_paras;
    }
}

} // namespace

// A segment the window still holds is overwritten, not released, so it must be given back first.
bool obtain_text_memory(TextEditor& ed, Window window) {
    WindowState& state = ed.window(window);
    state.text.clear();
    if (ed.pc.xms.present()) {
        state.memory = TextMemory::Extended;
        state.text.set_memory(&ed.pc.xms);
        return true;
    }
    const std::optional<TextSegment> segment = obtain_text_segment(ed);
    if (!segment) {
        return false;
    }
    state.memory = TextMemory::Segment;
    state.text.set_memory(nullptr);
    state.text_segment = segment->segment;
    state.text_limit = segment->text_limit;
    return true;
}

void give_back_text_memory(TextEditor& ed, Window window) {
    WindowState& state = ed.window(window);
    state.text.clear();
    // Only a segment is a DOS block to release; a second call finds None and releases nothing.
    if (state.memory == TextMemory::Segment) {
        ed.pc.memory.release(state.text_segment);
    }
    state.memory = TextMemory::None;
    state.text_segment = 0;
    state.text_limit = 0;
}

uint64_t end_offset(const TextEditor& ed) {
    return ed.window().text.size();
}

bool in_text_segment(const TextEditor& ed) {
    // A window without memory counts as in a segment too, and its limit of 0 leaves it no room.
    return ed.window().memory != TextMemory::Extended;
}

uint64_t text_room(const TextEditor& ed) {
    const uint64_t limit = std::min<uint64_t>(text_offset_limit, ed.window().text_limit);
    const uint64_t end = end_offset(ed);
    // Compared first, since the unsigned difference would wrap when the end is past the limit.
    return end < limit ? limit - end : 0;
}

bool text_has_room(const TextEditor& ed, uint64_t n) {
    return !in_text_segment(ed) || n <= text_room(ed);
}

bool text_has_room_on_end_line(const TextEditor& ed, uint64_t n) {
    // With 5 bytes of room, a line of 4 fits and one of 5 does not.
    return !in_text_segment(ed) || text_has_room(ed, n + 1);
}

size_t end_mark_room(const WindowState& window) {
    if (window.memory == TextMemory::Extended) {
        return SIZE_MAX;
    }
    // A text of 65000 bytes leaves 535, and one past the limit leaves 0.
    return text_offset_limit - std::min<uint64_t>(window.text.size(), text_offset_limit);
}

void empty_text(TextEditor& ed) {
    WindowState& window = ed.window();
    window.text.clear();
    window.text.set_form(new_text_lines);
    forget_history(window);
    cancel_marks(ed); // they named places in the text that is gone
    text_replaced(ed);
    // A scroll by 0 rows blanks the rectangle, here columns 46 to 57 of the status row.
    ed.pc.video.scroll_up(0, ed.display.attribute(status_attribute), status_row_number, 46,
                          status_row_number, 57);
    window.file_name = blank_file_name();
    window.long_name.clear();
    window.display_name = blank_display_name();
    window.change_flags = 0;
    window.file_form = new_text_form;
    window.on_disk = DiskVersion{};
}

} // namespace tarn
