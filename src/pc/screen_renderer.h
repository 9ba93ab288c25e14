// The screen renderer: the bytes that bring a terminal from showing one PC screen to showing the
// next. It is a pure function of the two screens, the terminal's capabilities and what the
// renderer last left on the terminal (the current colours and cursor), so that only the cells
// that changed are sent, each with as few colour changes and cursor moves as it can.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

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
    int rows = screen_rows;
    int columns = screen_columns;

    bool big_enough() const { return rows >= screen_rows && columns >= screen_columns; }
};

// How a cell's attribute looks on the terminal.
struct Pen {
    uint8_t foreground = 7; // CGA colour 0 to 15
    uint8_t background = 0; // CGA colour 0 to 7
    bool bold = false;
    bool underline = false;
    bool reverse = false;
    bool blink = false;
    bool hidden = false; // the monochrome attributes that show nothing
    bool coloured = true;

    bool operator==(const Pen&) const = default;
};

// The pen of an attribute on a screen of that mode.
Pen pen_of(uint8_t attribute, bool monochrome_screen, const TerminalCapabilities& capabilities);

enum class CursorLook : uint8_t { Hidden, Underline, Block };

// What the terminal shows after the renderer's last bytes; nothing where it is not known.
struct TerminalState {
    std::optional<Pen> pen;
    int row = -1; // the terminal's cursor, 0-based; -1 when not known
    int column = -1;
    std::optional<CursorLook> cursor;
};

// The bytes that turn the terminal from `previous` (nullptr: whatever it shows, which asks for
// a full redraw) into `next`. `state` is what the terminal shows now and is brought up to date.
std::string render_screen(const Screen* previous, const Screen& next,
                          const TerminalCapabilities& capabilities, TerminalState& state);

} // namespace pc
