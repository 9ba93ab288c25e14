#include "app/startup.h"

#include "app/editor.h"
#include "app/main_loop.h"
#include "core/error_box.h"
#include "core/screen_writer.h"
#include "core/title_screen.h"
#include "core/video_mode.h"
#include "pc/dos_errors.h"
#include "text/status_row.h"
#include "text/text_files.h"
#include "text/text_memory.h"
#include "text/text_place.h"
#include "text/windows.h"

namespace tarn {

namespace {

// The adapter, the palette and the colours of the records.
void set_up_display(Editor& ed) {
    if (!ed.options.colour_flag) {
        ed.display.attribute_table = monochrome_attributes;
    }
    if (monochrome_mode(ed.pc.video.mode())) {
        ed.display.video_segment = monochrome_video_segment;
        ed.display.attribute_table = monochrome_attributes;
        ed.pc.video.set_mode(pc::monochrome_text_mode);
    } else {
        ed.pc.video.set_mode(pc::colour_text_mode);
    }
    ed.pc.video.select_page(0);
    if (!ed.display.monochrome()) {
        ed.display.cursor_start_line = 6;
        ed.display.cursor_end_line = 7;
        if (ed.options.colour_flag) {
            ed.display.colours_remapped = true;
        }
    }
}

// A file named on the command line that does not exist yet, in a directory that does (after the
// default extension is added to its name).
bool names_new_file(Editor& ed, Window window) {
    add_default_extension(ed, window);
    const FileName& name = ed.window(window).file_name;
    return ed.pc.files.true_name(file_name_text(name)).error == pc::dos_file_not_found;
}

// The window's text is empty and new under the name it was given, which its first save creates.
void keep_new_file_name(Editor& ed, Window window, const FileName& name) {
    ed.window(window).file_name = name;
    set_display_name(ed, window, file_name_text(name));
    show_file_name(ed);
    note_disk_version(ed, window); // a file that appears before the first save is another's
}

void open_main_file(Editor& ed) {
    if (!names_new_file(ed, Window::Main)) {
        load_main_file(ed);
        return;
    }
    const FileName name = ed.window(Window::Main).file_name;
    empty_text(ed);
    keep_new_file_name(ed, Window::Main, name);
    reset_window_view(ed);
}

// The load tells that the secondary file is new, as it does for one opened from the menu.
void open_secondary_file(Editor& ed) {
    const bool is_new = names_new_file(ed, Window::Secondary);
    const FileName name = ed.window(Window::Secondary).file_name;
    load_secondary_file(ed);
    if (is_new && ed.windows.active_window == Window::Secondary) {
        keep_new_file_name(ed, Window::Secondary, name);
    }
}

// The settings, the macros and the files named on the command line.
void read_start_files(Editor& ed) {
    if (const uint16_t code =
            read_settings(ed.pc, ed.critical_error, ed.config, ed.tab_digit, ed.settings_place)) {
        show_message(ed, static_cast<uint8_t>(code));
    }
    if (ed.options.macros_enabled) {
        if (const uint16_t code = read_macros(ed.pc, ed.critical_error, ed.macros)) {
            show_message(ed, static_cast<uint8_t>(code));
        }
    }
    ed.window(Window::Main).file_name = ed.options.main_file_name;
    ed.window(Window::Secondary).file_name = ed.options.secondary_file_name;
    if (ed.options.file_name_count >= 1) {
        open_main_file(ed);
    }
    if (ed.options.file_name_count >= 2) {
        open_secondary_file(ed);
        if (ed.windows.active_window == Window::Secondary) {
            change_window(ed); // the main window is current again
        }
    }
}

// The cursor of each window given a place goes there, the main window's last.
void go_to_start_places(Editor& ed, const StartPlaces& places) {
    const std::optional<TextPlace>& secondary = places[window_index(Window::Secondary)];
    if (secondary && ed.windows.secondary_open) {
        make_window_active(ed, Window::Secondary);
        go_to_place(ed, *secondary, secondary->line_number);
        make_window_active(ed, Window::Main);
    }
    if (const std::optional<TextPlace>& main = places[window_index(Window::Main)]) {
        go_to_place(ed, *main);
    }
}

} // namespace

std::optional<int> start_editor(Editor& ed, const StartupOptions& options,
                                const StartPlaces& places) {
    ed.options = options;
    if (!obtain_text_memory(ed, Window::Main)) {
        ed.pc.console.write_string("\r\nNot enough memory.\r\n$");
        return 1;
    }
    ed.pc.critical_error_handler = &ed.critical_error_box;
    ed.pc.host.set_emergency_copy_writer(&ed.emergency_copies);
    if (ed.options.macros_enabled) {
        ed.keyboard_macros.hook.install(ed.pc.keyboard_buffer);
    }

    set_up_display(ed);
    lay_out_windows(ed);
    draw_title_screen(ed);
    show_file_size(ed);
    show_file_name(ed);

    read_start_files(ed);

    ed.pc.video.set_cursor(ed.window().top_row, 0);
    set_normal_cursor(ed);
    go_to_start_places(ed, places);
    return std::nullopt;
}

int run_editor(pc::Pc& pc, std::span<const std::string_view> arguments, PathProbe probe) {
    if (!probe.dos_name) {
        probe.dos_name = [&pc](std::string_view path) { return pc.files.dos_name_of(path); };
    }
    const CommandLine command_line = parse_command_line(arguments, probe);
    if (!command_line.refusal.empty()) {
        pc.host.console_write(command_line.refusal);
        return 1;
    }
    Editor ed(pc);
    if (const std::optional<int> status =
            start_editor(ed, command_line.options, command_line.places)) {
        return *status;
    }
    main_loop(ed);
    return 0;
}

} // namespace tarn
