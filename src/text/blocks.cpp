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
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// The view of the window when the first line, shown on the screen row, is marked: a cut block
// brings it back.
void remember_start_view(TextEditor& ed, uint64_t line_number, uint8_t row) {
    BlockMark& mark = ed.block_mark;
    const WindowState& window = ed.window();
    mark.block_start = line_number;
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
    window.cursor_line_number = mark.start_cursor_line_number;
    window.top_line_number = mark.start_top_line_number;
    window.horizontal_offset = 0;
    ed.cursor.column = 0;
    const uint64_t lines_above = mark.start_cursor_line_number - mark.start_top_line_number;
    uint64_t row = window.top_row + lines_above;
    if (row > window.bottom_row) {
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
    return mark.block_start < mark.block_end && mark.block_end <= end_line_number(ed);
}

} // namespace

void mark_block(TextEditor& ed) {
    BlockMark& mark = ed.block_mark;
    if (mark.state != BlockMarkState::FirstLine) {
        if (!commit_if_loaded(ed)) {
            return;
        }
        remember_start_view(ed, ed.window().cursor_line_number, ed.pc.video.cursor_row());
        mark.state = BlockMarkState::FirstLine;
        show_mark_sign(ed, first_line_sign);
        return;
    }
    if (!commit_if_loaded(ed)) {
        return;
    }
    // The block ends with the cursor line; on the end line, which holds nothing, with the line
    // above it.
    const uint64_t line = ed.window().cursor_line_number;
    const uint64_t line_end = on_end_line(ed) ? line : line + 1;
    if (line >= mark.block_start && line_end > mark.block_start) {
        mark.block_end = line_end;
        mark.state = BlockMarkState::Block;
        show_mark_sign(ed, last_line_sign);
        return;
    }
    mark.state = BlockMarkState::None;
    show_message(ed, mark_blocks_again);
}

void mark_lines(TextEditor& ed, uint64_t first_number, uint64_t last_number) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    // The row the first line is shown on, or the window's top row for a line above it.
    const WindowState& window = ed.window();
    const bool shown = first_number >= window.top_line_number &&
                       first_number - window.top_line_number < uint64_t{window.page_lines};
    const uint64_t row =
        shown ? window.top_row + (first_number - window.top_line_number) : window.top_row;
    remember_start_view(ed, first_number, static_cast<uint8_t>(row));
    BlockMark& mark = ed.block_mark;
    // The block ends with the last line; on the end line, which holds nothing, with the line above.
    mark.block_end = std::min(last_number + 1, end_line_number(ed));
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
    return store_lines_in_edit_buffer(ed, mark.block_start, mark.block_end - mark.block_start);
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
        const BlockMark& mark = ed.block_mark;
        static_cast<void>(
            replace_lines(ed, mark.block_start, mark.block_end - mark.block_start, {}));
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
    const uint64_t length = ed.edit_buffer.length;
    if (length == 0) {
        show_message(ed, empty_edit_buffer);
    } else if (!complete_last_line(ed, length)) {
        show_message(ed, text_buffer_full);
    } else {
        // Graf's blocks may hold the character 1Ah, which would end the text in the middle; it
        // goes in as a blank, as a typed one does.
        std::vector<uint8_t> lines = edit_buffer_lines(ed);
        // A block cut from the end of a text whose last line has no CR LF ends without one; put
        // before a line it still gets one, or its last line would run on into the cursor line.
        const bool runs_on = lines.back() != line_feed && !on_end_line(ed);
        const LineForm& form = active_text(ed).form();
        if (runs_on) {
            append_line_end(form, lines);
        }
        const uint64_t inserted = lines_size(lines, form, plain_lines(line_flags_of(lines), form));
        if (!text_has_room(ed, inserted) ||
            !replace_lines(ed, ed.window().cursor_line_number, 0, lines)) {
            show_message(ed, text_buffer_full);
        } else {
            ed.window().change_flags = edited_flags;
        }
    }
    draw_window(ed);
    // The cursor stands on the first inserted line now, which may be shorter than the old one.
    fit_cursor_to_line(ed);
    show_file_size(ed);
}

} // namespace tarn
