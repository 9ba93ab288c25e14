// The file chooser: asks for a search pattern (proposed as the current directory and the default
// extension), lists the matching files and directories page by page, lets the user walk into
// directories and back, and returns one chosen file with the window it is to be loaded into. It
// loads nothing itself.
#pragma once

#include <cstdint>
#include <optional>

#include "core/startup_options.h"
#include "text/window_state.h"

namespace tarn {

struct ToolsEditor;

// The choices of the "Load File as:" menu.
inline constexpr uint8_t load_as_main = 1;
inline constexpr uint8_t load_as_secondary = 2;

// What the chooser remembers from one use to the next.
struct FileChooserMemory {
    uint8_t load_as = load_as_main; // the "Load File as:" choice
};

// Nothing when cancelled; else the window to load the file into, with its full name in pattern.
// A name without an extension ends in ".", so that loading adds no default extension.
std::optional<Window> choose_file(ToolsEditor& ed, FileName& pattern);

} // namespace tarn
