#include "text/blocks.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/column_limits.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/mark_signs.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// The view of the window when the first line, shown on the screen row, is marked: a cut block
// brings it back.
void remember_start_view(TextEditor& ed, uint16_t line_start, uint16_t line_number, uint8_t row) {
    BlockMark& mark = ed.block_mark;
    const WindowState& window = ed.window();
    mark.block_start = line_start;
    mark.start_top_line_offset = window.top_line_offset;
    mark.start_cursor_line_number = line_number;
    mark.start_top_line_number = window.top_line_number;
    mark.start_screen_position = static_cast<uint16_t>(row << 8);
}

// The window as it was when the first line was marked, with the cursor at column 1 of the line
// that followed the block. When the divider has moved since, so that the row lies outside the
// window, that line becomes the window's top line instead.
void restore_start_view(TextEditor& ed) {
    const BlockMark& mark = ed.block_mark;
    WindowState& window = ed.window();
    window.top_line_offset = mark.start_top_line_offset;
    window.cursor_line_number = mark.start_cursor_line_number;
    window.top_line_number = mark.start_top_line_number;
    window.horizontal_offset = 0;
    ed.cursor.line_start = mark.block_start;
    ed.cursor.column = 0;
    const uint32_t lines_above =
        uint32_t{mark.start_cursor_line_number} - mark.start_top_line_number;
    uint32_t row = window.top_row + lines_above;
    if (row > window.bottom_row) {
        window.top_line_offset = mark.block_start;
        window.top_line_number = mark.start_cursor_line_number;
        row = window.top_row;
    }
    ed.pc.video.set_cursor(static_cast<uint8_t>(row), 0);
    store_saved_cursor(ed, row, 0);
}

// A mark is made in the text as it stands and cancelled by every change of it; a marked block
// that did not lie inside the text could never be copied or cut safely.
bool block_lies_in_text(const TextEditor& ed) {
    const BlockMark& mark = ed.block_mark;
    return mark.block_start < mark.block_end && mark.block_end <= ed.window().end_offset;
}

} // namespace

void mark_block(TextEditor& ed) {
    BlockMark& mark = ed.block_mark;
    if (mark.state != BlockMarkState::FirstLine) {
        if (!commit_if_loaded(ed)) {
            return;
        }
        remember_start_view(ed, ed.cursor.line_start, ed.window().cursor_line_number,
                            ed.pc.video.cursor_row());
        mark.state = BlockMarkState::FirstLine;
        show_mark_sign(ed, first_line_sign);
        return;
    }
    if (!commit_if_loaded(ed)) {
        return;
    }
    // The commit may have moved the lines below the cursor line but never the cursor line itself:
    // a cursor line above the first marked line is told apart before the block start is used.
    const uint16_t line_start = ed.cursor.line_start;
    const uint16_t line_end = next_line_start(ed, line_start);
    if (line_start >= mark.block_start && line_end > mark.block_start) {
        mark.block_end = line_end;
        mark.state = BlockMarkState::Block;
        show_mark_sign(ed, last_line_sign);
        return;
    }
    mark.state = BlockMarkState::None;
    show_message(ed, mark_blocks_again);
}

void mark_lines(TextEditor& ed, uint16_t first_start, uint16_t first_number, uint16_t last_start) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    // The row the first line is shown on, or the window's top row for a line above it.
    const WindowState& window = ed.window();
    const int lines_below_top = int{first_number} - window.top_line_number;
    const int row = lines_below_top >= 0 && lines_below_top < window.page_lines
                        ? window.top_row + lines_below_top
                        : window.top_row;
    remember_start_view(ed, first_start, first_number, static_cast<uint8_t>(row));
    BlockMark& mark = ed.block_mark;
    mark.block_end = next_line_start(ed, last_start);
    mark.state = BlockMarkState::Block;
    show_mark_sign(ed, last_line_sign);
}

bool copy_marked_block(TextEditor& ed) {
    if (!commit_if_loaded(ed)) {
        return false;
    }
    BlockMark& mark = ed.block_mark;
    if (mark.state != BlockMarkState::Block || !block_lies_in_text(ed)) {
        mark.state = BlockMarkState::None;
        show_message(ed, mark_block_first);
        return false;
    }
    mark.state = BlockMarkState::None;
    const auto length = static_cast<uint16_t>(mark.block_end - mark.block_start);
    return store_in_edit_buffer(ed, text_bytes(ed).subspan(mark.block_start, length));
}

void copy_block(TextEditor& ed) {
    static_cast<void>(copy_marked_block(ed));
}

void delete_block(TextEditor& ed) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    if (copy_marked_block(ed)) {
        ed.window().change_flags = edited_flags;
        close_gap(ed, ed.block_mark.block_start, ed.edit_buffer.length);
        recompute_end(ed);
        restore_start_view(ed);
        show_line_number(ed);
        show_column(ed);
    }
    draw_window(ed);
    show_file_size(ed);
}

void insert_block(TextEditor& ed) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    const uint16_t length = ed.edit_buffer.length;
    if (length == 0) {
        show_message(ed, empty_edit_buffer);
    } else if (!complete_last_line(ed, length)) {
        show_message(ed, text_buffer_full);
    } else {
        const uint16_t at = ed.cursor.line_start;
        const std::span<const uint8_t> bytes = edit_buffer_bytes(ed);
        // A block cut from the end of a text whose last line has no CR LF ends without one; put
        // before a line it still gets one, or its last line would run on into the cursor line.
        const bool runs_on = bytes.back() != line_feed && text_bytes(ed)[at] != end_of_text;
        const uint32_t inserted = uint32_t{length} + (runs_on ? 2 : 0);
        if (inserted > text_offset_limit || !open_gap(ed, at, static_cast<uint16_t>(inserted))) {
            show_message(ed, text_buffer_full);
        } else {
            ed.window().change_flags = edited_flags;
            // Graf's blocks may hold the character 1Ah, which would end the text in the middle;
            // it goes in as a blank, as a typed one does.
            const auto text = text_bytes(ed).begin() + at;
            std::replace_copy(bytes.begin(), bytes.end(), text, end_of_text, uint8_t{' '});
            if (runs_on) {
                text[length] = carriage_return;
                text[length + 1] = line_feed;
            }
            recompute_end(ed);
        }
    }
    draw_window(ed);
    // The cursor stands on the first inserted line now, which may be shorter than the old one.
    fit_cursor_to_line(ed);
    show_file_size(ed);
}

} // namespace tarn
