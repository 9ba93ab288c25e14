/*
 * Translates mouse events into what they mean for a widget: a place in a run of cells, a key's
 * equivalent, or a yes or no. The functions compare the event's cell with the places where the
 * widgets draw, so they must count rows and columns as the drawing does.
 */
#include "core/mouse_input.h"

#include <algorithm>

#include "core/core_editor.h"
#include "core/screen_writer.h"

namespace tarn {

bool lies_in(const pc::MouseEvent& event, const Popup& popup) {
    return lies_in(event, popup.top, popup.left, popup.bottom, popup.right);
}

std::optional<size_t> place_in_run(const pc::MouseEvent& event, uint8_t row, uint8_t column,
                                   size_t count, int screen_columns) {
    // A column beyond the screen would otherwise be counted as a cell of the next row.
    if (event.column >= screen_columns) {
        return std::nullopt;
    }
    const auto columns = static_cast<size_t>(screen_columns);
    const size_t first = size_t{row} * columns + column;
    const size_t cell = size_t{event.row} * columns + event.column;
    // With 80 columns, a run of 20 cells from row 5, column 70 starts at cell 470, so a click at
    // row 6, column 3 (cell 483) is place 13.
    if (cell < first || cell >= first + count) {
        return std::nullopt;
    }
    return cell - first;
}

std::optional<uint16_t> read_key_or_click(CoreEditor& ed) {
    for (;;) {
        const std::optional<pc::MouseEvent> event = ed.pc.keyboard.wait_for_key_or_mouse();
        if (!event) {
            return ed.pc.keyboard.read_key();
        }
        if (pc::is_click(*event)) {
            return std::nullopt;
        }
    }
}

std::optional<bool> yes_no_clicked(const Descriptor& question, const pc::MouseEvent& event) {
    if (!pc::is_click(event)) {
        return std::nullopt;
    }
    constexpr std::string_view letters = "(Y/N)";
    const std::string_view text = question.text;
    const size_t at = text.find(letters);
    if (at == std::string_view::npos) {
        return std::nullopt;
    }
    // The cell of the "(": each line end before it starts a row at the descriptor's column.
    const size_t line_end = text.rfind('\n', at);
    // For "Replace?\n(Y/N)" drawn at row 10, column 20, the line starts at 9 and one line end
    // precedes it, so Y is at row 11, column 21 and N at column 23.
    const size_t line_start = line_end == std::string_view::npos ? 0 : line_end + 1;
    const auto lines_before = std::count(text.begin(), text.begin() + line_start, '\n');
    const size_t row = question.row + static_cast<size_t>(lines_before);
    const size_t column = question.column + (at - line_start);
    if (event.row != row) {
        return std::nullopt;
    }
    if (event.column == column + letters.find('Y')) {
        return true;
    }
    if (event.column == column + letters.find('N')) {
        return false;
    }
    return std::nullopt;
}

} // namespace tarn
