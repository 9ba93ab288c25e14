#include "terminal/terminal_profile.h"

#include <cstdlib>
#include <string>

namespace pc {

namespace {

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Terminal types with fewer than 8 colours: none named, the dumb terminal, the DEC VT family and
// the monochrome variants of the others.
bool few_colours(std::string_view term) {
    return term.empty() || term == "dumb" || starts_with(term, "vt") || ends_with(term, "-mono") ||
           ends_with(term, "-m");
}

// Terminal types whose erase fills with the current background colour, as their terminfo entries
// say (bce) or as they do all the same (tmux). GNU screen does not by default, and an unknown
// terminal is not trusted with it: there blanks are written.
bool erases_with_background(std::string_view term) {
    for (const std::string_view family : {"xterm", "tmux", "linux", "rxvt", "alacritty", "foot",
                                          "st-", "vte", "gnome", "konsole", "putty", "wezterm"}) {
        if (starts_with(term, family)) {
            return true;
        }
    }
    return term == "st";
}

bool utf8_locale(std::string_view locale) {
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return true; // no locale chosen: the terminal is taken to be UTF-8, as TARN writes it
    }
    std::string lower;
    for (const char c : locale) {
        if (c != '-') {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return lower.find("utf8") != std::string::npos;
}

std::string_view variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

TerminalProfile terminal_profile(const TerminalEnvironment& environment) {
    TerminalProfile profile;
    profile.linux_console = starts_with(environment.term, "linux");
    if (profile.linux_console) {
        profile.function_keys = FunctionKeys::Console;
    } else if (starts_with(environment.term, "rxvt")) {
        profile.function_keys = FunctionKeys::Rxvt;
    }
    profile.utf8 = utf8_locale(environment.locale);
    profile.alt_sends_escape = !environment.vte_version.empty();
    profile.mouse = environment.mouse != "0" && environment.mouse != "off";
    profile.capabilities.background_erase = erases_with_background(environment.term);
    profile.monochrome = !environment.no_color.empty() || few_colours(environment.term);
    if (profile.monochrome) {
        profile.capabilities.colours = ColourDepth::Monochrome;
    } else if (environment.colorterm == "truecolor" || environment.colorterm == "24bit") {
        profile.capabilities.colours = ColourDepth::TrueColour;
    } else {
        profile.capabilities.colours = ColourDepth::Ansi16;
        // The console and plain ANSI terminals have 8 foreground colours and show bold as bright.
        profile.capabilities.bright_by_bold = profile.linux_console || environment.term == "ansi";
    }
    return profile;
}

TerminalEnvironment process_environment() {
    TerminalEnvironment environment;
    environment.term = variable("TERM");
    environment.colorterm = variable("COLORTERM");
    environment.no_color = variable("NO_COLOR");
    environment.vte_version = variable("VTE_VERSION");
    environment.mouse = variable("TARN_MOUSE");
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (!variable(name).empty()) {
            environment.locale = variable(name);
            break;
        }
    }
    return environment;
}

} // namespace pc
