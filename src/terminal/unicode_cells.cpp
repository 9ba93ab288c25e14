/*
 * Finds rows that use the Unicode plane, plans which of their cells to write, and makes the UTF-8
 * for each cell. Planning compares cell bytes and the plane, then widens each difference over
 * neighbouring second halves. Glyph making instead looks at one screen alone, and both halves of a
 * pair apply the same test, so they agree on whether the pair is drawn whole.
 */
#include "terminal/unicode_cells.h"

#include <algorithm>

#include "pc/character_cells.h"
#include "pc/cp437.h"

namespace pc {

namespace {

// Whether the cell holds the first half of a wide character whose second half follows it in the
// same attribute, inside the columns shown.
bool whole_wide_pair(const Screen& screen, int row, int column, int columns) {
    // The bounds test comes first, so a wide character in column 79 of 80 is no pair and nothing
    // past the row is read.
    return column + 1 < columns && second_half(screen, row, column + 1) &&
           screen.attribute(row, column) == screen.attribute(row, column + 1) &&
           character_cells(screen.unicode_at(row, column)) == 2;
}

} // namespace

bool row_has_unicode(const Screen& screen, int row, int columns) {
    // An empty plane has no row to point into, so this must precede the pointer arithmetic.
    if (screen.unicode.empty()) {
        return false;
    }
    const char32_t* plane = screen.unicode.data() + static_cast<size_t>(row) * screen.columns();
    return std::any_of(plane, plane + columns, [](char32_t c) { return c != 0; });
}

std::string_view unicode_glyph(const Screen& screen, int row, int column, int columns,
                               std::string& buffer) {
    const char32_t unicode = screen.unicode_at(row, column);
    if (unicode == right_half) {
        return column > 0 && whole_wide_pair(screen, row, column - 1, columns) ? "" : " ";
    }
    if (character_cells(unicode) == 2 && !whole_wide_pair(screen, row, column, columns)) {
        return cp437_utf8(invisible_stand_in);
    }
    // The view returned below points into `buffer`, so it holds only until the caller changes or
    // reuses it.
    buffer.clear();
    if (character_kind(unicode) == CharacterKind::Combining) {
        buffer += ' ';
    }
    append_utf8(unicode, buffer);
    return buffer;
}

bool plan_unicode_row(const Screen& next, const Screen* previous, int row, int columns,
                      RowPlan& plan) {
    // The span starts empty, its last column before its first, so a row without differences is
    // recognised below.
    RowPlan made{row, columns, -1, columns, false, 0, {}};
    made.cells.bits = {};
    const auto same = [&](int column) {
        const uint32_t offset = next.offset(row, column);
        return previous != nullptr && previous->cells[offset] == next.cells[offset] &&
               previous->cells[offset + 1] == next.cells[offset + 1] &&
               previous->unicode_at(row, column) == next.unicode_at(row, column);
    };
    // A terminal that writes over one half of a wide character blanks the other.
    const auto half = [&](int column) {
        return second_half(next, row, column) ||
               (previous != nullptr && second_half(*previous, row, column));
    };
    for (int c = 0; c < columns; ++c) {
        if (same(c)) {
            continue;
        }
        int from = c;
        // With an old pair in columns 4 and 5 and only column 5 changed, this steps back to 4 and
        // both are written.
        while (from > 0 && half(from)) {
            --from;
        }
        int to = c;
        while (to + 1 < columns && half(to + 1)) {
            ++to;
        }
        for (int k = from; k <= to; ++k) {
            made.cells.add(k);
        }
        made.first = std::min(made.first, from);
        made.last = std::max(made.last, to);
    }
    if (made.last < made.first) {
        return false;
    }
    // `plan` is assigned only here, so a false return leaves the caller's plan as it was.
    plan = made;
    return true;
}

} // namespace pc
