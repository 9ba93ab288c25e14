/*
 * Draws a menu and moves a highlight over it until an item is chosen or Esc is pressed. Arrow keys
 * change the selection and redraw the whole menu, which also wipes the old highlight; Enter and
 * hot letters leave the loop for one last drawing.
 */
#include "core/menu_selector.h"

#include "core/core_editor.h"
#include "core/key_bytes.h"

namespace tarn {

void draw_menu(CoreEditor& ed, const Menu& menu, uint8_t selection) {
    for (const MenuItem& item : menu.items) {
        draw_descriptor(ed, Descriptor{0, item.row, item.column, item.text, menu.colours});
    }
    const MenuItem& selected = menu.items[selection - 1];
    const auto cells = ed.pc.video.cells();
    // Two bytes to a cell: row 2, column 10 gives (160 + 10) * 2 = 340.
    const size_t first = (selected.row * 80u + selected.column) * 2;
    for (size_t i = 0; i < selected.text.size() / 2; ++i) {
        const size_t offset = first + 2 * i;
        // The character is read back from the screen and only its attribute changes, so the items
        // must be drawn first.
        write_cell(ed, static_cast<uint16_t>(offset), cells[offset], selected_item_attribute);
    }
}

WidgetResult select_from_menu(CoreEditor& ed, const Menu& menu, uint8_t& selection) {
    const uint8_t remembered = selection;
    draw_menu(ed, menu, selection);
    for (;;) {
        uint8_t byte = ed.pc.console.direct_input();
        if (byte == key_byte::enter) {
            break;
        }
        if (byte == key_byte::escape) {
            selection = remembered;
            return WidgetResult::Cancelled;
        }
        if (byte == 0) {
            const uint8_t scan = ed.pc.console.direct_input();
            if (scan == key_byte::up_scan || scan == key_byte::left_scan) {
                selection = previous_selection(selection, menu.items.size());
            } else if (scan == key_byte::down_scan || scan == key_byte::right_scan) {
                selection = next_selection(selection, menu.items.size());
            } else {
                continue;
            }
            draw_menu(ed, menu, selection);
            continue;
        }
        // Clearing bit 0x20 makes a lower-case letter upper case, as hot_letters holds them: 'q'
        // (0x71) becomes 'Q' (0x51).
        if (byte >= 0x61) {
            byte &= static_cast<uint8_t>(~0x20);
        }
        const size_t found = menu.hot_letters.find(static_cast<char>(byte));
        if (found != std::string_view::npos) {
            selection = static_cast<uint8_t>(found + 1);
            break;
        }
    }
    draw_menu(ed, menu, selection);
    return WidgetResult::Accepted;
}

} // namespace tarn
