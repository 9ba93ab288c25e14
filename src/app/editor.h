// The editor: every record of the program's state in one place, standing on one PC. Each layer
// adds its records to the one below (core, text engine, Graf, tools), and the main loop adds its
// own here. main() makes one on the terminal host, each scenario test one on the test host.
#pragma once

#include "tools/tools_editor.h"

namespace tarn {

struct MainLoopState {
    bool menu_bar_drawn = false; // the title line has given way to the menu bar
};

struct Editor : ToolsEditor {
    using ToolsEditor::ToolsEditor;

    MainLoopState main_loop;
};

} // namespace tarn
