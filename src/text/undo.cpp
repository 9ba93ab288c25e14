#include "text/undo.h"

#include <new>
#include <string_view>

#include "core/error_box.h"
#include "core/message_table.h"
#include "core/top_row_note.h"
#include "text/code_colours.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_place.h"
#include "text/text_window.h"

namespace tarn {

namespace {

constexpr std::string_view nothing_to_undo_text = "Nothing to undo";
constexpr std::string_view nothing_to_redo_text = "Nothing to redo";
constexpr std::string_view too_large_text =
    "That change is too large to be undone: the history of the text is cleared";
constexpr std::string_view no_memory_text =
    "No memory to keep that change: the history of the text is cleared";

TextHistory& active_history(TextEditor& ed) {
    return ed.window().history;
}

// A window that is not active shows its cursor line from its first column.
TextView view_of(const WindowState& window) {
    return TextView{window.cursor_line_number, 0, window.top_line_number, window.horizontal_offset};
}

void end_step(TextEditor& ed, TextHistory& history, const TextView& after) {
    if (!history.close_step(after)) {
        show_top_row_note(ed, too_large_text);
    }
}

// What the status row shows of the text's size and the cursor's place.
struct StatusFields {
    uint64_t size = 0;
    uint64_t line = 0;
    size_t column = 0;
};

// Puts the cursor where the step was, shows it and the status row's fields. The view kept with
// the step is used when its cursor line lies among the changed lines or just after them, else the
// first changed line; a line that the window shows keeps its row. When the window did not move
// and every change kept its number of lines, only the rows of the changed lines are drawn.
void show_step(TextEditor& ed, const TextHistory& history, const StatusFields& shown_before) {
    WindowState& window = ed.window();
    const ChangedLines& changed = history.changed_lines();
    TextView view = history.view();
    const uint64_t first = changed.first + 1; // line numbers
    const uint64_t end = std::max(changed.end, changed.first + 1) + 1;
    if (view.cursor_line < first || view.cursor_line > end) {
        view = TextView{first, 0, view.top_line, 0};
    }
    const uint64_t line = std::min(view.cursor_line, end_line_number(ed));
    const uint64_t top = window.top_line_number;
    const size_t offset = window.horizontal_offset;
    const bool shown = line >= top && line - top < window.page_lines;
    if (!shown) {
        window.horizontal_offset = view.horizontal_offset;
    }
    put_cursor_at(ed, TextPlace{line, view.column}, shown ? top : view.top_line);
    if (window.top_line_number == top && window.horizontal_offset == offset &&
        changed.same_counts && !shows_code_colours(ed)) {
        for (uint64_t number = std::max(first, top);
             number < changed.end + 1 && number - top < window.page_lines; ++number) {
            draw_text_row(ed, number, static_cast<uint8_t>(window.top_row + (number - top)));
        }
    } else {
        draw_window(ed);
    }
    // The status row's fields that changed.
    if (window.text.size() != shown_before.size) {
        show_file_size(ed);
    }
    if (window.cursor_line_number != shown_before.line) {
        show_line_number(ed);
    }
    if (ed.cursor.column != shown_before.column) {
        show_column(ed);
    }
}

void move_in_history(TextEditor& ed, bool back) {
    // The cursor line's edits become steps first; a line the memory had no room for stays.
    if (!commit_before_leaving(ed)) {
        return;
    }
    close_steps(ed);
    WindowState& window = ed.window();
    TextHistory& history = window.history;
    if (!history.follows(window.text)) {
        history.forget(window.text, false);
    }
    if (back ? !history.can_undo() : !history.can_redo()) {
        show_top_row_note(ed, back ? nothing_to_undo_text : nothing_to_redo_text);
        return;
    }
    const StatusFields shown_before{window.text.size(), window.cursor_line_number,
                                    ed.cursor.column};
    const Room room = in_text_segment(ed) ? Room(text_room(ed)) : std::nullopt;
    bool moved = false;
    try {
        moved = back ? history.undo(window.text, room) : history.redo(window.text, room);
    } catch (const std::bad_alloc&) {
        moved = false;
    }
    if (!moved) {
        show_message(ed, text_buffer_full);
        return;
    }
    // As after a change by hand: the marks name places of a text that has changed.
    cancel_marks(ed);
    text_changed_from(ed, history.changed_lines().first + 1);
    window.change_flags = history.at_saved_state()
                              ? (window.change_flags | holds_text) & ~changed_since_save
                              : edited_flags;
    show_step(ed, history, shown_before);
}

} // namespace

TextView current_view(const TextEditor& ed) {
    const WindowState& window = ed.window();
    return TextView{window.cursor_line_number, ed.cursor.column, window.top_line_number,
                    window.horizontal_offset};
}

std::optional<LineChange> prepare_change(TextEditor& ed, uint64_t index, uint64_t count,
                                         std::span<const uint8_t> lines) {
    WindowState& window = ed.window();
    if (!window.history.follows(window.text)) {
        window.history.forget(window.text, false);
    }
    try {
        return window.history.prepare(window.text, index, count, lines);
    } catch (const std::bad_alloc&) {
        window.history.forget(window.text, false);
        show_top_row_note(ed, no_memory_text);
        return std::nullopt;
    }
}

void keep_change(TextEditor& ed, std::optional<LineChange> change) {
    WindowState& window = ed.window();
    try {
        window.history.keep(std::move(change), window.text, current_view(ed));
    } catch (const std::bad_alloc&) {
        window.history.forget(window.text, false);
        show_top_row_note(ed, no_memory_text);
    }
}

void open_step(TextEditor& ed, const TextView& before) {
    active_history(ed).open_step(before);
}

void close_step(TextEditor& ed, const TextView& after) {
    end_step(ed, active_history(ed), after);
}

void close_step(TextEditor& ed) {
    close_step(ed, current_view(ed));
}

void begin_step(TextEditor& ed) {
    close_step(ed);
    open_step(ed, current_view(ed));
}

void close_steps(TextEditor& ed) {
    for (const Window which : both_windows) {
        WindowState& window = ed.window(which);
        if (!window.history.step_open()) {
            window.history.close_step(TextView{}); // only the view noted for a step goes
        } else {
            end_step(ed, window.history,
                     which == ed.windows.active_window ? current_view(ed) : view_of(window));
        }
    }
}

TextView view_before_key(const TextEditor& ed) {
    return ed.window().history.opening().value_or(current_view(ed));
}

std::optional<TextView> begin_line_step(TextEditor& ed) {
    const std::optional<TextView> opening = active_history(ed).opening();
    close_step(ed);
    const LineEdit& edit = ed.line_edit;
    open_step(ed, edit.begun ? edit.before : current_view(ed));
    return opening;
}

void end_line_step(TextEditor& ed, const std::optional<TextView>& opening, bool written) {
    TextHistory& history = active_history(ed);
    close_step(ed);
    if (written) {
        ed.line_edit.begun = ed.line_edit.closed = false;
    }
    if (opening) {
        history.open_step(*opening);
    }
}

void forget_history(WindowState& window) {
    window.history.forget(window.text, true);
}

void note_saved(TextEditor& ed) {
    WindowState& window = ed.window();
    close_step(ed);
    // A cursor line saved with its edits from the line buffer is written into the text as a step,
    // so that the history holds the text saved; where it cannot be, no text of the history is.
    if (!window.line_loaded || !ed.line_edit.begun || write_line_edits(ed)) {
        window.history.note_saved();
    } else {
        window.history.forget_saved();
    }
}

void undo_command(TextEditor& ed) {
    move_in_history(ed, true);
}

void redo_command(TextEditor& ed) {
    move_in_history(ed, false);
}

} // namespace tarn
