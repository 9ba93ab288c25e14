#include "tools/run_programs.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "core/config_image.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"
#include "core/title_screen.h"
#include "core/video_mode.h"
#include "pc/dos_exec.h"
#include "text/cursor_movement.h"
#include "text/edit_buffer.h"
#include "text/editor_screen.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_files.h"
#include "text/text_memory.h"
#include "text/text_place.h"
#include "text/text_window.h"
#include "text/windows.h"
#include "tools/main_menu_commands.h"
#include "tools/message_jumps.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

constexpr uint8_t carriage_return_byte = 0x0D;
constexpr size_t field_bytes = 40;

// The screen texts of a run ("$" ends a text for the DOS print service).
constexpr std::string_view loading_text = "Loading program...\r\n$";
constexpr std::string_view finished_text = "Press any key to continue.";
constexpr std::string_view not_loaded_text =
    "\r\nProgram not found, or not enough memory, press any key.$";
constexpr std::string_view shell_greeting_text = "Type EXIT to return to TARN.\r\n$";
constexpr std::string_view no_comspec_text =
    "\r\nCOMSPEC variable not found in Enviroment Block, press any key.$";
constexpr std::string_view shell_not_loaded_text =
    "\r\nCOMMAND.COM not found, or not enough memory, press any key.$";
constexpr std::string_view no_memory_after_run_text = "\r\nNot enough memory.\r\n$";

struct ReloadFlags {
    bool main = false;
    bool secondary = false;
};

// Where the cursor and the view of each window were before the run: the active window's cursor
// line and column, the other window's top line (where its cursor goes when it is entered).
struct KeptView {
    uint64_t top_line = 1;
    TextPlace cursor;
};
struct KeptViews {
    Window active = Window::Main;
    std::array<KeptView, window_count> views{};
};

KeptViews keep_views(const ToolsEditor& ed) {
    KeptViews kept;
    kept.active = ed.windows.active_window;
    for (const Window window : both_windows) {
        const uint64_t top = ed.window(window).top_line_number;
        kept.views[window_index(window)] = KeptView{top, TextPlace{top, 0}};
    }
    kept.views[window_index(kept.active)].cursor = cursor_place(ed);
    return kept;
}

// The views come back as far as their lines still exist, the window that was active last.
void restore_views(ToolsEditor& ed, const KeptViews& kept) {
    const Window other = other_window(kept.active);
    for (const Window window : {other, kept.active}) {
        if (window == Window::Secondary && !ed.windows.secondary_open) {
            continue;
        }
        make_window_active(ed, window);
        const KeptView& view = kept.views[window_index(window)];
        if (view.cursor.line_number <= last_line_number(ed)) {
            go_to_place(ed, view.cursor, view.top_line);
        }
    }
}

void clear_screen_for_program(ToolsEditor& ed) {
    ed.pc.video.scroll_up(0, attribute::normal, 0, 0, static_cast<uint8_t>(ed.pc.video.rows() - 1),
                          static_cast<uint16_t>(ed.pc.video.columns() - 1));
    ed.pc.video.set_cursor(0, 0);
}

void make_main_active(ToolsEditor& ed) {
    commit_if_loaded(ed);
    make_window_active(ed, Window::Main);
}

// Saves what the user wants saved and gives all text memory back to DOS.
ReloadFlags prepare_for_program(ToolsEditor& ed) {
    ReloadFlags reload;
    make_main_active(ed);
    reload.main = ed.window().change_flags != 0;
    save_main_when_modified(ed);
    if (ed.windows.secondary_open) {
        close_secondary_file(ed);
        reload.secondary = true;
    }
    give_back_text_memory(ed, Window::Main);
    give_back_text_memory(ed, Window::Secondary);
    if (ed.edit_buffer.length > small_store_bytes) {
        release_edit_block(ed);
    }
    return reload;
}

