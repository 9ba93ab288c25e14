#include "text/text_files.h"

#include <algorithm>
#include <optional>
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
#include "text/text_lines.h"
#include "text/text_loader.h"
#include "text/text_memory.h"
#include "text/text_window.h"
#include "text/undo.h"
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

// Reads the window's file into the loader; the code to show after a failure (0 too after a
// device error the user gave up). A text in its segment takes no file larger than three bytes
// for each character the segment holds.
FileResult read_window_file(TextEditor& ed, Window window, TextLoader& loader) {
    const uint32_t limit = in_text_segment(ed)
                               ? static_cast<uint32_t>(largest_text_file(ed.window().text_limit))
                               : UINT32_MAX;
    return read_file_in_pieces(ed.pc, ed.critical_error, window_file_name(ed.window(window)), limit,
                               loader);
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
bool finish_load(TextEditor& ed, Window window, const FileResult& result, TextLoader& loader,
                 uint16_t code) {
    if (result.ok) {
        record_file_name(ed, window);
        note_disk_version(ed, window);
        code = load_text(
            ed, loader, window == Window::Secondary ? secondary_message_row(ed) : main_message_row);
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
    if (!make_window_active(ed, window)) {
        return;
    }
    add_default_extension(ed, window);
    if (!may_write_over(ed, window)) {
        return; // the other program's version stays, and the text stays modified
    }
    // The text in the form it keeps on disk; a cursor line the memory had no room for is
    // written as the line buffer holds it.
    std::vector<uint8_t> edited;
    std::optional<ReplacedLine> replaced;
    if (ed.window().line_loaded) {
        edited = edited_line_bytes(ed);
        replaced = ReplacedLine{ed.window().cursor_line_number - 1, edited};
    }
    TextFilePieces pieces(ed.window().text, ed.window().file_form, end_mark_room(ed.window()),
                          replaced);
    const FileResult result =
        write_file_in_pieces(ed.pc, ed.critical_error, window_file_name(ed.window(window)), pieces);
    if (!result.ok) {
        // A save that failed may still have touched the file (its times, as room for the new
        // bytes was sought): the version the next save compares with is the one this save left,
        // so that TARN's own attempt is not taken for another program's change.
        const DiskVersion& known = ed.window(window).on_disk;
        if (known.known && known.name == window_file_name(ed.window(window))) {
            note_disk_version(ed, window);
        }
        show_code(ed, result.code);
        return;
    }
    record_file_name(ed, window);
    note_disk_version(ed, window);
    show_file_name(ed);
    ed.window().change_flags = holds_text;
    note_saved(ed);
    file_renamed(ed);
}

} // namespace

void note_disk_version(TextEditor& ed, Window window) {
    const std::string_view name = window_file_name(ed.window(window));
    const pc::DosResult<pc::FileIdentity> identity = ed.pc.files.identity(name);
    ed.window(window).on_disk = DiskVersion{true, std::string(name), identity.ok(), identity.value};
}

uint16_t load_text(TextEditor& ed, TextLoader& loader, uint8_t message_row) {
    if (!loader.finish()) {
        return file_too_big;
    }
    WindowState& window = ed.window();
    LineForm form = loader.line_form();
    const TextFileForm file_form = loader.file_form();
    const uint64_t length = loader.size(form);
    if (in_text_segment(ed) && length + file_form.tail.size() > window.text_limit) {
        return file_too_big;
    }
    if (const uint8_t code = check_text(loader.scan())) {
        return code;
    }
    if (loader.scan().tabs) {
        LineForm expanded = form;
        expanded.tab_columns = ed.tab_size();
        expanded.indents_with_tabs = loader.scan().leading_tab;
        if (expand_tabs(ed, message_row, length, loader.size(expanded))) {
            form = expanded;
        }
    }
    loader.move_into(window.text, form);
    window.file_form = file_form;
    cancel_marks(ed); // they named places in the text that is gone
    return 0;
}

uint16_t load_text(TextEditor& ed, std::span<const uint8_t> file, uint8_t message_row) {
    TextLoader loader(ed.window().text);
    if (!loader.read(file)) {
        return file_too_big;
    }
    return load_text(ed, loader, message_row);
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
    if (!make_window_active(ed, Window::Main)) {
        return;
    }
    add_default_extension(ed, Window::Main);
    ed.window().text.clear(); // a load replaces the whole text: its memory is free for the file
    TextLoader loader(ed.window().text);
    const FileResult result = read_window_file(ed, Window::Main, loader);
    if (finish_load(ed, Window::Main, result, loader, result.code)) {
        ed.window().change_flags = holds_text;
    }
    reset_window_view(ed);
}

void load_secondary_file(TextEditor& ed, NameCompletion completion) {
    if (ed.window(Window::Secondary).memory == TextMemory::None &&
        !obtain_text_memory(ed, Window::Secondary)) {
        show_message(ed, out_of_memory);
        make_window_active(ed, Window::Main);
        return;
    }
    if (ed.windows.active_window != Window::Secondary) {
        // The main window's cursor line goes back into its text first; one that stays in the
        // line buffer keeps the window as it is.
        if (!commit_before_leaving(ed)) {
            return;
        }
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
    ed.window().text.clear();
    TextLoader loader(ed.window().text);
    const FileResult result = read_window_file(ed, Window::Secondary, loader);
    // A secondary file that does not exist yet is a new one, which the message says.
    finish_load(ed, Window::Secondary, result, loader,
                result.code == pc::dos_file_not_found ? uint16_t{new_secondary_file} : result.code);
    ed.window().change_flags = holds_text;
    reset_window_view(ed);
}

void reset_window_view(TextEditor& ed) {
    WindowState& window = ed.window();
    text_replaced(ed);
    forget_history(window);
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
