// The terminal's own scrolls: where the next screen shows rows of what the terminal shows moved up
// or down as a whole (a window scrolled, a line deleted or added, the divider moved), the terminal
// is made to move them itself, by its scroll region (DECSTBM) with SU and SD or with line feeds
// and reverse index at its margins, or by DL and IL where the rows reach its last one; a page
// turned is erased at once the same way; and a window scrolled sideways is moved by SL and SR in
// a scroll region about its rows. Then only the rows and columns brought in are drawn. A scroll is
// made only where it costs fewer bytes than drawing the rows again, and only where the renderer
// knows the cells it leaves: what it brings in is erased with a pen whose erase gives it the looks
// of a blank of one attribute, or else the rows brought in are drawn whole.
#pragma once

#include <optional>
#include <string>

#include "pc/video_memory.h"
#include "terminal/terminal_capabilities.h"
#include "terminal/terminal_state.h"

namespace pc {

// What the terminal shows once it has scrolled: the previous screen's cells as the scrolls left
// them, the rows they moved or erased (to be looked at again), and the rows erased to the
// terminal's own colours, of which no cell of video memory tells the looks.
struct ScrolledScreen {
    Screen cells;
    RowSet moved;
    RowSet unknown;
};

// Appends to `out` the scrolls worth making to bring the terminal from `previous` nearer to `next`
// (two screens of one size and mode, of which only the rows in `rows` may differ) and brings
// `state` up to date; what the terminal shows then, or nothing where no scroll is made.
std::optional<ScrolledScreen> scroll_terminal(std::string& out, const Screen& previous,
                                              const Screen& next, const RowSet& rows,
                                              const TerminalCapabilities& capabilities,
                                              TerminalState& state);

} // namespace pc
