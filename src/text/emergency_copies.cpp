#include "text/emergency_copies.h"

#include <cerrno>
#include <optional>
#include <span>

#include "pc/emergency_copy_files.h"
#include "text/line_buffer.h"
#include "text/text_editor.h"
#include "text/text_file_form.h"
#include "text/text_memory.h"
#include "text/window_file_name.h"
#include "text/window_state.h"

namespace tarn {

namespace {

// Writes the copy of one window's text as the user last saw it, the cursor line's edits
// included: the pieces of its file, never the whole text in one buffer of its own.
pc::EmergencyCopy write_copy(TextEditor& ed, Window window) {
    const WindowState& state = ed.window(window);
    std::vector<uint8_t> edited;
    std::optional<ReplacedLine> replaced;
    if (window == ed.windows.active_window && state.line_loaded) {
        edited = edited_line_bytes(ed);
        replaced = ReplacedLine{state.cursor_line_number - 1, edited};
    }
    const TextFilePieces file(state.text, state.file_form, end_mark_room(state), replaced);
    const bool named = file_name_given(state.file_name);
    pc::EmergencyCopy copy = pc::write_emergency_copy(
        ed.pc, named ? window_file_name(state) : unnamed_copy_base, file.pieces());
    if (!named) {
        copy.text_path.clear();
    }
    return copy;
}

} // namespace

std::vector<pc::EmergencyCopy> EmergencyCopies::write_emergency_copies() noexcept {
    TextEditor& ed = m_ed;
    // A file half made when the end came is dropped (its old file stays), and a device error
    // met now is a failed write: no one is there to answer a question.
    ed.pc.files.drop_open_files();
    ed.pc.critical_error_handler = nullptr;
    std::vector<pc::EmergencyCopy> copies;
    try {
        copies.reserve(window_count); // so that no copy's report needs memory that is not there
    } catch (...) {
    }
    for (const Window window : both_windows) {
        if (window == Window::Secondary && !ed.windows.secondary_open) {
            continue;
        }
        const WindowState& state = ed.window(window);
        // While a program of the Run menu runs, the texts have given their memory back.
        if (state.memory == TextMemory::None || (state.change_flags & changed_since_save) == 0) {
            continue;
        }
        // Memory that runs out loses this text, never the other's.
        pc::EmergencyCopy copy;
        try {
            copy = write_copy(ed, window);
        } catch (...) {
            copy.error = ENOMEM;
        }
        if (copies.size() < copies.capacity()) {
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}

} // namespace tarn
