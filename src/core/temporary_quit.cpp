#include "core/temporary_quit.h"

#include "core/editor.h"
#include "core/startup.h"

namespace tarn {

void temporary_main_menu(Editor& ed) {
    uint8_t key = ed.pc.console.direct_input();
    if (key == 0) {
        ed.pc.console.direct_input(); // an extended key after F2 is dropped whole
        return;
    }
    if (key == 'q' || key == 'Q') {
        set_video_mode(ed); // leaves a cleared screen behind
        ed.quit_flag = 1;
    }
}

} // namespace tarn
