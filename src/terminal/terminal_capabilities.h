// What the terminal can show, as the terminal profile finds it: its colours, how it erases, and
// its size; and the part of a screen that it shows.
#pragma once

#include <algorithm>
#include <cstdint>

#include "pc/video_memory.h"

namespace pc {

enum class ColourDepth : uint8_t {
    Monochrome, // no colours: the monochrome attributes as bold, underline, reverse
    Ansi16,     // the 16 ANSI colours, with the CGA colours mapped to ANSI order
    TrueColour, // the exact CGA palette as 24-bit colours
};

struct TerminalCapabilities {
    ColourDepth colours = ColourDepth::Ansi16;
    bool bright_by_bold = false; // only 8 foreground colours: a bright one is bold
    // Erasing gives the cells the background colour of the current pen (rather than the
    // terminal's own background), so a blank run of a coloured attribute can be erased.
    bool background_erase = false;
    // The terminal's own scrolls, as its profile knows them: a scroll region (DECSTBM) whose rows
    // move up and down by line feeds and reverse index at its margins, SU and SD where the
    // terminal has them, and SL and SR, which move its rows sideways.
    bool scroll_region = false;
    bool scroll_up_down = false;
    bool scroll_sideways = false;
    // After a glyph in the last column the cursor stays there, its wrap waiting until it moves,
    // so that a move from there is known (xterm).
    bool last_column_stays = false;
    int rows = standard_screen.rows; // the terminal's size
    int columns = standard_screen.columns;

    bool big_enough() const {
        return rows >= standard_screen.rows && columns >= standard_screen.columns;
    }
};

// The part of a screen that the terminal shows, from its top left: the rows and columns it holds,
// and whether its rows reach the terminal's right edge (so that erasing to the end of a line
// erases no cell beyond them).
struct ShownPart {
    int rows = 0;
    int columns = 0;
    bool to_edge = false;
};

inline ShownPart shown_part(const Screen& screen, const TerminalCapabilities& capabilities) {
    return {std::min(screen.rows(), capabilities.rows),
            std::min(screen.columns(), capabilities.columns),
            screen.columns() >= capabilities.columns};
}

} // namespace pc
