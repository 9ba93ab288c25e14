// Start-up: the command line, the main text segment, the display and the title screen, then the
// main loop. The end of the program comes when the main loop returns.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "app/command_line.h"

namespace pc {
struct Pc;
}

namespace tarn {

struct Editor;

// Start-up up to the main loop. Returns an exit status when the program must end before the
// main loop (no memory at all), nothing when the editor is ready.
std::optional<int> start_editor(Editor& ed, const StartupOptions& options);

// The whole program on a PC: returns the exit status.
int run_editor(pc::Pc& pc, std::span<const std::string_view> arguments, const PathProbe& probe);

} // namespace tarn
