// What the environment says about the terminal: its colours (COLORTERM, TERM, NO_COLOR), whether
// it is the Linux console (whose keys and controls differ), whether its text is UTF-8, whether
// it is one whose Alt always sends ESC (VTE, which says so in VTE_VERSION), which of its own
// scrolls it has (xterm says it is itself in XTERM_VERSION), and whether TARN asks it for the
// mouse (TARN_MOUSE). Worked out from the variables alone, so that a test can give
// them.
#pragma once

#include <string_view>

#include "terminal/key_decoder.h"
#include "terminal/screen_renderer.h"

namespace pc {

// The variables that decide it; an unset variable is an empty one.
struct TerminalEnvironment {
    std::string_view term;
    std::string_view colorterm;
    std::string_view no_color;
    std::string_view locale; // the first set of LC_ALL, LC_CTYPE, LANG
    std::string_view vte_version;
    std::string_view mouse = {}; // TARN_MOUSE: "0" (or "off") leaves the mouse to the terminal
    std::string_view xterm_version = {}; // XTERM_VERSION, which xterm itself sets
};

struct TerminalProfile {
    TerminalCapabilities capabilities;
    bool monochrome = false;    // NO_COLOR or a terminal of fewer than 8 colours: video mode 7
    bool linux_console = false; // TERM=linux
    FunctionKeys function_keys = FunctionKeys::Xterm;
    bool utf8 = true; // input and output are UTF-8
    // Alt sends ESC before its key without being asked, and the mode that asks for it would only
    // switch that off at the end (VTE: GNOME Terminal, xfce4-terminal, lxterminal).
    bool alt_sends_escape = false;
    bool mouse = true; // the terminal reports the mouse to TARN, not selecting text itself
};

TerminalProfile terminal_profile(const TerminalEnvironment& environment);

// The same from the process's environment.
TerminalEnvironment process_environment();

} // namespace pc
