// The file chooser: asks for a search pattern (proposed as the current directory and the default
// extension), lists the matching files and directories page by page, lets the user walk into
// directories and back, and returns one chosen file with the window it is to be loaded into. It
// loads nothing itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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

// The file chosen: the window to load it into, and its full name, which may be longer than a
// name typed (a deep directory, a long name). A name without an extension ends in ".", so that
// loading adds no default extension.
struct ChosenFile {
    Window window = Window::Main;
    std::string name;
};
// Nothing when cancelled.
std::optional<ChosenFile> choose_file(ToolsEditor& ed);

} // namespace tarn
