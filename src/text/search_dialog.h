// The Search menu's Find and Change: their dialog, in which the user picks the search mode and
// types the texts, and the two commands that run the search with what the dialog accepted.
#pragma once

#include <cstdint>

#include "core/widget_result.h"

namespace tarn {

struct TextEditor;

enum class SearchKind : uint8_t { Find, Change };

// The dialog: the search mode first, then the form of the texts, which F10 accepts and Esc
// cancels. The fields keep what was typed either way.
WidgetResult search_dialog(TextEditor& ed, SearchKind kind);

void find_command(TextEditor& ed);
void change_command(TextEditor& ed);

} // namespace tarn
