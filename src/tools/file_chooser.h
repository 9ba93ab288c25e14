// The file chooser: asks for a search pattern (proposed as the current directory and the default
// extension), lists the matching files and directories page by page, lets the user walk into
// directories and back, and returns one chosen file with the window it is to be loaded into. It
// loads nothing itself.
#pragma once

#include <cstdint>

#include "core/startup_options.h"

namespace tarn {

struct ToolsEditor;

// What the chooser remembers from one use to the next.
struct FileChooserMemory {
    uint8_t load_as = 1; // the "Load File as:" choice: 1 Main, 2 Secondary
};

// 0 when cancelled; else the window (1 main, 2 secondary) to load the file into, with its full
// name in pattern. A name without an extension ends in ".", so that loading adds no default
// extension.
uint8_t choose_file(ToolsEditor& ed, FileName& pattern);

} // namespace tarn
