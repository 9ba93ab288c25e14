#include "app/command_line.h"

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

bool is_host_path(std::string_view argument, const PathProbe& probe) {
    if (probe.exists && probe.exists(argument)) {
        return true;
    }
    const size_t last_slash = argument.rfind('/');
    if (last_slash == 0 || last_slash == std::string_view::npos) {
        return false; // "/C": nothing stands before the slash
    }
    return probe.is_directory && probe.is_directory(argument.substr(0, last_slash));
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
            options.colour_flag = 0;
        } else if (letter == 'K' || letter == 'k') {
            options.macros_enabled = 0;
        }
    }
}

} // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               const PathProbe& probe) {
    CommandLine result;
    StartupOptions& options = result.options;
    for (const std::string_view argument : arguments) {
        if (argument.empty()) {
            continue;
        }
        if (argument[0] == '/' && !is_host_path(argument, probe)) {
            read_switches(argument, options);
            continue;
        }
        if (options.file_name_count >= 2) {
            continue; // a third name is ignored
        }
        if (argument.size() > file_name_max) {
            result.refusal = "tarn: the file name is longer than " + std::to_string(file_name_max) +
                             " characters: " + std::string(argument) + "\n";
            return result;
        }
        set_file_name(options.file_name_count == 0 ? options.main_file_name
                                                   : options.secondary_file_name,
                      argument);
        ++options.file_name_count;
    }
    return result;
}

} // namespace tarn
