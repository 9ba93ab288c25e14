/*
 * Keeps a window's file name in two fields, the record and long_name, and reads back the one that
 * counts. The setter writes both together. The getter rebuilds the shortened form and returns
 * long_name only while the record still equals it, so a stale long_name does no harm.
 */
#include "text/window_file_name.h"

#include <algorithm>

#include "pc/dos_path.h"
#include "text/text_editor.h"

namespace tarn {

namespace {

constexpr std::string_view drive_root = "C:\\";

// The name from the DOS current directory, when it lies under it and is written from the root
// of the drive (C:\...).
std::string_view from_current_directory(TextEditor& ed, std::string_view name) {
    const pc::DosResult<std::string> current = ed.pc.files.current_directory();
    if (!current.ok()) {
        return {};
    }
    std::string directory = std::string(drive_root) + current.value;
    // Without the closing backslash, C:\TEXT would also match C:\TEXTS\A.TXT; the root already has
    // one.
    if (!directory.ends_with('\\')) {
        directory += '\\';
    }
    if (name.size() <= directory.size() ||
        !pc::equal_ignoring_case(name.substr(0, directory.size()), directory)) {
        return {};
    }
    return name.substr(directory.size());
}

} // namespace

std::string_view window_file_name(const WindowState& state) {
    const std::string_view record = file_name_text(state.file_name);
    if (!state.long_name.empty() && record == record_form(state.long_name)) {
        return state.long_name;
    }
    return record;
}

void set_window_file_name(TextEditor& ed, Window window, std::string_view name) {
    WindowState& state = ed.window(window);
    // Cleared first, because a name that fits, whole or relative, never sets it again.
    state.long_name.clear();
    if (name.size() > file_name_max) {
        const std::string_view relative = from_current_directory(ed, name);
        if (!relative.empty() && relative.size() <= file_name_max) {
            name = relative;
        } else {
            state.long_name = std::string(name);
            set_file_name(state.file_name, record_form(name));
            return;
        }
    }
    set_file_name(state.file_name, name);
}

std::string record_form(std::string_view long_name) {
    std::string form(1, pc::unshown_mark);
    // With 78 as the maximum, a 100-character name drops its first 23; the mark and 77 characters
    // fill the record.
    form +=
        long_name.substr(long_name.size() - std::min<size_t>(long_name.size(), file_name_max - 1));
    return form;
}

} // namespace tarn
