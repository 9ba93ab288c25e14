#include "text/edit_commands.h"

#include <algorithm>

#include "core/error_box.h"
#include "core/keyboard_input.h"
#include "core/message_table.h"
#include "pc/cp437.h"
#include "text/column_limits.h"
#include "text/cursor_movement.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"

namespace tarn {

namespace {

void mark_changed(TextEditor& ed) {
    ed.window().change_flags = edited_flags;
}

uint64_t cursor_line(const TextEditor& ed) {
    return ed.window().cursor_line_number;
}

// The cursor line's characters.
std::vector<Character> cursor_line_characters(const TextEditor& ed) {
    std::vector<Character> characters;
    append_line(ed, cursor_line(ed), characters);
    return characters;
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

void type_character_beyond_cp437(TextEditor& ed, Character character) {
    if (active_text(ed).form().characters != FileCharacters::Utf8) {
        // A DOS text takes the code page 437 sign it looks like, where there is one (ß for β).
        if (const std::optional<uint8_t> byte = pc::cp437_from_unicode(code_point_of(character))) {
            ed.window().change_flags = edited_flags;
            put_char(ed, *byte);
            draw_cursor_line(ed);
            cursor_right(ed);
        } else {
            beep(ed);
        }
        return;
    }
    ed.window().change_flags = edited_flags;
    const size_t column = ed.cursor.column;
    put_char(ed, character);
    if (wide_character(character) && ed.cursor.column == column) {
        ++ed.cursor.column; // its second column
        put_char(ed, wide_filler);
        --ed.cursor.column;
    }
    draw_cursor_line(ed);
    cursor_right(ed);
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
    // An empty line before the cursor line.
    if (!complete_last_line(ed, 2) || !text_has_room(ed, 2) ||
        !replace_lines(ed, cursor_line(ed), 0, encoded_line(ed, {}))) {
        show_message(ed, text_buffer_full);
        return;
    }
    draw_window(ed);
    cursor_home(ed);
    show_file_size(ed);
}

void delete_line(TextEditor& ed) {
    if (!commit_if_loaded(ed)) {
        return;
    }
    mark_changed(ed);
    // A line longer than the small store goes into a block of its own; when there is no memory
    // for it the line stays in the text rather than being lost. On the end line there is no line
    // to delete, and the edit buffer becomes empty.
    const uint64_t number = cursor_line(ed);
    const uint64_t count = on_end_line(ed) ? 0 : 1;
    if (!store_lines_in_edit_buffer(ed, number, count)) {
        return;
    }
    static_cast<void>(replace_lines(ed, number, count, {}));
    draw_window(ed);
    cursor_home(ed);
    show_file_size(ed);
}

void cut_line(TextEditor& ed) {
    if (!commit_before_leaving(ed)) {
        return;
    }
    // The line ends at the cursor, and what stood from the cursor on becomes the next line with
    // the line's own line end; on the end line an empty line is added.
    const bool completed = complete_last_line(ed, 2);
    const std::vector<Character> characters = cursor_line_characters(ed);
    const std::span<const Character> line(characters);
    const size_t split = std::min(ed.cursor.column, line.size());
    std::vector<uint8_t> lines = encoded_line(ed, line.first(split));
    const std::vector<uint8_t> rest = encoded_line(ed, line.subspan(split), false);
    const std::vector<uint8_t> own_end = line_end_bytes(ed, cursor_line(ed));
    lines.insert(lines.end(), rest.begin(), rest.end());
    lines.insert(lines.end(), own_end.begin(), own_end.end());
    if (!completed || !text_has_room(ed, 2) ||
        !replace_lines(ed, cursor_line(ed), on_end_line(ed) ? 0 : 1, lines)) {
        show_message(ed, text_buffer_full);
    } else {
        mark_changed(ed);
    }
    ed.window().horizontal_offset = 0;
    draw_window(ed);
    cursor_home(ed);
    cursor_down(ed);
    show_file_size(ed);
}

void join_lines(TextEditor& ed) {
    if (!commit_before_leaving(ed)) {
        return;
    }
    // The line end between the two lines goes: CR LF, or a line feed alone; there is none on the
    // end line and on a last line without CR LF.
    const uint64_t number = cursor_line(ed);
    if (!line_end_bytes(ed, number).empty()) {
        std::vector<Character> characters = cursor_line_characters(ed);
        append_line(ed, number + 1, characters);
        std::vector<uint8_t> joined = encoded_line(ed, characters, false);
        const std::vector<uint8_t> next_end = line_end_bytes(ed, number + 1);
        joined.insert(joined.end(), next_end.begin(), next_end.end());
        const uint64_t count = number + 1 < end_line_number(ed) ? 2 : 1;
        if (replace_lines(ed, number, count, joined)) {
            mark_changed(ed);
        }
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
    begin_line_command(ed);
    delete_to_line_end(ed);
    end_line_command(ed);
    fit_cursor_to_line(ed);
}

} // namespace tarn
