// F2 until the pull-down menus exist: F2 and then Q ends the editor; any other key after F2 does
// nothing.
#pragma once

namespace tarn {

struct Editor;

void temporary_main_menu(Editor& ed);

} // namespace tarn
