// The command line: switches /C and /K and up to two file names, in any order, each name with the
// line (and column) its window opens at: "+N NAME" as other editors take it, or "NAME:N" and
// "NAME:N:C" as compilers name a place.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/startup_options.h"
#include "pc/video_memory.h"
#include "text/text_place.h"

namespace tarn {

// What the command line asks of the host about a path: whether it names an existing file or
// directory, whether it is a directory, and the DOS name by which the editor reaches it (the
// argument itself when none is given).
struct PathProbe {
    std::function<bool(std::string_view)> exists;
    std::function<bool(std::string_view)> is_directory;
    std::function<std::string(std::string_view)> dos_name;
};

// Where the cursor of the main and of the secondary window starts: nothing for line 1, column 1.
using StartPlaces = std::array<std::optional<TextPlace>, 2>;

struct CommandLine {
    StartupOptions options;
    StartPlaces places;  // by window: main, secondary
    std::string refusal; // not empty: the command line cannot be used, and why
};

// Reads the arguments after the program name. A "/" starts the switches of an argument only when
// one letter follows it and then the end of the argument, a blank or another "/" (/C, /C/K,
// NAME.TXT/K), and neither the argument names an existing path nor the text before the "/" is an
// existing directory; every other "/" is part of a host path (/tmp/x, dir/x, /CK). What stands
// before the switches is a file name. After "--" (which programs that start an editor put before
// the file's name) every argument is a name. A name longer than a name buffer holds is refused.
// An argument "+N" or "+N:C" gives the place of the name that follows it. A name that ends in ":N"
// or ":N:C" is the name before them with that place, unless a path of the whole name exists or
// its first colon follows a single character (C:, the drive, stays part of the name); after "--"
// neither form is read.
CommandLine parse_command_line(std::span<const std::string_view> arguments, const PathProbe& probe);

// The argument after which none is a switch.
inline constexpr std::string_view end_of_switches = "--";

// The largest screen that TARN_SCREEN asks for, written COLUMNSxROWS ("80x25" keeps the 80 x 25
// screen on any terminal): nothing when the text is not that or asks for less than 80 x 25. A
// size beyond the largest text mode is taken as the largest.
std::optional<pc::ScreenSize> parse_screen_size(std::string_view text);

extern const std::string_view usage_text;
extern const std::string_view version_text;

} // namespace tarn
