// The Options dialog of the Main menu: the default extension and the tab size, edited in the
// config image itself. F10 keeps them and writes TARN.SYS; Esc leaves TARN.SYS alone, but what
// was typed stays in effect for the rest of the run.
#pragma once

namespace tarn {

struct ToolsEditor;

void options_dialog(ToolsEditor& ed);

// The tab size becomes the tab digit's value; a digit below 2 (or a blank left by Del) gives 2,
// and the digit then shows "2".
void take_tab_size_from_digit(ToolsEditor& ed);

} // namespace tarn
