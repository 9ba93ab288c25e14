// The Options dialog of the Run menu: the path and the command line of the compiler, the debugger
// and the program under development, edited in the config image itself. F10 keeps them and
// writes TARN.SYS. The fields keep the case as typed, since host paths and options depend on it.
#pragma once

#include "tools/pull_down_menu.h"

namespace tarn {

struct ToolsEditor;

// The Run menu opens again after it.
AfterCommand run_options_dialog(ToolsEditor& ed);

} // namespace tarn
