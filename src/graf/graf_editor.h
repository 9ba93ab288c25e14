// The editor as Graf sees it: the text engine's records and Graf's own, its canvas and settings,
// which are kept for the whole run.
#pragma once

#include "graf/graf_state.h"
#include "text/text_editor.h"

namespace tarn {

struct GrafEditor : TextEditor {
    using TextEditor::TextEditor;

    GrafState graf;
};

} // namespace tarn
