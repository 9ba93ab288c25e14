/*
 * Draws the building blocks of the screen: texts, frames and popups that keep what they cover.
 * Attributes pass through drawn_attribute on the way, so that one record can serve several colour
 * settings. Popups work in pairs of calls: toggle_popup saves and clears a rectangle the first
 * time and restores it the second, with the save area's holder telling which is due.
 * run_action_list draws a whole window from a list of such records, and move_popup shifts an open
 * popup with the help of a scratch one.
 */
#include "core/screen_writer.h"

#include <algorithm>
#include <cassert>

#include "core/core_editor.h"
#include "core/display_state.h"
#include "pc/cp437.h"

namespace tarn {

namespace {

struct Rectangle {
    uint32_t first_offset;
    uint16_t width_bytes;
    uint16_t height;
};

// The edges belong to the rectangle, hence the + 1: columns 10 to 29 are 20 cells or 40 bytes, and
// rows 5 to 9 are 5 rows.
Rectangle rectangle_of(const pc::BiosVideo& video, const Popup& popup) {
    return {video.cell_offset(popup.top, popup.left),
            static_cast<uint16_t>((popup.right - popup.left + 1) * 2),
            static_cast<uint16_t>(popup.bottom - popup.top + 1)};
}

// The seven characters of each frame style: the corners top-left, top-right, bottom-right and
// bottom-left, then the top edge, the bottom edge and the sides.
using pc::operator""_cp437;
// The value of the frame style is the index, so the entries must stay in the order of that
// enumeration.
constexpr std::array<std::string_view, 5> frame_characters = {
    "╔╗╝╚══║"_cp437, "┌┐┘└──│"_cp437, "╓╖╜╙──║"_cp437, "╒╕╛╘══│"_cp437, "╒╕┘└═─│"_cp437,
};

} // namespace

// Each area gets its full size here and is not enlarged later; toggle_popup asserts that a popup
// fits.
ScreenWriterState::ScreenWriterState() {
    for (int i = 0; i < save_area_count; ++i) {
        save_areas[i].bytes.assign(save_area_bytes[i], 0);
    }
}

// Without remapping, or for ColourSet::None, the attribute is used as it is. Otherwise a set has
// three neighbouring table entries, for normal, reverse and bright in that order, and an attribute
// that is neither bright nor reverse takes the normal one.
uint8_t drawn_attribute(const DisplayState& display, uint8_t attribute, ColourSet colours) {
    if (!display.colours_remapped || colours == ColourSet::None) {
        return attribute;
    }
    const int set_base = colours == ColourSet::Menu ? menu_normal_attribute : text_attribute;
    switch (attribute) {
    case attribute::bright:
        return display.attribute_table[set_base + 2];
    case attribute::reverse:
        return display.attribute_table[set_base + 1];
    default:
        return display.attribute_table[set_base];
    }
}

void write_cell(CoreEditor& ed, uint32_t offset, uint8_t character, uint8_t attribute) {
    ed.pc.video.write_cell(offset, character, attribute);
}

void write_cell(CoreEditor& ed, uint32_t offset, const pc::VideoCell& cell, uint8_t attribute) {
    ed.pc.video.write_cell(offset, cell, attribute);
}

void fill_row_from(CoreEditor& ed, uint8_t row, uint16_t column, uint8_t attribute,
                   ColourSet colours) {
    pc::BiosVideo& video = ed.pc.video;
    // Scrolling by 0 lines blanks the whole window, here the rest of one row. A column past the
    // right edge leaves nothing to fill.
    if (column < video.columns()) {
        video.scroll_up(0, drawn_attribute(ed.display, attribute, colours), row, column, row,
                        static_cast<uint16_t>(video.columns() - 1));
    }
}

// An attribute of 0 means that the text carries its own, as (character, attribute) pairs. The text
// ends at its length, at a zero byte or at byte 13, whichever comes first; in pair form only the
// character bytes are tested for these.
void draw_descriptor(CoreEditor& ed, const Descriptor& descriptor) {
    const bool pairs = descriptor.attribute == 0;
    const uint8_t attribute = drawn_attribute(ed.display, descriptor.attribute, descriptor.colours);
    const uint32_t row_bytes = static_cast<uint32_t>(ed.pc.video.columns()) * 2;
    const auto screen_bytes = static_cast<uint32_t>(ed.pc.video.screen().bytes());
    uint32_t line_start = ed.pc.video.cell_offset(descriptor.row, descriptor.column);
    uint32_t offset = line_start;
    const std::string_view text = descriptor.text;
    for (size_t i = 0; i < text.size(); i += pairs ? 2 : 1) {
        const auto character = static_cast<uint8_t>(text[i]);
        if (character == 0 || character == 13) {
            return;
        }
        if (character == 10) {
            // The next line starts under the descriptor's own column, not at the screen's edge:
            // with 80 columns that is 160 bytes after the start of this line. In pair form the
            // line end takes up a whole pair too.
            line_start += row_bytes;
            offset = line_start;
            continue;
        }
        if (offset >= screen_bytes) {
            return; // a text that runs past the last row has nowhere to go
        }
        uint8_t cell_attribute = attribute;
        if (pairs) {
            const uint8_t own =
                i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : attribute::normal;
            cell_attribute = drawn_attribute(ed.display, own, descriptor.colours);
        }
        write_cell(ed, offset, character, cell_attribute);
        offset += 2;
    }
}

// A popup is known by its address, so a copy of an open record does not count as open.
bool popup_open(const CoreEditor& ed, const Popup& popup) {
    return ed.screen_writer.save_areas[static_cast<int>(popup.save_area)].holder == &popup;
}

// Opens the popup if its save area does not name it as holder, and closes it otherwise. The
// rectangle is worked out anew at each call, so the record must not change its place while open,
// except as move_popup does it. Popups that are open together need different save areas, because
// opening one replaces what its area held.
void toggle_popup(CoreEditor& ed, const Popup& popup) {
    SaveArea& area = ed.screen_writer.save_areas[static_cast<int>(popup.save_area)];
    const Rectangle rect = rectangle_of(ed.pc.video, popup);
    assert(static_cast<size_t>(rect.width_bytes) * rect.height <= area.bytes.size());
    const auto cells = ed.pc.video.cells_of_rows(popup.top, popup.bottom);
    const auto row_bytes = static_cast<uint32_t>(ed.pc.video.columns()) * 2;
    uint8_t* saved = area.bytes.data();
    const uint16_t width = rect.width_bytes / 2;
    // The character plane has one element for each cell where the cells have two bytes, so its
    // offsets and widths are half as large.
    const uint32_t first_cell = rect.first_offset / 2;
    const uint32_t row_cells = row_bytes / 2;
    if (area.holder == &popup) {
        area.holder = nullptr;
        for (uint16_t row = 0; row < rect.height; ++row) {
            std::copy_n(saved + row * rect.width_bytes, rect.width_bytes,
                        cells.begin() + rect.first_offset + row * row_bytes);
        }
        // The plane goes back as it was saved (none: all 0).
        if (!area.unicode.empty() || !ed.pc.video.unicode_cells().empty()) {
            const auto plane = ed.pc.video.unicode_cells_of_rows(popup.top, popup.bottom);
            for (uint16_t row = 0; row < rect.height; ++row) {
                const auto to = plane.begin() + first_cell + row * row_cells;
                // No saved plane means that there was none when the popup opened; if one has come
                // into use since, its part under the popup is zeroed.
                if (area.unicode.empty()) {
                    std::fill_n(to, width, char32_t{0});
                } else {
                    std::copy_n(area.unicode.begin() + row * width, width, to);
                }
            }
        }
        return;
    }
    for (uint16_t row = 0; row < rect.height; ++row) {
        std::copy_n(cells.begin() + rect.first_offset + row * row_bytes, rect.width_bytes,
                    saved + row * rect.width_bytes);
    }
    // Emptied even when there is no plane now, so that an earlier popup's characters are not
    // restored by mistake.
    area.unicode.clear();
    if (const auto plane = ed.pc.video.unicode_cells(); !plane.empty()) {
        area.unicode.resize(static_cast<size_t>(width) * rect.height);
        for (uint16_t row = 0; row < rect.height; ++row) {
            std::copy_n(plane.begin() + first_cell + row * row_cells, width,
                        area.unicode.begin() + row * width);
        }
    }
    area.holder = &popup;
    // The clearing must come after both copies, or blanks would be saved in place of the covered
    // content.
    ed.pc.video.scroll_up(0, drawn_attribute(ed.display, popup.attribute, popup.colours), popup.top,
                          popup.left, popup.bottom, popup.right);
}

void draw_frame(CoreEditor& ed, const Frame& frame) {
    pc::BiosVideo& video = ed.pc.video;
    const uint8_t attribute = drawn_attribute(ed.display, frame.attribute, frame.colours);
    const std::string_view chars = frame_characters[static_cast<int>(frame.style)];
    const auto glyph = [&](int i) { return static_cast<uint8_t>(chars[i]); };
    const uint8_t saved_row = video.cursor_row();
    const uint16_t saved_column = video.cursor_column();
    // The cells between the corners: columns 10 to 29 leave 18. A frame of two columns has none,
    // and the edge is then skipped.
    const int inner = frame.right - frame.left - 1;
    const auto edge_row = [&](uint8_t row, int first, int last, int edge) {
        video.set_cursor(row, frame.left);
        video.write_char_attr(glyph(first), attribute);
        if (inner > 0) {
            video.set_cursor(row, static_cast<uint8_t>(frame.left + 1));
            video.write_char_attr(glyph(edge), attribute, static_cast<uint16_t>(inner));
        }
        video.set_cursor(row, frame.right);
        video.write_char_attr(glyph(last), attribute);
    };
    edge_row(frame.top, 0, 1, 4);
    for (int row = frame.top + 1; row < frame.bottom; ++row) {
        video.set_cursor(static_cast<uint8_t>(row), frame.left);
        video.write_char_attr(glyph(6), attribute);
        video.set_cursor(static_cast<uint8_t>(row), frame.right);
        video.write_char_attr(glyph(6), attribute);
    }
    // The characters run clockwise round the corners, so the bottom row takes 3 on the left and 2
    // on the right.
    edge_row(frame.bottom, 3, 2, 5);
    video.set_cursor(saved_row, saved_column);
}

// The order of the list matters: opening a popup clears its rectangle, so its frame and texts must
// follow it. A popup that is already open is closed by the same action.
void run_action_list(CoreEditor& ed, ActionList list) {
    for (const Action& action : list) {
        std::visit(
            [&](const auto* record) {
                using Record = std::remove_cv_t<std::remove_pointer_t<decltype(record)>>;
                if constexpr (std::is_same_v<Record, Popup>) {
                    toggle_popup(ed, *record);
                } else if constexpr (std::is_same_v<Record, Frame>) {
                    draw_frame(ed, *record);
                } else {
                    draw_descriptor(ed, *record);
                }
            },
            action);
    }
}

// The popup must be open, and scratch must use another save area, since both hold content at once.
// Taking the content into scratch first keeps it from being lost when the popup closes. At the
// edge of the screen the step is 0 and the popup is put back where it was.
void move_popup(CoreEditor& ed, Popup& popup, MoveDirection direction) {
    Popup& scratch = ed.screen_writer.scratch;
    scratch.attribute = popup.attribute;
    scratch.colours = popup.colours;
    scratch.top = popup.top;
    scratch.left = popup.left;
    scratch.bottom = popup.bottom;
    scratch.right = popup.right;
    toggle_popup(ed, scratch); // takes the popup's content
    toggle_popup(ed, popup);   // puts back what lay under it
    int row_step = 0;
    int column_step = 0;
    switch (direction) {
    case MoveDirection::Up:
        row_step = popup.top > 0 ? -1 : 0;
        break;
    case MoveDirection::Down:
        row_step = popup.bottom < ed.pc.video.rows() - 1 ? 1 : 0;
        break;
    case MoveDirection::Left:
        column_step = popup.left > 0 ? -1 : 0;
        break;
    case MoveDirection::Right:
        column_step = popup.right < ed.pc.video.columns() - 1 ? 1 : 0;
        break;
    }
    // Both records move together, because the next two calls work out their rectangles from them.
    for (Popup* record : {&popup, &scratch}) {
        record->top = static_cast<uint8_t>(record->top + row_step);
        record->bottom = static_cast<uint8_t>(record->bottom + row_step);
        record->left = static_cast<uint8_t>(record->left + column_step);
        record->right = static_cast<uint8_t>(record->right + column_step);
    }
    toggle_popup(ed, popup);   // saves what lies under the new place
    toggle_popup(ed, scratch); // the content comes back there
}

void set_normal_cursor(CoreEditor& ed) {
    ed.pc.video.set_cursor_shape(ed.display.cursor_start_line, ed.display.cursor_end_line);
}

// The digits are produced from the last to the first and then reversed. A comma is added only when
// another digit follows, so 123456 gives "123,456" without a leading comma. The loop runs at least
// once, which makes 0 come out as "0". The largest value needs 20 digits and 6 commas, within the
// 32 places.
std::string decimal_text(uint64_t value, DigitGroups groups) {
    char digits[32];
    size_t count = 0;
    int in_group = 0;
    do {
        if (in_group == 3 && groups == DigitGroups::Thousands) {
            digits[count++] = ',';
            in_group = 0;
        }
        digits[count++] = static_cast<char>('0' + value % 10);
        ++in_group;
        value /= 10;
    } while (value != 0);
    std::reverse(digits, digits + count);
    return std::string(digits, count);
}

// The field's width is the number of characters before its first zero byte, so it must come in
// filled with non-zero characters. The number is set at the left and padded with blanks: in a
// field of 5, 42 is followed by 3 blanks. The zero byte is kept.
void write_decimal(uint32_t value, std::span<char> field, DigitGroups groups) {
    const std::string digits = decimal_text(value, groups);
    size_t width = 0;
    while (width < field.size() && field[width] != 0) {
        ++width;
    }
    if (digits.size() > width) {
        // A number that does not fit is shown as a full field of stars, never cut to a
        // smaller one.
        std::fill_n(field.begin(), width, '*');
        return;
    }
    std::fill_n(std::copy(digits.begin(), digits.end(), field.begin()), width - digits.size(), ' ');
}

// Leading zeros are dropped but inner ones stay: 0x0A05 gives "A05 H" and returns 5, and 0 gives
// "0 H". Four digits, the two characters after them and the zero byte make 7, which fits the 8 of
// the buffer. The returned length leaves out the zero byte.
size_t write_hexadecimal(uint16_t value, std::span<char, 8> buffer) {
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    size_t count = 0;
    bool started = false;
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0xF;
        if (digit != 0 || started || shift == 0) {
            buffer[count++] = hex_digits[digit];
            started = true;
        }
    }
    buffer[count++] = ' ';
    buffer[count++] = 'H';
    buffer[count] = 0;
    return count;
}

} // namespace tarn
