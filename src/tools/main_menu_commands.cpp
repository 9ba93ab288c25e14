#include "tools/main_menu_commands.h"

#include "core/error_box.h"
#include "core/file_name_prompt.h"
#include "core/message_table.h"
#include "core/video_mode.h"
#include "text/line_buffer.h"
#include "text/save_question.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_files.h"
#include "text/text_memory.h"
#include "text/text_window.h"
#include "text/window_file_name.h"
#include "text/windows.h"
#include "tools/file_chooser.h"
#include "tools/printing.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

bool modified(const WindowState& window) {
    return window.change_flags & changed_since_save;
}

} // namespace

void save_main_when_modified(ToolsEditor& ed) {
    if (!make_window_active(ed, Window::Main)) {
        return;
    }
    while (modified(ed.window()) && ask_save_question(ed, SaveQuestionKind::Main)) {
        save_file(ed);
    }
}

// The chosen file replaces the main file once its changes are saved or given up: a save that was
// cancelled or failed asks again, as the other commands do, so that a yes never loses the text.
// It goes to the secondary window in place of any file open there.
void file_directory(ToolsEditor& ed) {
    const std::optional<ChosenFile> chosen = choose_file(ed);
    if (!chosen) {
        return;
    }
    if (chosen->window == Window::Main) {
        save_main_when_modified(ed);
        set_window_file_name(ed, Window::Main, chosen->name);
        load_main_file(ed);
    } else {
        if (ed.windows.secondary_open) {
            close_secondary_file(ed);
        }
        set_window_file_name(ed, Window::Secondary, chosen->name);
        load_secondary_file(ed);
    }
}

void load_file(ToolsEditor& ed) {
    commit_if_loaded(ed);
    save_main_when_modified(ed);
    if (prompt_for_file_name(ed, ed.window(Window::Main).file_name, load_main_title) ==
        WidgetResult::Accepted) {
        load_main_file(ed);
    }
}

void save_file(ToolsEditor& ed) {
    commit_if_loaded(ed);
    if (prompt_for_file_name(ed, ed.window(Window::Main).file_name, save_main_title) ==
        WidgetResult::Accepted) {
        save_main_file(ed);
    }
}

void open_secondary_file(ToolsEditor& ed) {
    commit_if_loaded(ed);
    if (ed.windows.secondary_open) {
        close_secondary_file(ed);
    }
    if (prompt_for_file_name(ed, ed.window(Window::Secondary).file_name, load_secondary_title) ==
        WidgetResult::Accepted) {
        load_secondary_file(ed);
    }
}

void close_secondary_file(ToolsEditor& ed) {
    if (!ed.windows.secondary_open) {
        return;
    }
    commit_if_loaded(ed);
    while (modified(ed.window(Window::Secondary)) &&
           ask_save_question(ed, SaveQuestionKind::Secondary) &&
           prompt_for_file_name(ed, ed.window(Window::Secondary).file_name, save_secondary_title) ==
               WidgetResult::Accepted) {
        save_secondary_file(ed);
    }
    if (ed.windows.active_window == Window::Secondary) {
        // The secondary file is closed, saved or not as the user said: a cursor line that its
        // text had no room for goes with it.
        ed.window().change_flags = 0;
        ed.window().line_loaded = false;
        clear_line_buffer(ed);
        make_window_active(ed, Window::Main);
    }
    single_window_layout(ed);
}

void new_file(ToolsEditor& ed) {
    if (ed.windows.active_window == Window::Secondary) {
        close_secondary_file(ed);
        return;
    }
    save_main_when_modified(ed);
    empty_text(ed);
    reset_window_view(ed);
    show_file_name(ed);
}

void quit(ToolsEditor& ed) {
    if (is_printing(ed)) {
        show_message(ed, cancel_print_job_first);
        return;
    }
    save_main_when_modified(ed);
    if (ed.windows.secondary_open) {
        close_secondary_file(ed);
    }
    if (ed.options.macros_enabled) {
        // The hook goes first, so that no key can be recorded into the table while it is being
        // written. A failed write is shown but does not stop the program from ending.
        ed.keyboard_macros.hook.remove();
        if (ed.macros.changed) {
            if (const uint16_t code = write_macros(ed.pc, ed.critical_error, ed.macros)) {
                show_message(ed, static_cast<uint8_t>(code));
            }
        }
    }
    set_video_mode(ed); // leaves a cleared screen behind
    ed.quit_flag = 1;
}

} // namespace tarn
