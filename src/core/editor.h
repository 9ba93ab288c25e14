// The editor: every record of the program's state in one place, standing on one PC. main() makes
// one on the terminal host, each scenario test one on the test host; every operation of the
// editor takes it.
#pragma once

#include <cstdint>

#include "calc/calculator_state.h"
#include "core/critical_error_box.h"
#include "core/critical_error_state.h"
#include "core/display_state.h"
#include "core/saved_cursor.h"
#include "core/screen_writer.h"
#include "core/startup_options.h"
#include "graf/graf_state.h"
#include "pc/pc.h"
#include "text/edit_buffer.h"
#include "text/editor_cursor.h"
#include "text/line_buffer.h"
#include "text/search_state.h"
#include "text/status_row.h"
#include "text/window_state.h"
#include "tools/config_image.h"
#include "tools/file_chooser.h"
#include "tools/keyboard_macros.h"
#include "tools/macro_table.h"
#include "tools/menu_selections.h"
#include "tools/print_job.h"

namespace tarn {

struct MainLoopState {
    uint8_t last_shift_flags = 0x0F; // the BIOS shift flags as the indicators show them
    bool menu_bar_drawn = false;     // the title line has given way to the menu bar
};

struct Editor {
    explicit Editor(pc::Pc& pc_) : pc(pc_), critical_error_box(pc_, critical_error) {}
    ~Editor() {
        if (pc.critical_error_handler == &critical_error_box) {
            pc.critical_error_handler = nullptr;
        }
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    pc::Pc& pc;

    // Start-up and shared state.
    StartupOptions options;
    DisplayState display;
    uint8_t quit_flag = 0;
    ScreenWriterState screen_writer;
    MainLoopState main_loop;
    uint8_t special_group = 0; // 0, 1 or 2: special-character group 1, 2 or 3
    CriticalErrorState critical_error;
    CriticalErrorBox critical_error_box; // the device-error question, once installed
    SavedCursor saved_cursor;
    MenuSelections menu_selections;

    // The text engine.
    Windows windows;
    LineBuffer line_buffer;
    EditorCursor cursor;
    StatusRow status;
    uint8_t auto_add_line = 0;
    SearchState search; // the texts and the mode of Find and Change

    // Tools.
    ConfigImage config;
    uint8_t tab_digit = '4'; // the tab size as the Options dialog edits it
    MacroTable macros;
    KeyboardMacros keyboard_macros{macros}; // the keyboard hook, once installed
    EditBuffer edit_buffer;
    BlockMark block_mark;
    WordsMark words_mark;
    CalculatorState calculator;
    PrintJob print_job;
    FileChooserMemory file_chooser;
    GrafState graf; // the Graf designer: its canvas and settings, kept for the whole run

    WindowState& window() { return windows.active; }
    // The tab size of the settings, 2 to 9.
    uint8_t tab_size() const { return ::tarn::tab_size(config); }
    const WindowState& window() const { return windows.active; }
};

} // namespace tarn
