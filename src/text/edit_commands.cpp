#include "text/edit_commands.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/message_table.h"
#include "text/column_limits.h"
#include "text/cursor_movement.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_segment.h"
#include "text/text_window.h"

namespace tarn {

namespace {

void mark_changed(TextEditor& ed) {
    ed.window().change_flags = edited_flags;
}

void write_line_end(TextEditor& ed, uint16_t pos) {
    const std::span<uint8_t> text = text_bytes(ed);
    text[pos] = carriage_return;
    text[pos + 1] = line_feed;
}

} // namespace

void enter_key(TextEditor& ed) {
    cursor_down(ed);
    cursor_home(ed);
    if (ed.auto_add_line) {
        add_line(ed);
    }
    for (int i = 0; i < ed.line_buffer.remembered_indentation; ++i) {
        cursor_right(ed);
    }
}

void backspace(TextEditor& ed) {
    if (ed.cursor.column == 0) {
        return;
    }
    cursor_left(ed);
    delete_char(ed);
    fit_cursor_to_line(ed);
}

void delete_char_command(TextEditor& ed) {
    delete_char(ed);
    fit_cursor_to_line(ed);
}

void toggle_insert(TextEditor& ed) {
    ed.line_buffer.insert_mode = !ed.line_buffer.insert_mode;
    show_insert_indicator(ed);
}

void add_line(TextEditor& ed) {
    mark_changed(ed);
    if (!commit_if_loaded(ed)) {
        return;
    }
    if (!complete_last_line(ed, 2) || !open_gap(ed, ed.cursor.line_start, 2)) {
        show_message(ed, text_buffer_full);
        return;
    }
    write_line_end(ed, ed.cursor.line_start);
    draw_window(ed);
    cursor_home(ed);
    show_file_size(ed);
}

void delete_line(TextEditor& ed) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    mark_changed(ed);
    const uint16_t start = ed.cursor.line_start;
    const uint16_t m = static_cast<uint16_t>(next_line_start(ed, start) - start);
    // A line longer than the small store goes into a block of its own; when there is no memory
    // for it the line stays in the text rather than being lost.
    if (!store_in_edit_buffer(ed, text_bytes(ed).subspan(start, m))) {
        return;
    }
    close_gap(ed, start, m);
    recompute_end(ed);
    draw_window(ed);
    cursor_home(ed);
    show_file_size(ed);
}

void cut_line(TextEditor& ed) {
    commit_if_loaded(ed);
    const bool completed = complete_last_line(ed, 2);
    const uint16_t line_end = line_characters_end(ed, ed.cursor.line_start);
    const auto split = static_cast<uint16_t>(
        std::min<uint32_t>(uint32_t{ed.cursor.line_start} + ed.cursor.column, line_end));
    if (!completed || !open_gap(ed, split, 2)) {
        show_message(ed, text_buffer_full);
    } else {
        mark_changed(ed);
        write_line_end(ed, split);
        recompute_end(ed);
    }
    ed.window().horizontal_offset = 0;
    draw_window(ed);
    cursor_home(ed);
    cursor_down(ed);
    show_file_size(ed);
}

void join_lines(TextEditor& ed) {
    commit_if_loaded(ed);
    const uint16_t a = ed.cursor.line_start;
    const uint16_t b = next_line_start(ed, a);
    // The line end between the two lines: CR LF, or a line feed alone; none on the end line and
    // on a last line without CR LF.
    const uint16_t characters_end = line_characters_end(ed, a);
    const auto line_end_bytes = static_cast<uint16_t>(b - characters_end);
    if (line_end_bytes > 0) {
        mark_changed(ed);
        close_gap(ed, characters_end, line_end_bytes);
        recompute_end(ed);
    }
    ed.window().horizontal_offset = 0;
    ed.cursor.column = ed.pc.video.cursor_column();
    draw_window(ed);
    show_file_size(ed);
}

void toggle_auto_add(TextEditor& ed) {
    ed.auto_add_line = !ed.auto_add_line;
}

void delete_to_end(TextEditor& ed) {
    mark_changed(ed);
    delete_to_line_end(ed);
    fit_cursor_to_line(ed);
}

} // namespace tarn
