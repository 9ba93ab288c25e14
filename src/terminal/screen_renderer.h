// The screen renderer: the bytes that bring a terminal from showing one PC screen to showing the
// next. It is a pure function of the two screens, the rows that may differ, the terminal's
// capabilities and what the renderer last left on the terminal (its pen, cursor and saved
// cursor), so that only the cells that changed are sent, each with as few colour changes and
// cursor moves as it can, and a row's blank tail is erased rather than written. Its rooms: the
// looks of attributes and the SGR between pens (screen_colours.h), the plan of each row
// (row_plans.h), the costs of cursor moves (cursor_moves.h) and the terminal's own scrolls
// (terminal_scrolls.h); here they are put together and the bytes written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "pc/video_memory.h"
#include "terminal/screen_colours.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_state.h"

namespace pc {

// Appends to `out` the bytes that turn the terminal from `previous` (nullptr: whatever it shows,
// which asks for a full redraw) into `next`, looking only at the rows in `rows`: every other
// row is taken to be the same in both. `state` is what the terminal shows now and is brought up
// to date. The screen stands at the terminal's top left: a smaller one leaves the rest of the
// terminal blank, in the terminal's own colours; of a larger one the part the terminal holds is
// shown. A previous screen of another size or mode asks for a full redraw.
void render_screen(std::string& out, const Screen* previous, const Screen& next,
                   const TerminalCapabilities& capabilities, TerminalState& state,
                   const RowSet& rows = RowSet::all());
// The same, as a string of its own.
std::string render_screen(const Screen* previous, const Screen& next,
                          const TerminalCapabilities& capabilities, TerminalState& state,
                          const RowSet& rows = RowSet::all());

} // namespace pc
