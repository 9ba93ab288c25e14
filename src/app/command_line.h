// The command line: switches /C and /K and up to two file names, in any order.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "core/startup_options.h"

namespace tarn {

// Whether a host path names an existing file or directory, and whether it is a directory.
struct PathProbe {
    std::function<bool(std::string_view)> exists;
    std::function<bool(std::string_view)> is_directory;
};

struct CommandLine {
    StartupOptions options;
    std::string refusal; // not empty: the command line cannot be used, and why
};

// Reads the arguments after the program name. An argument that begins with "/" carries switches,
// unless it is a host path: one that names an existing file or directory, or whose part before
// its last "/" is an existing directory. A name longer than a name buffer holds is refused.
CommandLine parse_command_line(std::span<const std::string_view> arguments, const PathProbe& probe);

extern const std::string_view usage_text;
extern const std::string_view version_text;

} // namespace tarn
