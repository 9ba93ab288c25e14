#include "app/command_line.h"

#include "pc/escaped_name.h"

namespace tarn {

const std::string_view usage_text =
    "Usage: tarn [/C] [/K] [main file [secondary file]]\n"
    "\n"
    "  /C         monochrome attributes even on a colour display\n"
    "  /K         keyboard macros off (no TARN.MCR)\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Environment: NO_COLOR (monochrome display), TARN_MEMORY (DOS memory in KB),\n"
    "TARN_PRINTER (the printer: a file, or |command).\n"
    "\n"
    "The manual page tells the rest: man tarn\n";

const std::string_view version_text = "TARN 1.0\n";

namespace {

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the switches of an argument begin, or npos when it has none.
size_t switches_start(std::string_view argument, const PathProbe& probe) {
    if (probe.exists && probe.exists(argument)) {
        return std::string_view::npos;
    }
    for (size_t slash = argument.find('/'); slash != std::string_view::npos;
         slash = argument.find('/', slash + 1)) {
        const size_t after = slash + 2;
        const bool one_letter =
            slash + 1 < argument.size() && is_letter(argument[slash + 1]) &&
            (after == argument.size() || argument[after] == '/' || argument[after] == ' ');
        const bool in_directory =
            slash > 0 && probe.is_directory && probe.is_directory(argument.substr(0, slash));
        if (one_letter && !in_directory) {
            return slash;
        }
    }
    return std::string_view::npos;
}

void read_switches(std::string_view argument, StartupOptions& options) {
    // Each slash is followed by one switch letter; the rest up to the next slash is skipped.
    for (size_t slash = argument.find('/'); slash != std::string_view::npos;
         slash = argument.find('/', slash + 1)) {
        if (slash + 1 >= argument.size()) {
            break;
        }
        const char letter = argument[slash + 1];
        if (letter == 'C' || letter == 'c') {
            options.colour_flag = false;
        } else if (letter == 'K' || letter == 'k') {
            options.macros_enabled = false;
        }
    }
}

} // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               const PathProbe& probe) {
    CommandLine result;
    StartupOptions& options = result.options;
    bool names_only = false;
    for (std::string_view argument : arguments) {
        if (argument == end_of_switches && !names_only) {
            names_only = true;
            continue;
        }
        if (const size_t at = names_only ? std::string_view::npos : switches_start(argument, probe);
            at != std::string_view::npos) {
            read_switches(argument.substr(at), options);
            argument = argument.substr(0, at);
        }
        if (argument.empty()) {
            continue;
        }
        if (options.file_name_count >= 2) {
            continue; // a third name is ignored
        }
        const std::string name = probe.dos_name ? probe.dos_name(argument) : std::string(argument);
        if (name.size() > file_name_max) {
            result.refusal = "tarn: the file name is longer than " + std::to_string(file_name_max) +
                             " characters: " + pc::escaped_name(argument) + "\n";
            return result;
        }
        set_file_name(options.file_name_count == 0 ? options.main_file_name
                                                   : options.secondary_file_name,
                      name);
        ++options.file_name_count;
    }
    return result;
}

} // namespace tarn
