#include "terminal/terminal_modes.h"

#include <iterator>

namespace pc {

namespace {

struct AskedMode {
    int number;
    std::string_view set_bytes;
    std::string_view reset_bytes;
    bool on_console;    // also on the Linux console
    bool held_set;      // set for as long as TARN holds the terminal
    bool mouse = false; // a mode of the mouse reports, set only when the profile asks for the mouse
};

// In the order TARN sets them.
// clang-format off
constexpr AskedMode modes[] = {
    // mode  set             reset           console held   mouse
    {1049, "\x1B[?1049h", "\x1B[?1049l", true,  true},
    {1,    "\x1B[?1h",    "\x1B[?1l",    false, true},
    {66,   "\x1B=",       "\x1B>",       false, true},
    {1036, "\x1B[?1036h", "\x1B[?1036l", true,  true},
    {2004, "\x1B[?2004h", "\x1B[?2004l", true,  true},
    {1000, "\x1B[?1000h", "\x1B[?1000l", true,  true,  true}, // the console's: presses, releases
    {1002, "\x1B[?1002h", "\x1B[?1002l", false, true,  true}, // buttons and drags
    {1006, "\x1B[?1006h", "\x1B[?1006l", false, true,  true}, // in the SGR form
    {25,   "\x1B[?25h",   "\x1B[?25l",   true,  false},
};
// clang-format on
static_assert(std::size(modes) == asked_mode_count);

// The order of the leave sequence: the mouse's and the keys' modes first, the screen last.
constexpr int leave_order[] = {1006, 1002, 1000, 2004, 1036, 1, 66, 25, 1049};
static_assert(std::size(leave_order) == asked_mode_count);

constexpr int alt_sends_escape = 1036;
constexpr int console_mouse = 1000; // where 1002 and 1006 are not known
constexpr int cursor_shown = 25;

// The kitty protocol's flags pushed, modifyOtherKeys, and the question whether the terminal
// speaks the kitty protocol; and what undoes the first two.
constexpr std::string_view key_reports_on = "\x1B[>4;1m\x1B[>1u\x1B[?u";
constexpr std::string_view key_reports_off = "\x1B[<u\x1B[>4m";
// DECRQSS for DECSCUSR, then the device attributes, which end the questions.
constexpr std::string_view cursor_shape_question = "\x1BP$q q\x1B\\";
constexpr std::string_view last_question = "\x1B[c";
// An update cut short by a signal, and the colours.
constexpr std::string_view update_and_colours_off = "\x1B[?2026l\x1B[0m";

// DECRQM's Ps.
constexpr int mode_not_recognised = 0;
constexpr int mode_set = 1;
constexpr int mode_reset = 2;
constexpr int mode_permanently_set = 3;
constexpr int mode_permanently_reset = 4;

int index_of(int number) {
    for (size_t i = 0; i < std::size(modes); ++i) {
        if (modes[i].number == number) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool used(const AskedMode& mode, const TerminalProfile& profile) {
    if (profile.linux_console && !mode.on_console) {
        return false;
    }
    if (mode.mouse && (!profile.mouse || (mode.number == console_mouse) != profile.linux_console)) {
        return false;
    }
    return mode.number != alt_sends_escape || !profile.alt_sends_escape;
}

void append_number(std::string& bytes, int number) {
    bytes += std::to_string(number);
}

// What gives the mode back as it was found.
std::string_view giving_back(const AskedMode& mode, ModeState found) {
    switch (found) {
    case ModeState::Fixed:
        return {};
    case ModeState::Set:
        return mode.held_set ? std::string_view() : mode.set_bytes;
    case ModeState::Reset:
        return mode.reset_bytes;
    case ModeState::Unknown:
        break;
    }
    // A terminal that does not answer had it as a terminal has it by default.
    return mode.held_set ? mode.reset_bytes : mode.set_bytes;
}

} // namespace

void FoundModes::note_mode(int number, int reported) {
    const int index = index_of(number);
    if (index < 0) {
        return;
    }
    ModeState state = ModeState::Unknown;
    switch (reported) {
    case mode_set:
        state = ModeState::Set;
        break;
    case mode_reset:
        state = ModeState::Reset;
        break;
    case mode_not_recognised:
    case mode_permanently_set:
    case mode_permanently_reset:
        state = ModeState::Fixed;
        break;
    default:
        break;
    }
    states[static_cast<size_t>(index)] = state;
}

void FoundModes::note_cursor_shape(std::optional<int> shape) {
    cursor_shape = shape;
}

ModeState FoundModes::state(int number) const {
    const int index = index_of(number);
    return index < 0 ? ModeState::Unknown : states[static_cast<size_t>(index)];
}

std::string enter_sequence(const TerminalProfile& profile, bool ask) {
    std::string bytes;
    // The Linux console answers none of the questions.
    if (ask && !profile.linux_console) {
        for (const AskedMode& mode : modes) {
            if (used(mode, profile)) {
                bytes += "\x1B[?";
                append_number(bytes, mode.number);
                bytes += "$p";
            }
        }
        bytes += cursor_shape_question;
        bytes += last_question;
    }
    for (const AskedMode& mode : modes) {
        if (used(mode, profile) && mode.held_set) {
            bytes += mode.set_bytes;
        }
    }
    if (!profile.linux_console) {
        bytes += key_reports_on;
    }
    return bytes;
}

std::string leave_sequence(const TerminalProfile& profile, const FoundModes& found) {
    std::string bytes;
    if (!profile.linux_console) {
        bytes += key_reports_off;
    }
    for (const int number : leave_order) {
        const AskedMode& mode = modes[static_cast<size_t>(index_of(number))];
        if (number == cursor_shown) {
            // The colours and the cursor's shape before the cursor is shown.
            bytes += update_and_colours_off;
            bytes += "\x1B[";
            append_number(bytes, found.cursor_shape.value_or(0));
            bytes += " q";
        }
        if (used(mode, profile)) {
            bytes += giving_back(mode, found.state(number));
        }
    }
    return bytes;
}

} // namespace pc
