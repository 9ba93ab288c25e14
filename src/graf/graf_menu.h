// The Graf menu (F2 in Graf): the marked block as text for the editor, the editor's text into the
// canvas, and loading and saving the Graf file.
#pragma once

namespace tarn {

struct GrafEditor;

void graf_menu(GrafEditor& ed);

} // namespace tarn
