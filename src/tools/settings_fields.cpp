/*
 * Saves the settings and, when the write returns a nonzero code, shows that code's low byte as a
 * message.
 */
#include "tools/settings_fields.h"

#include "core/config_image.h"
#include "core/error_box.h"
#include "tools/tools_editor.h"

namespace tarn {

void save_settings(ToolsEditor& ed) {
    if (const uint16_t code =
            write_settings(ed.pc, ed.critical_error, ed.config, ed.settings_place)) {
        show_message(ed, static_cast<uint8_t>(code));
    }
}

} // namespace tarn
