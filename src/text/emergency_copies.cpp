#include "text/emergency_copies.h"

#include <algorithm>
#include <optional>
#include <span>

#include "text/line_buffer.h"
#include "text/text_editor.h"
#include "text/text_file_form.h"
#include "text/window_state.h"

namespace tarn {

namespace {

// The text of a window as the user last saw it: the cursor line's edits included.
std::vector<uint8_t> edited_text(TextEditor& ed, Window window) {
    if (window == ed.windows.active_window) {
        return text_as_edited(ed);
    }
    const WindowState& state = ed.window(window);
    const std::span<const uint8_t> text = ed.pc.memory.block(state.text_segment);
    return std::vector<uint8_t>(text.begin(), text.begin() + state.end_offset);
}

// Writes the copy of one window's text; its host path, or nothing when it could not be written.
std::optional<std::string> write_copy(TextEditor& ed, Window window) {
    const WindowState& state = ed.window(window);
    const std::vector<uint8_t> text = edited_text(ed, window);
    const FileBytes file = file_from_text(text, state.file_form);
    const FileName& name = ed.window(window).file_name;
    const std::string_view base = file_name_given(name) ? file_name_text(name) : unnamed_copy_base;
    const pc::DosResult<pc::DosFiles::SaveCopy> copy = ed.pc.files.create_save_copy(base);
    if (!copy.ok()) {
        return std::nullopt;
    }
    // DOS writes at most 65,535 bytes at a time; a UTF-8 file can hold more.
    bool whole = true;
    for (std::span<const uint8_t> rest = file.bytes(); whole && !rest.empty();) {
        const std::span<const uint8_t> piece = rest.first(std::min<size_t>(rest.size(), 0xFFFF));
        const pc::DosResult<uint16_t> written = ed.pc.files.write(copy.value.handle, piece);
        whole = written.ok() && written.value == piece.size();
        rest = rest.subspan(piece.size());
    }
    const uint16_t closed = ed.pc.files.close(copy.value.handle);
    if (!whole || closed != 0) {
        return std::nullopt;
    }
    return copy.value.host_path;
}

} // namespace

std::vector<std::string> EmergencyCopies::save_unsaved_work() {
    TextEditor& ed = m_ed;
    // A file half made when the end came is dropped (its old file stays), and a device error
    // met now is a failed write: no one is there to answer a question.
    ed.pc.files.drop_open_files();
    ed.pc.critical_error_handler = nullptr;
    std::vector<std::string> written;
    for (const Window window : {Window::Main, Window::Secondary}) {
        if (window == Window::Secondary && !ed.windows.secondary_open) {
            continue;
        }
        const WindowState& state = ed.window(window);
        // While a program of the Run menu runs, the texts have given their memory back.
        if (state.text_limit == 0 || (state.change_flags & changed_since_save) == 0) {
            continue;
        }
        if (std::optional<std::string> path = write_copy(ed, window)) {
            written.push_back(std::move(*path));
        }
    }
    return written;
}

} // namespace tarn
