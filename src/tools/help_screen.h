// The help screen of the Help menu: a one-page summary of the editing keys in a framed popup over
// the editor, then, after a key, the about text in the same frame, and after a second key the page
// of the keys beyond the PC's own; a third key closes it.
#pragma once

#include <span>
#include <string_view>

#include "core/screen_writer.h"

namespace tarn {

struct ToolsEditor;

// The popup of the help screen and the ASCII tables: rows 0 to 22 of the whole width, cleared
// with 07h, on the common save area.
extern const Popup help_screen_popup;
extern const Frame help_screen_frame;
extern const Descriptor help_screen_text;
extern const Descriptor about_text;

// A row of the page of added keys: what the key does, and the key.
struct AddedKey {
    std::string_view what;
    std::string_view keys;
};
extern const std::span<const AddedKey> added_keys;

void show_help_screen(ToolsEditor& ed);

} // namespace tarn
