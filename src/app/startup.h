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
// main loop (1: no memory at all), nothing when the editor is ready. A main or secondary file
// named on the command line that does not exist yet, in a directory that does, is an empty new
// text under its name. A window given a place has its cursor there; the secondary window shows
// the line on its top row, where the cursor goes when the window is entered.
std::optional<int> start_editor(Editor& ed, const StartupOptions& options,
                                const StartPlaces& places = {});

// The whole program on a PC: returns the exit status. The names of the command line reach the
// editor by their DOS names (the PC's, unless the probe gives them).
int run_editor(pc::Pc& pc, std::span<const std::string_view> arguments, PathProbe probe);

} // namespace tarn
