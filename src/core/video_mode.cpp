/*
 * Sets the adapter's text mode and its size; the two sizing functions compare first, because
 * setting a mode clears the screen.
 */
#include "core/video_mode.h"

#include "core/core_editor.h"

namespace tarn {

void set_video_mode(CoreEditor& ed) {
    // Mode 0Fh counts as monochrome, so it becomes 7, not 3.
    ed.pc.video.set_mode(monochrome_mode(ed.pc.video.mode()) ? pc::monochrome_text_mode
                                                             : pc::colour_text_mode);
    ed.pc.video.select_page(0);
}

bool display_resized(const CoreEditor& ed) {
    return !(ed.pc.video.size() == ed.pc.video.display_size());
}

bool fit_video_mode_to_display(CoreEditor& ed) {
    if (!display_resized(ed)) {
        return false;
    }
    // The mode number is kept; only the size changes.
    ed.pc.video.set_mode(ed.pc.video.mode(), ed.pc.video.display_size());
    return true;
}

void use_standard_screen(CoreEditor& ed) {
    if (!(ed.pc.video.size() == pc::standard_screen)) {
        ed.pc.video.set_mode(ed.pc.video.mode(), pc::standard_screen);
    }
}

} // namespace tarn
