#include "text/text_segment.h"

#include <algorithm>
#include <cstring>

#include "text/code_colours.h"
#include "text/edit_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"

namespace tarn {

namespace {

// The text is not empty and its last line has no line end.
bool ends_without_line_end(const TextEditor& ed) {
    const uint16_t end = ed.window().end_offset;
    return end > 0 && text_bytes(ed)[end - 1] != line_feed;
}

} // namespace

std::span<uint8_t> text_bytes(TextEditor& ed) {
    const std::span<uint8_t> block = ed.pc.memory.block(ed.window().text_segment);
    return block.first(std::min<size_t>(block.size(), size_t{ed.window().text_limit} + 1));
}

std::span<const uint8_t> text_bytes(const TextEditor& ed) {
    const std::span<const uint8_t> block = ed.pc.memory.block(ed.window().text_segment);
    return block.first(std::min<size_t>(block.size(), size_t{ed.window().text_limit} + 1));
}

void fill_text_segment(TextEditor& ed) {
    const std::span<uint8_t> text = text_bytes(ed);
    std::fill(text.begin(), text.end(), end_of_text);
    cancel_marks(ed); // they named places in the text that is gone
    text_replaced(ed);
}

uint16_t next_line_start(const TextEditor& ed, uint16_t pos) {
    const std::span<const uint8_t> text = text_bytes(ed);
    // The 1Ah that fills the block behind the text stops the scan. The line feed is looked for
    // a stretch at a time, and the 1Ah only before it: a long line costs few steps, and the
    // search for a line feed does not run far into the 1Ah behind the text. The stretches grow
    // from one that holds a short line.
    const uint8_t* bytes = text.data();
    if (pos < text.size() && bytes[pos] == end_of_text) {
        return pos;
    }
    size_t stretch = 128;
    for (size_t i = pos; i < text.size();
         i += stretch, stretch = std::min<size_t>(stretch * 4, 8192)) {
        const size_t length = std::min(stretch, text.size() - i);
        const auto* found = static_cast<const uint8_t*>(std::memchr(bytes + i, line_feed, length));
        const size_t before = found != nullptr ? static_cast<size_t>(found - (bytes + i)) : length;
        const auto* end = static_cast<const uint8_t*>(std::memchr(bytes + i, end_of_text, before));
        if (end != nullptr) {
            return static_cast<uint16_t>(end - bytes);
        }
        if (found != nullptr) {
            return static_cast<uint16_t>(std::min<size_t>(found - bytes + 1, text.size() - 1));
        }
    }
    return static_cast<uint16_t>(text.size() - 1);
}

uint16_t prev_line_start(const TextEditor& ed, uint16_t pos) {
    if (pos < 2) {
        return 0;
    }
    // The byte before pos is the line feed that ends the preceding line: the last line feed
    // before that one ends the line before it.
    const uint8_t* bytes = text_bytes(ed).data();
    const size_t count = pos - 1;
#if defined(__GLIBC__) || defined(__FreeBSD__) || defined(__NetBSD__) || defined(__OpenBSD__)
    const auto* found = static_cast<const uint8_t*>(memrchr(bytes, line_feed, count));
#else
    const uint8_t* found = nullptr;
    for (size_t i = count; i > 0; --i) {
        if (bytes[i - 1] == line_feed) {
            found = bytes + i - 1;
            break;
        }
    }
#endif
    return found != nullptr ? static_cast<uint16_t>(found - bytes + 1) : 0;
}

uint16_t line_characters_end(const TextEditor& ed, uint16_t line_start) {
    const uint16_t next = next_line_start(ed, line_start);
    const std::span<const uint8_t> text = text_bytes(ed);
    if (next == line_start) {
        return next; // the end line
    }
    if (text[next - 1] != line_feed) {
        // The end-of-text byte, or the CR that ends the last line of a file ending in a lone CR.
        return text[next - 1] == carriage_return ? static_cast<uint16_t>(next - 1) : next;
    }
    const auto line_feed_at = static_cast<uint16_t>(next - 1);
    return line_feed_at > line_start && text[line_feed_at - 1] == carriage_return
               ? static_cast<uint16_t>(line_feed_at - 1)
               : line_feed_at;
}

bool open_gap(TextEditor& ed, uint16_t pos, uint16_t n) {
    const uint32_t end = ed.window().end_offset;
    if (end + n > text_offset_limit || end + n > ed.window().text_limit) {
        return false;
    }
    uint8_t* text = text_bytes(ed).data();
    std::memmove(text + pos + n, text + pos, end - pos);
    cancel_block_mark(ed);
    text_changed_at(ed, pos);
    return true;
}

void close_gap(TextEditor& ed, uint16_t pos, uint16_t n) {
    const uint32_t end = ed.window().end_offset;
    uint8_t* text = text_bytes(ed).data();
    std::memmove(text + pos, text + pos + n, end - pos - n + 1); // the end-of-text byte too
    std::fill_n(text + end - n + 1, n, end_of_text);
    cancel_block_mark(ed);
    text_changed_at(ed, pos);
}

bool complete_last_line(TextEditor& ed, uint32_t bytes_to_follow) {
    recompute_end(ed);
    WindowState& window = ed.window();
    const uint16_t end = window.end_offset;
    if (ed.cursor.line_start != end || !ends_without_line_end(ed)) {
        return true;
    }
    // A last line that a lone CR ends needs only its LF.
    const std::span<uint8_t> bytes = text_bytes(ed);
    const bool carriage_return_there = bytes[end - 1] == carriage_return;
    const uint16_t missing = carriage_return_there ? 1 : 2;
    const uint32_t needed = uint32_t{end} + missing + bytes_to_follow;
    if (needed > text_offset_limit || needed > window.text_limit || !open_gap(ed, end, missing)) {
        return false;
    }
    if (!carriage_return_there) {
        bytes[end] = carriage_return;
    }
    bytes[end + missing - 1] = line_feed;
    recompute_end(ed);
    if (window.top_line_offset == end) {
        window.top_line_offset = window.end_offset;
    }
    ed.cursor.line_start = window.end_offset;
    return true;
}

void recompute_end(TextEditor& ed) {
    const std::span<const uint8_t> text = text_bytes(ed);
    size_t pos = std::min<size_t>(ed.window().end_offset, text.size() - 1);
    if (text[pos] == end_of_text) {
        while (pos > 0 && text[pos - 1] == end_of_text) {
            --pos;
        }
    } else {
        while (pos < text.size() - 1 && text[pos] != end_of_text) {
            ++pos;
        }
    }
    ed.window().end_offset = static_cast<uint16_t>(pos);
}

void empty_text(TextEditor& ed) {
    fill_text_segment(ed);
    ed.pc.video.scroll_up(0, ed.display.attribute(status_attribute), status_row_number, 46,
                          status_row_number, 57);
    ed.window().file_name = blank_file_name();
    ed.window().long_name.clear();
    ed.window().display_name = blank_display_name();
    ed.window().change_flags = 0;
    ed.window().file_form = new_text_form;
    ed.window().on_disk = DiskVersion{};
}

std::optional<TextSegment> obtain_text_segment(TextEditor& ed) {
    uint16_t paras = full_segment_paras;
    for (;;) {
        const pc::Allocation allocation = ed.pc.memory.allocate(paras);
        if (allocation.ok()) {
            return TextSegment{allocation.segment, static_cast<uint16_t>(uint32_t{paras} * 16 - 1)};
        }
        if (allocation.largest_paras == 0) {
            return std::nullopt;
        }
        paras = allocation.largest_paras;
    }
}

} // namespace tarn
