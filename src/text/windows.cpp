#include "text/windows.h"

#include "core/editor.h"

namespace tarn {

// The two windows are still to come; until then these do nothing.
void switch_window(Editor&) {}
void change_window(Editor&) {}
void divider_up(Editor&) {}
void divider_down(Editor&) {}
void single_window_layout(Editor&) {}
void draw_divider(Editor&) {}

} // namespace tarn
