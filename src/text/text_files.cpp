#include "text/text_files.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/error_box.h"
#include "core/file_layer.h"
#include "core/message_table.h"
#include "pc/dos_errors.h"
#include "text/code_colours.h"
#include "text/cursor_movement.h"
#include "text/edit_buffer.h"
#include "text/line_buffer.h"
#include "text/save_question.h"
#include "text/saved_cursor.h"
#include "text/status_row.h"
#include "text/text_check.h"
#include "text/text_editor.h"
#include "text/text_file_form.h"
#include "text/text_segment.h"
#include "text/text_window.h"
#include "text/window_file_name.h"
#include "text/windows.h"

namespace tarn {

namespace {

// Where a load shows its messages: the main window's top row, the screen's last for the secondary
// window.
constexpr uint8_t main_message_row = first_window_row;
uint8_t secondary_message_row(const TextEditor& ed) {
    return static_cast<uint8_t>(ed.pc.video.rows() - 1);
}
constexpr size_t extension_room = 74; // a longer name has no room for ".EXT"

// Reads the window's file whole into host memory; its bytes, or the code to show (0 too after a
// device error the user gave up).
FileResult read_window_file(TextEditor& ed, Window window, std::vector<uint8_t>& file) {
    return read_whole_file(ed.pc, ed.critical_error, window_file_name(ed.window(window)),
                           static_cast<uint32_t>(largest_text_file(ed.window().text_limit)), file);
}

// Whether the save may write the file: yes, unless another program has made a new version of it
// since the text was loaded from or saved under this name (or a file of that name where there was
// none) and the user does not want it replaced. A file that is gone meanwhile is simply written
// again.
bool may_write_over(TextEditor& ed, Window window) {
    const DiskVersion& known = ed.window(window).on_disk;
    const std::string_view name = window_file_name(ed.window(window));
    if (!known.known || known.name != name) {
        return true;
    }
    const pc::DosResult<pc::FileIdentity> now = ed.pc.files.identity(name);
    if (!now.ok() || (known.existed && now.value == known.identity)) {
        return true;
    }
    return ask_changed_on_disk(ed);
}

void show_code(TextEditor& ed, uint16_t code) {
    if (code != 0) {
        show_message(ed, static_cast<uint8_t>(code));
    }
}

// The end of both loads: the name as the directory lists it and the text and its form after a
// read that worked, an empty text and the reason after one that did not (code is the one to show
// for a failed read), and the window's view from the top. True when the text was loaded.
bool finish_load(TextEditor& ed, Window window, const FileResult& result,
                 std::span<const uint8_t> file, uint16_t code) {
    if (result.ok) {
        record_file_name(ed, window);
        note_disk_version(ed, window);
        code = load_text(
            ed, file, window == Window::Secondary ? secondary_message_row(ed) : main_message_row);
    }
    const bool loaded = result.ok && code == 0;
    if (loaded) {
        show_file_name(ed);
    } else {
        show_code(ed, code);
        empty_text(ed);
    }
    return loaded;
}

void save_window(TextEditor& ed, Window window) {
    make_window_active(ed, window);
    add_default_extension(ed, window);
    if (!may_write_over(ed, window)) {
        return; // the other program's version stays, and the text stays modified
    }
    // The file's bytes in the form the text keeps on disk.
    const std::span<const uint8_t> text = text_bytes(ed).first(ed.window().end_offset);
    const FileBytes file = file_from_text(text, ed.window().file_form);
    const FileResult result =
        write_whole_file(ed.pc, ed.critical_error,
                         FileRecord{window_file_name(ed.window(window)), file.bytes(),
                                    static_cast<uint32_t>(file.size)});
    if (!result.ok) {
        show_code(ed, result.code);
        return;
    }
    record_file_name(ed, window);
    note_disk_version(ed, window);
    show_file_name(ed);
    ed.window().change_flags = holds_text;
    file_renamed(ed);
}

} // namespace

void note_disk_version(TextEditor& ed, Window window) {
    const std::string_view name = window_file_name(ed.window(window));
    const pc::DosResult<pc::FileIdentity> identity = ed.pc.files.identity(name);
    ed.window(window).on_disk = DiskVersion{true, std::string(name), identity.ok(), identity.value};
}

uint16_t load_text(TextEditor& ed, std::span<const uint8_t> file, uint8_t message_row) {
    fill_text_segment(ed);
    WindowState& window = ed.window();
    LoadedText loaded = text_from_file(file, text_bytes(ed), window.text_limit);
    if (!loaded.fits) {
        return file_too_big;
    }
    window.end_offset = loaded.length_bytes;
    if (const uint8_t code = check_text(ed, message_row)) {
        return code;
    }
    recompute_end(ed);
    keep_lines_with_tabs(loaded.form, file, text_bytes(ed).first(window.end_offset), ed.tab_size());
    window.file_form = std::move(loaded.form);
    return 0;
}

void add_default_extension(TextEditor& ed, Window window) {
    FileName& name = ed.window(window).file_name;
    if (!file_name_given(name) || window_file_name(ed.window(window)) != file_name_text(name)) {
        return; // no name, or one the file chooser found, which needs none
    }
    const std::string_view text = file_name_text(name);
    if (text.find('.') != std::string_view::npos || text.size() > extension_room) {
        return;
    }
    // Blanks at the end of the default extension are not part of a name.
    std::string extension(ed.config.default_extension.begin(), ed.config.default_extension.end());
    extension.erase(extension.find_last_not_of(' ') + 1);
    if (extension.empty()) {
        return;
    }
    set_file_name(name, std::string(text) + "." + extension);
}

void load_main_file(TextEditor& ed) {
    make_window_active(ed, Window::Main);
    add_default_extension(ed, Window::Main);
    std::vector<uint8_t> file;
    const FileResult result = read_window_file(ed, Window::Main, file);
    if (finish_load(ed, Window::Main, result, file, result.code)) {
        ed.window().change_flags = holds_text;
    }
    reset_window_view(ed);
}

void load_secondary_file(TextEditor& ed, NameCompletion completion) {
    WindowState& secondary = ed.window(Window::Secondary);
    if (secondary.text_limit == 0) {
        const std::optional<TextSegment> segment = obtain_text_segment(ed);
        if (!segment) {
            show_message(ed, out_of_memory);
            make_window_active(ed, Window::Main);
            return;
        }
        secondary.text_segment = segment->segment;
        secondary.text_limit = segment->text_limit;
    }
    if (ed.windows.active_window != Window::Secondary) {
        split_windows(ed);
        draw_divider(ed);
        make_window_active(ed, Window::Secondary);
    } else {
        draw_divider(ed);
    }
    if (completion == NameCompletion::DefaultExtension) {
        add_default_extension(ed, Window::Secondary);
    }
    ed.windows.secondary_open = true;
    std::vector<uint8_t> file;
    const FileResult result = read_window_file(ed, Window::Secondary, file);
    // A secondary file that does not exist yet is a new one, which the message says.
    finish_load(ed, Window::Secondary, result, file,
                result.code == pc::dos_file_not_found ? uint16_t{new_secondary_file} : result.code);
    ed.window().change_flags = holds_text;
    reset_window_view(ed);
}

void reset_window_view(TextEditor& ed) {
    WindowState& window = ed.window();
    text_replaced(ed);
    window.top_line_offset = 0;
    window.top_line_number = 1;
    window.line_loaded = false;
    clear_line_buffer(ed);
    cursor_to_top_of_window(ed);
    show_file_size(ed);
    store_saved_cursor(ed, window.top_row, 0);
    cancel_block_mark(ed);
}

void save_main_file(TextEditor& ed) {
    save_window(ed, Window::Main);
}
void save_secondary_file(TextEditor& ed) {
    save_window(ed, Window::Secondary);
}

} // namespace tarn
