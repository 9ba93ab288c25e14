// The cells of the Unicode plane on the terminal: the glyph of each, and the plan of a row that
// holds any. A character two cells wide is drawn in its cell and the next when its second half
// follows it in the same attribute: its glyph moves the terminal's cursor over both, so its
// second cell writes nothing. A half without the other is drawn as a stand-in or a blank, one
// cell each, and a combining mark gets a blank of its own to stand on, so that every cell but a
// whole wide pair's second moves the cursor by one.
#pragma once

#include <string>
#include <string_view>

#include "pc/character_cells.h"
#include "pc/video_memory.h"
#include "terminal/row_plans.h"

namespace pc {

// Whether the row holds a cell of the Unicode plane among its first `columns`.
bool row_has_unicode(const Screen& screen, int row, int columns);

// Whether the cell is the second half of a character two cells wide: cells written again from
// there would leave out the first half that moves the cursor over it.
inline bool second_half(const Screen& screen, int row, int column) {
    return screen.unicode_at(row, column) == right_half;
}

// The UTF-8 of a cell whose Unicode plane is not 0, of a row shown in `columns` columns, made in
// `buffer`.
std::string_view unicode_glyph(const Screen& screen, int row, int column, int columns,
                               std::string& buffer);

// Plans a row that holds cells of the Unicode plane on either screen: every cell that differs is
// written (every cell without a previous screen), with both cells of a wide character (on either
// screen) where either differs, so that no half is left over; nothing is erased. False where
// nothing differs.
bool plan_unicode_row(const Screen& next, const Screen* previous, int row, int columns,
                      RowPlan& plan);

} // namespace pc