// The editor as the user left it, with its files fresh from the disk.
void restore_after_program(ToolsEditor& ed, ReloadFlags reload) {
    if (!obtain_text_memory(ed, Window::Main)) {
        // Without a text segment the editor cannot go on: it ends as it does at start-up.
        ed.pc.console.write_string(no_memory_after_run_text);
        ed.pc.terminate(1);
    }
    // The terminal may have been resized while the program ran.
    if (fit_video_mode_to_display(ed)) {
        lay_out_windows(ed);
    }
    draw_title_screen(ed);
    if (reload.main && file_name_given(ed.window(Window::Main).file_name)) {
        load_main_file(ed);
    } else {
        empty_text(ed);
        reset_window_view(ed);
    }
    if (reload.secondary) {
        load_secondary_file(ed);
        change_window(ed);
    }
    ed.pc.video.set_cursor(ed.window().top_row, 0);
    store_saved_cursor(ed, ed.window().top_row, 0);
    set_normal_cursor(ed);
    show_file_size(ed);
    show_file_name(ed);
    draw_descriptor(ed, menu_bar);
    ed.status.last_shown_time = StatusRow::time_not_shown;
    show_insert_indicator(ed);
}

// The program's messages are read as it runs; afterwards the cursor goes to the first, or, with
// none, back to where it was.
void run_entry(ToolsEditor& ed, ProgramEntry& entry) {
    // A cursor line that the memory had no room for stays in the line buffer: nothing is run.
    if (!commit_before_leaving(ed)) {
        return;
    }
    const KeptViews kept = keep_views(ed);
    const ReloadFlags reload = prepare_for_program(ed);
    const ProgramCall call = prepare_program_call(entry);
    clear_screen_for_program(ed);
    ed.pc.console.write_string(loading_text);
    MessageReader messages(ed.pc.files.host_current_directory());
    if (!pc::load_and_execute(ed.pc, call.name, call.tail, finished_text, &messages)) {
        ed.pc.console.write_string(not_loaded_text);
        static_cast<void>(read_key_or_click(ed));
    }
    restore_after_program(ed, reload);
    restore_views(ed, kept);
    go_to_first_message(ed, messages.take_messages());
}

} // namespace

ProgramCall prepare_program_call(ProgramEntry& entry) {
    ProgramCall call;
    const auto blank = std::find(entry.path.begin(), entry.path.end(), ' ');
    if (blank != entry.path.end()) {
        *blank = 0;
    }
    const auto name_end = std::find(entry.path.begin(), entry.path.end(), 0);
    call.name.assign(entry.path.begin(), name_end);

    // The tail from the leading blank on: its last character that is not a blank ends it.
    // The entry's bytes: from the leading blank on they are the tail in place.
    uint8_t* const tail = reinterpret_cast<uint8_t*>(&entry) + offsetof(ProgramEntry, tail_blank);
    size_t last = field_bytes; // the command line's last character, counted from the blank
    while (last > 0 && tail[last] == ' ') {
        --last;
    }
    size_t length = last + 1;
    // The carriage return of an earlier run ends the command line; the leading byte is never
    // taken for it, whatever a settings file holds there.
    if (last > 0 && tail[last] == carriage_return_byte) {
        length = last;
    } else {
        tail[last + 1] = carriage_return_byte;
    }
    entry.tail_length = static_cast<uint8_t>(length);
    call.tail.assign(tail + 1, tail + length);
    return call;
}

void compile_program(ToolsEditor& ed) {
    run_entry(ed, ed.config.compiler);
}
void debug_program(ToolsEditor& ed) {
    run_entry(ed, ed.config.debugger);
}
void run_program(ToolsEditor& ed) {
    run_entry(ed, ed.config.run);
}

void dos_shell(ToolsEditor& ed) {
    // A cursor line that the memory had no room for stays in the line buffer: no shell starts.
    if (!commit_before_leaving(ed)) {
        return;
    }
    make_main_active(ed);
    clear_screen_for_program(ed);
    ed.pc.console.write_string(shell_greeting_text);
    const std::optional<std::string> shell =
        pc::environment_value(pc::dos_environment(ed.pc.host), "COMSPEC");
    if (!shell) {
        ed.pc.console.write_string(no_comspec_text);
        static_cast<void>(read_key_or_click(ed));
    } else if (!pc::load_and_execute(ed.pc, *shell, "", "")) {
        ed.pc.console.write_string(shell_not_loaded_text);
        static_cast<void>(read_key_or_click(ed));
    }

    restore_editor_screen(ed);
}

} // namespace tarn
