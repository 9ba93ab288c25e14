// The editor as the text engine sees it: the core's records and those of the text engine, the two
// windows and their texts, the line buffer, the editor cursor, the status row, the edit buffer
// with the block and words marks, and the texts of Find and Change.
#pragma once

#include <cstdint>

#include "core/core_editor.h"
#include "text/edit_buffer.h"
#include "text/editor_cursor.h"
#include "text/emergency_copies.h"
#include "text/line_buffer.h"
#include "text/line_edit.h"
#include "text/saved_cursor.h"
#include "text/search_state.h"
#include "text/status_row.h"
#include "text/text_mouse.h"
#include "text/window_state.h"

namespace tarn {

struct TextEditor : CoreEditor {
    explicit TextEditor(pc::Pc& pc_) : CoreEditor(pc_), emergency_copies(*this) {}
    ~TextEditor() { pc.host.set_emergency_copy_writer(nullptr); }
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    SavedCursor saved_cursor;
    Windows windows;
    LineBuffer line_buffer;
    LineEdit line_edit; // where the changes of the line in the buffer began
    EditorCursor cursor;
    StatusRow status;
    bool auto_add_line = false;
    SearchState search; // the texts and the mode of Find and Change
    EditBuffer edit_buffer;
    BlockMark block_mark;
    WordsMark words_mark;
    EmergencyCopies emergency_copies; // what an end from outside writes, once installed
    bool code_colours = true;         // Ctrl+F5 turns colours for code off and on for the session
    TextPress text_press;             // the press in the text that a drag of the mouse goes on

    // The active window's record, and a window's by its name.
    WindowState& window() { return windows.active(); }
    const WindowState& window() const { return windows.active(); }
    WindowState& window(Window which) { return windows.window(which); }
    const WindowState& window(Window which) const { return windows.window(which); }
    // The tab size of the settings, 2 to 9.
    uint8_t tab_size() const { return ::tarn::tab_size(config); }
};

} // namespace tarn
