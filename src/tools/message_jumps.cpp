/*
 * Turns a list of parsed messages into cursor moves. The list and the index of the current message
 * live in the editor, so a later key press continues where the last jump stopped. A new list is
 * first stripped of entries without a regular file; each jump then looks for the file in the
 * windows by identity, loads it if neither has it, and places the cursor.
 */
#include "tools/message_jumps.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "core/top_row_note.h"
#include "pc/dos_files.h"
#include "text/file_columns.h"
#include "text/text_files.h"
#include "text/text_place.h"
#include "text/windows.h"
#include "tools/main_menu_commands.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

constexpr std::string_view no_messages_text =
    "No messages: the last Compile, Debug or Run named no place of a file";
constexpr std::string_view no_next_text = "That was the last message";
constexpr std::string_view no_previous_text = "That was the first message";
constexpr std::string_view name_too_long_text = "The file of the message has too long a name: ";

bool regular_file(ToolsEditor& ed, const std::string& path) {
    const pc::DosResult<uint8_t> attributes = ed.pc.files.attributes(path);
    return attributes.ok() && (attributes.value & pc::attribute_directory) == 0;
}

// Comparing identities instead of names lets two spellings of one path match; an inode number is
// unique only within its device, so both must agree.
bool same_file(const pc::FileIdentity& a, const pc::FileIdentity& b) {
    return a.device == b.device && a.inode == b.inode;
}

// The window whose file is the message's, if one is.
std::optional<Window> window_holding(ToolsEditor& ed, const pc::FileIdentity& file) {
    for (const Window window : both_windows) {
        const WindowState& state = ed.window(window);
        if ((window == Window::Secondary && !ed.windows.secondary_open) ||
            !file_name_given(state.file_name)) {
            continue;
        }
        const pc::DosResult<pc::FileIdentity> held =
            ed.pc.files.identity(file_name_text(state.file_name));
        if (held.ok() && same_file(held.value, file)) {
            return window;
        }
    }
    return std::nullopt;
}

// The DOS name of the message's file: relative to the current directory when it lies below it.
std::string dos_name_of_file(ToolsEditor& ed, const std::string& path) {
    const std::string& directory = ed.pc.files.host_current_directory();
    std::string_view name = path;
    if (name.size() > directory.size() + 1 && name.starts_with(directory) &&
        name[directory.size()] == '/') {
        name.remove_prefix(directory.size() + 1);
    }
    return ed.pc.files.dos_name_of(name);
}

// The message's file in the secondary window, after what Close Secondary File asks; false when
// it could not be loaded there.
bool load_into_secondary(ToolsEditor& ed, const ProgramMessage& message) {
    const std::string name = dos_name_of_file(ed, message.path);
    // Tested before the secondary file is closed, so a name that does not fit leaves that window
    // as it was.
    if (name.size() > file_name_max) {
        show_top_row_note(ed, std::string(name_too_long_text) + message_text(message.path));
        return false;
    }
    close_secondary_file(ed);
    set_file_name(ed.window(Window::Secondary).file_name, name);
    load_secondary_file(ed, NameCompletion::AsGiven);
    // The load's outcome is read from the window state: success means that the secondary window is
    // open and active.
    return ed.windows.secondary_open && ed.windows.active_window == Window::Secondary;
}

void go_to_message(ToolsEditor& ed, size_t index) {
    ProgramMessages& messages = ed.program_messages;
    // Set before the file is loaded, so a message whose file fails to load still becomes the
    // current one and the next jump goes past it instead of trying it again.
    messages.current = index;
    const ProgramMessage& message = messages.list[index];
    const pc::DosResult<pc::FileIdentity> file = ed.pc.files.identity(message.path);
    const std::optional<Window> window = file.ok() ? window_holding(ed, file.value) : std::nullopt;
    if (window) {
        make_window_active(ed, *window);
    } else if (!load_into_secondary(ed, message)) {
        return;
    }
    const uint64_t line = message.line;
    go_to_place(ed, TextPlace{line, text_column_of(ed, line, message.column, message.count)});
    show_top_row_note(ed, message.text);
}

} // namespace

bool go_to_first_message(ToolsEditor& ed, std::vector<ProgramMessage> messages) {
    // A name that looks like a place but is no file ("12:30:45 started") is no message.
    std::map<std::string, bool> exists;
    std::erase_if(messages, [&](const ProgramMessage& message) {
        // Each path is looked up on disk once: try_emplace adds it only the first time, and fifty
        // messages about one file share that answer.
        const auto [entry, added] = exists.try_emplace(message.path, false);
        if (added) {
            entry->second = regular_file(ed, message.path);
        }
        return !entry->second;
    });
    // The list is replaced even when nothing is left, so the next and previous commands then
    // report no messages instead of walking the old run's.
    ed.program_messages.list = std::move(messages);
    ed.program_messages.current = 0;
    if (ed.program_messages.list.empty()) {
        return false;
    }
    go_to_message(ed, 0);
    return true;
}

void next_message(ToolsEditor& ed) {
    const ProgramMessages& messages = ed.program_messages;
    if (messages.list.empty()) {
        show_top_row_note(ed, no_messages_text);
    } else if (messages.current + 1 >= messages.list.size()) {
        show_top_row_note(ed, no_next_text);
    } else {
        go_to_message(ed, messages.current + 1);
    }
}

void previous_message(ToolsEditor& ed) {
    const ProgramMessages& messages = ed.program_messages;
    if (messages.list.empty()) {
        show_top_row_note(ed, no_messages_text);
    } else if (messages.current == 0) {
        show_top_row_note(ed, no_previous_text);
    } else {
        go_to_message(ed, messages.current - 1);
    }
}

} // namespace tarn
