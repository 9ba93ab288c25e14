/*
 * Turns the program's arguments into start-up options, file names with the place each opens at, or
 * a refusal text. parse_command_line takes an argument through fixed steps: switches are cut off
 * its end and read, what is left is tried as a "+N" place, and otherwise it is a file name, from
 * which a ":N" ending is split. A "+N" waits in next_place until a name uses it up. The file
 * system is asked only through the probe, whose functions may each be left unset.
 * parse_screen_size stands apart from this and reads the TARN_SCREEN setting for main.
 */
#include "app/command_line.h"

#include "pc/escaped_name.h"

namespace tarn {

// The extern declaration in the header gives this constant and version_text external linkage;
// without it a const at namespace scope would be private to this source file and main could not
// link to it.
const std::string_view usage_text =
    "Usage: tarn [/C] [/K] [[+N] main file [[+N] secondary file]]\n"
    "\n"
    "  /C         monochrome attributes even on a colour display\n"
    "  /K         keyboard macros off (no TARN.MCR)\n"
    "  +N FILE    FILE opens with the cursor on line N (+N:C: line N, column C)\n"
    "  FILE:N     the same, as compilers name a place (FILE:N:C with the column)\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Environment: NO_COLOR (monochrome display), TARN_MEMORY (DOS memory in KB),\n"
    "TARN_XMS (extended memory for the texts in KB; 0: texts of 64 KB),\n"
    "TARN_PRINTER (the printer: a file, or |command), TARN_MOUSE=0 (the mouse left\n"
    "to the terminal, as for selecting text), TARN_SCREEN (the largest screen,\n"
    "COLUMNSxROWS: 80x25 keeps the 80 x 25 screen on a larger terminal).\n"
    "\n"
    "The manual page tells the rest: man tarn\n";

const std::string_view version_text = "TARN 1.0\n";

namespace {

// A decimal number of one to four digits at the start of the text, which it leaves.
std::optional<int> take_number(std::string_view& text) {
    int value = 0;
    size_t digits = 0;
    // Stopping at five digits keeps the value within an int and still shows that a number is too
    // long: "12345" counts five and is refused, with the text left as it was.
    while (digits < text.size() && digits < 5 && text[digits] >= '0' && text[digits] <= '9') {
        value = value * 10 + (text[digits] - '0');
        ++digits;
    }
    if (digits == 0 || digits > 4) {
        return std::nullopt;
    }
    text.remove_prefix(digits);
    return value;
}

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Where the switches of an argument begin, or npos when it has none.
size_t switches_start(std::string_view argument, const PathProbe& probe) {
    if (probe.exists && probe.exists(argument)) {
        return std::string_view::npos;
    }
    // In /tmp/x the first slash fails the one-letter test, as "m" follows the "t"; the second
    // passes it but comes after the directory /tmp, so there are no switches. For NAME.TXT/K, with
    // no such directory, the result is 8.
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

// "+N" or "+N:C": the place of the name that follows.
std::optional<TextPlace> place_argument(std::string_view argument, const PathProbe& probe) {
    if (argument.size() < 2 || argument[0] != '+' || (probe.exists && probe.exists(argument))) {
        return std::nullopt;
    }
    return parse_text_place(argument.substr(1));
}

// A name with ":N" or ":N:C" behind it: the name and its place.
struct PlacedName {
    std::string_view name;
    std::optional<TextPlace> place;
};

PlacedName split_place(std::string_view argument, const PathProbe& probe) {
    const size_t first_colon = argument.find(':');
    if (first_colon == std::string_view::npos || first_colon < 2 ||
        (probe.exists && probe.exists(argument))) {
        return {argument, std::nullopt};
    }
    // The place is the last part of digits after a colon, or the last two.
    size_t start = argument.size();
    int parts = 0;
    // Walks back from the end of the argument. A.C:12:5 gives the parts 5 and 12, start ends at 3,
    // and the name is A.C with the place read from "12:5". F.C:10:20:30 gives up only its last two
    // parts and keeps the name F.C:10. The search finds a colon on each turn because start is
    // still beyond first_colon.
    while (parts < 2 && start > first_colon) {
        const size_t colon = argument.rfind(':', start - 1);
        const std::string_view part = argument.substr(colon + 1, start - colon - 1);
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) {
            break;
        }
        start = colon;
        ++parts;
    }
    const std::optional<TextPlace> place =
        parts > 0 ? parse_text_place(argument.substr(start + 1)) : std::nullopt;
    if (!place) {
        return {argument, std::nullopt};
    }
    return {argument.substr(0, start), place};
}

void read_switches(std::string_view argument, StartupOptions& options) {
    // Each slash is followed by one switch letter; the rest up to the next slash is skipped.
    for (size_t slash = argument.find('/'); slash != std::string_view::npos;
         slash = argument.find('/', slash + 1)) {
        // A slash at the very end, as in /C/, has no letter behind it to read.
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

std::optional<pc::ScreenSize> parse_screen_size(std::string_view text) {
    const std::optional<int> columns = take_number(text);
    // The test for an empty text must come before front(), which has no character to give after a
    // bare "80".
    if (!columns || text.empty() || (text.front() != 'x' && text.front() != 'X')) {
        return std::nullopt;
    }
    text.remove_prefix(1);
    const std::optional<int> rows = take_number(text);
    if (!rows || !text.empty() || *columns < pc::standard_screen.columns ||
        *rows < pc::standard_screen.rows) {
        return std::nullopt;
    }
    // The size takes the rows first, the reverse of the order in the text: "132x50" is passed on
    // as {50, 132}.
    return pc::text_mode_size({*rows, *columns});
}

CommandLine parse_command_line(std::span<const std::string_view> arguments,
                               const PathProbe& probe) {
    CommandLine result;
    StartupOptions& options = result.options;
    bool names_only = false;
    std::optional<TextPlace> next_place; // of the name that follows a "+N"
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
        // An argument of switches alone, such as /C, is empty by now and must not count as a file
        // name.
        if (argument.empty()) {
            continue;
        }
        if (const std::optional<TextPlace> place =
                names_only ? std::nullopt : place_argument(argument, probe)) {
            next_place = place;
            continue;
        }
        // Keeps the index into places below 2. The loop goes on instead of ending, so switches
        // behind a third name still count.
        if (options.file_name_count >= 2) {
            continue; // a third name is ignored
        }
        const PlacedName placed =
            names_only ? PlacedName{argument, std::nullopt} : split_place(argument, probe);
        argument = placed.name;
        result.places[options.file_name_count] = placed.place ? placed.place : next_place;
        next_place.reset();
        const std::string name = probe.dos_name ? probe.dos_name(argument) : std::string(argument);
        // The length that counts is that of the DOS name, which goes into the buffer, while the
        // message shows the argument's own name.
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
