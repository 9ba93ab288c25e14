#include "core/top_row_note.h"

#include <algorithm>
#include <string>

#include "core/core_editor.h"
#include "core/screen_writer.h"
#include "core/title_screen.h"

namespace tarn {

namespace {

constexpr size_t text_column = 1; // the text stands one cell in from the row's left edge
constexpr char cut_mark = '\xAF'; // », in the last cell of a text cut at the row's end

// The note across row 0, as wide as the screen.
void draw_top_row(CoreEditor& ed, std::string_view text) {
    std::string row(static_cast<size_t>(ed.pc.video.columns()), ' ');
    const size_t room = row.size() - text_column - 1;
    const size_t shown = std::min(text.size(), room);
    std::copy_n(text.begin(), shown, row.begin() + text_column);
    if (text.size() > room) {
        row[text_column + room - 1] = cut_mark;
    }
    // A zero byte or CR would end the descriptor's text: they are shown as blanks.
    for (char& c : row) {
        if (c == 0 || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    draw_descriptor(ed, Descriptor{attribute::reverse, 0, 0,
                                   std::string_view(row.data(), row.size()), ColourSet::Normal});
}

} // namespace

void show_top_row_note(CoreEditor& ed, std::string_view text) {
    draw_top_row(ed, text);
    ed.top_row_note.shown = true;
}

void clear_top_row_note(CoreEditor& ed) {
    if (!ed.top_row_note.shown) {
        return;
    }
    draw_top_row(ed, {});
    draw_descriptor(ed, menu_bar);
    ed.top_row_note.shown = false;
}

} // namespace tarn
