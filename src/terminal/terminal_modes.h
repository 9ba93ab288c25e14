// The terminal modes TARN sets while it holds the terminal, and how each is given back as it was
// found rather than forced off. Before it sets them TARN asks the terminal how each stands
// (DECRQM, CSI ? Pm $ p, answered CSI ? Pm ; Ps $ y; DECRQSS for the cursor's shape), in the same
// write, so that the answers tell the state from before its changes; a request for the device
// attributes (CSI c, which every terminal answers) comes last and tells that every answer that
// will come has come. The answers arrive among the keys and are read from them; until they come
// the leave sequence is the one for a terminal that answers nothing.
//
//   mode                          TARN sets              given back by
//   1049 alternate screen         CSI ? 1049 h           CSI ? 1049 l (1)
//   1 application cursor keys     CSI ? 1 h              CSI ? 1 l (1) (2)
//   66 application keypad         ESC =                  ESC > (1) (2)
//   1036 Alt sends ESC            CSI ? 1036 h           CSI ? 1036 l (1) (3)
//   2004 bracketed paste          CSI ? 2004 h           CSI ? 2004 l (1)
//   1002 mouse buttons and drags  CSI ? 1002 h           CSI ? 1002 l (1) (2) (4)
//   1006 mouse in the SGR form    CSI ? 1006 h           CSI ? 1006 l (1) (2) (4)
//   1000 mouse buttons            CSI ? 1000 h           CSI ? 1000 l (4): the Linux console's
//                                                        alone, in the X10 form
//   25 cursor shown               while drawing          CSI ? 25 h, or l when found hidden
//   2026 synchronised update      around a full update   CSI ? 2026 l: never found set
//   modifyOtherKeys               CSI > 4 ; 1 m          CSI > 4 m: the terminal's own setting (2)
//   kitty keyboard flags          CSI > 1 u (pushed)     CSI < u (popped: what was there) (2)
//   cursor shape                  DECSCUSR 1 or 3        DECSCUSR as found, else CSI 0 q: the
//                                                        terminal's own shape
//   colours                       SGR                    CSI 0 m
//
// (1) Only when the terminal found it reset, or did not answer: a mode found set is left set, and
//     one it does not know or keeps for good is left alone.
// (2) Not on the Linux console, which has neither (and whose keypad would then collide with its
//     function keys); there nothing is asked either, as it answers nothing.
// (3) Not at all where the profile knows Alt always sends ESC (VTE, whose reset would turn Alt
//     off for the shell after TARN).
// (4) Only where the profile asks for the mouse (not with TARN_MOUSE=0). A click with Shift stays
//     the terminal's own selection.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "terminal/terminal_profile.h"

namespace pc {

// How the terminal answered for one mode (DECRQM's Ps).
enum class ModeState : uint8_t {
    Unknown, // no answer (yet)
    Set,     // 1
    Reset,   // 2
    Fixed,   // 0 (not recognised), 3 or 4 (permanently set or reset): TARN's change did nothing
};

// The private modes that are asked about.
inline constexpr size_t asked_mode_count = 9;

// What the terminal said about the modes before TARN changed them.
struct FoundModes {
    std::array<ModeState, asked_mode_count> states{};
    std::optional<int> cursor_shape; // DECSCUSR's Ps as the terminal reported it
    bool questions_asked = false;    // the questions went out
    bool all_answered = false;       // the device attributes came back after the questions

    // DECRQM's answer for mode `number`, DECRQSS's for the cursor shape (nothing: not known).
    void note_mode(int number, int reported);
    void note_cursor_shape(std::optional<int> shape);
    ModeState state(int number) const;
};

// The questions, then the modes set: what TARN writes when it takes the terminal. Only the first
// time asks (later takes follow a program that ran, and the terminal is as it was found then).
std::string enter_sequence(const TerminalProfile& profile, bool ask);
// What gives the terminal back as it was found.
std::string leave_sequence(const TerminalProfile& profile, const FoundModes& found);

} // namespace pc
