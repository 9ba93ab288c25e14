/*
 * Paints the whole editor screen in two ways, either with the cursor sent to the top of the window
 * or with everything kept in place. Both fit the video mode to the display first, then draw the
 * title screen and put the menu bar, windows and status fields over it.
 */
#include "text/editor_screen.h"

#include "core/screen_writer.h"
#include "core/title_screen.h"
#include "core/video_mode.h"
#include "text/cursor_movement.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_editor.h"
#include "text/text_window.h"
#include "text/windows.h"

namespace tarn {

void restore_editor_screen(TextEditor& ed) {
    if (fit_video_mode_to_display(ed)) {
        lay_out_windows(ed);
    }
    draw_title_screen(ed);
    draw_descriptor(ed, menu_bar);
    cursor_to_top_of_window(ed);
    // The saved cursor has to match the place cursor_to_top_of_window has just chosen: the
    // window's top row, column 0.
    store_saved_cursor(ed, ed.window().top_row, 0);
    set_normal_cursor(ed);
    if (ed.windows.secondary_open) {
        ed.windows.active_window = Window::Secondary;
        switch_window(ed);
        draw_window(ed);
        draw_divider(ed);
        ed.windows.active_window = Window::Main;
        switch_window(ed);
    }
    show_file_size(ed);
    show_file_name(ed);
    show_insert_indicator(ed);
    ed.status.last_shown_time = StatusRow::time_not_shown;
}

void redraw_at_display_size(TextEditor& ed, bool with_menu_bar) {
    fit_video_mode_to_display(ed);
    // Done whatever the call above returns, and before any drawing, which relies on the windows'
    // new rows.
    lay_out_windows(ed);
    draw_title_screen(ed);
    if (with_menu_bar) {
        draw_descriptor(ed, menu_bar);
    }
    ed.top_row_note.shown = false; // a note on row 0 lasts until the next key: the bar is back
    set_normal_cursor(ed);
    draw_window(ed);
    // Comes after draw_window so that the line being edited shows as it stands.
    draw_cursor_line(ed);
    if (ed.windows.secondary_open) {
        draw_other_window(ed);
        draw_divider(ed);
    }
    show_insert_indicator(ed);
    show_file_size(ed);
    show_file_name(ed);
    show_line_number(ed);
    show_column(ed);
    // The idle loop draws the clock and the lock indicators again.
    ed.status.last_shown_time = StatusRow::time_not_shown;
    ed.status.shown_lock_flags = StatusRow::lock_flags_not_shown;
}

} // namespace tarn
