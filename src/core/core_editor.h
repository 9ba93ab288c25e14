// The editor as the core sees it: the PC it stands on and the records of start-up, the display,
// the screen writer, the special-character groups, the device-error line and the settings. The
// layers above extend it with their own records; every operation of the core takes it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/config_image.h"
#include "core/critical_error_box.h"
#include "core/critical_error_state.h"
#include "core/display_state.h"
#include "core/screen_writer.h"
#include "core/startup_options.h"
#include "core/top_row_note.h"
#include "pc/mouse_driver.h"
#include "pc/pc.h"

namespace tarn {

struct CoreEditor {
    explicit CoreEditor(pc::Pc& pc_) : pc(pc_), critical_error_box(pc_, critical_error) {}
    ~CoreEditor() {
        if (pc.critical_error_handler == &critical_error_box) {
            pc.critical_error_handler = nullptr;
        }
    }
    CoreEditor(const CoreEditor&) = delete;
    CoreEditor& operator=(const CoreEditor&) = delete;

    pc::Pc& pc;

    StartupOptions options;
    DisplayState display;
    uint8_t quit_flag = 0;
    ScreenWriterState screen_writer;
    uint8_t special_group = 0; // 0, 1 or 2: special-character group 1, 2 or 3
    CriticalErrorState critical_error;
    CriticalErrorBox critical_error_box;            // the device-error question, once installed
    ConfigImage config;                             // the settings, as read from TARN.SYS
    std::string settings_place{settings_file_name}; // where TARN.SYS was read, and goes back to
    TopRowNote top_row_note;                        // a note on row 0 in the menu bar's place
    // The click outside a menu that closed it the last time one was cancelled so, for the caller
    // to see where it went (a click on the menu bar opens the menu named there).
    std::optional<pc::MouseEvent> closing_click;
};

} // namespace tarn
