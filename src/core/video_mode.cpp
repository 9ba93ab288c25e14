/*
 * Picks the text mode from the mode reported beforehand: 7 or 0Fh gives 7, any other 3.
 */
#include "core/video_mode.h"

#include "core/core_editor.h"

namespace tarn {

void set_video_mode(CoreEditor& ed) {
    ed.pc.video.set_mode(monochrome_mode(ed.pc.video.mode()) ? pc::monochrome_text_mode
                                                             : pc::colour_text_mode);
    ed.pc.video.select_page(0);
}

} // namespace tarn
