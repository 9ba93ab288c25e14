// What the terminal shows after the renderer's last bytes, as far as the renderer knows it: its
// pen, its cursor and its saved cursor.
#pragma once

#include <cstdint>
#include <optional>

#include "terminal/screen_colours.h"

namespace pc {

enum class CursorLook : uint8_t { Hidden, Underline, Block };

// A place on the terminal with the pen that goes with it.
struct PenPlace {
    int row = 0;
    int column = 0;
    Pen pen;
    bool operator==(const PenPlace&) const = default;
};

// What the terminal shows after the renderer's last bytes; nothing where it is not known.
struct TerminalState {
    std::optional<Pen> pen;
    int row = -1; // the terminal's cursor, 0-based; -1 when not known
    int column = -1;
    std::optional<CursorLook> cursor;
    // What the terminal's saved cursor (DECSC) holds: a place that updates keep coming back to,
    // reached again, pen and all, with two bytes (DECRC).
    std::optional<PenPlace> saved;
    // The first place the last update had to jump to: when the next one jumps there again, it
    // is saved.
    std::optional<PenPlace> last_jump;
    // The cursor stands in the last column after a glyph there, the terminal waiting to wrap
    // (where its profile says the cursor stays there): a glyph would go to the next row.
    bool wrap_waits = false;
};

} // namespace pc
