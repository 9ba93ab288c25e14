#include "terminal/terminal_profile.h"

#include <cstdlib>
#include <iterator>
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

// What the families of terminal types do beyond the VT100: whether their erase fills with the
// current background colour, as their terminfo entries say (bce) or as they do all the same
// (tmux), and whether they have SU and SD. Every one of them has a scroll region (DECSTBM) with
// line feeds and reverse index at its margins. GNU screen erases in its own colours by default;
// an unknown terminal is trusted with neither: there blanks are written and nothing is scrolled.
struct TerminalFamily {
    std::string_view prefix;
    bool background_erase;
    bool scroll_up_down;
};
constexpr TerminalFamily terminal_families[] = {
    {"xterm", true, true},    {"tmux", true, true},      {"linux", true, false},
    {"rxvt", true, true},     {"alacritty", true, true}, {"foot", true, true},
    {"st-", true, true},      {"vte", true, true},       {"gnome", true, true},
    {"konsole", true, true},  {"putty", true, false},    {"wezterm", true, true},
    {"screen", false, false},
};
static_assert(std::size(terminal_families) == 13);

const TerminalFamily* family_of(std::string_view term) {
    if (term == "st") {
        term = "st-"; // st's own entry, beside its variants
    }
    for (const TerminalFamily& family : terminal_families) {
        if (starts_with(term, family.prefix)) {
            return &family;
        }
    }
    return nullptr;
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
    if (const TerminalFamily* family = family_of(environment.term)) {
        profile.capabilities.background_erase = family->background_erase;
        profile.capabilities.scroll_region = true;
        profile.capabilities.scroll_up_down = family->scroll_up_down;
    }
    // SL and SR are xterm's own: the terminals that take its name (VTE, Konsole) and tmux leave
    // the rows where they are. xterm says it is itself in XTERM_VERSION.
    profile.capabilities.scroll_sideways = starts_with(environment.term, "xterm") &&
                                           !environment.xterm_version.empty() &&
                                           environment.vte_version.empty();
    profile.capabilities.last_column_stays = profile.capabilities.scroll_sideways;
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
    environment.xterm_version = variable("XTERM_VERSION");
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        if (!variable(name).empty()) {
            environment.locale = variable(name);
            break;
        }
    }
    return environment;
}

} // namespace pc
