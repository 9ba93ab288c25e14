#include "tools/settings_fields.h"

#include "core/editor.h"
#include "core/error_box.h"
#include "tools/config_image.h"

namespace tarn {

void save_settings(Editor& ed) {
    if (const uint16_t code = write_settings(ed.pc, ed.critical_error, ed.config)) {
        show_message(ed, static_cast<uint8_t>(code));
    }
}

} // namespace tarn
