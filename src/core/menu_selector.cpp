/*
 * Draws a menu and runs the loop that turns keys and mouse events into a choice. select_from_menu
 * waits for input and hands mouse events to menu_mouse, which changes the selection and reports
 * whether the menu should be redrawn, accepted or cancelled. Both work on the caller's selection
 * while the highlight moves, so a cancel puts back the value remembered at the start.
 */
#include "core/menu_selector.h"

#include "core/core_editor.h"
#include "core/key_bytes.h"
#include "core/mouse_input.h"

namespace tarn {

// Drawing all the items again is what removes the highlight from the item selected before.
// selection must be 1 to the item count, as it picks the item by index.
void draw_menu(CoreEditor& ed, const Menu& menu, uint8_t selection) {
    for (const MenuItem& item : menu.items) {
        draw_descriptor(ed, Descriptor{0, item.row, item.column, item.text, menu.colours});
    }
    const MenuItem& selected = menu.items[selection - 1];
    const pc::Screen& screen = ed.pc.video.screen();
    // The text holds two bytes for each cell, so a text of 24 bytes covers 12 cells. The
    // characters are read back from the screen just drawn, and only their attribute changes.
    for (size_t i = 0; i < selected.text.size() / 2; ++i) {
        const int column = selected.column + static_cast<int>(i);
        write_cell(ed, screen.offset(selected.row, column), screen.character(selected.row, column),
                   selected_item_attribute);
    }
}

namespace {

// The item under the event's cell, 1 to the item count; 0 off the items.
uint8_t item_at(const Menu& menu, const pc::MouseEvent& event, int screen_columns) {
    for (size_t n = 0; n < menu.items.size(); ++n) {
        const MenuItem& item = menu.items[n];
        if (lies_in_run(event, item.row, item.column, item.text.size() / 2, screen_columns)) {
            return static_cast<uint8_t>(n + 1);
        }
    }
    return 0;
}

enum class MenuMouse : uint8_t { Nothing, Moved, Chosen, Cancelled };

// What a mouse event does to the menu. dragging is set by a drag of the left button and makes
// its release on an item a choice.
MenuMouse menu_mouse(const Menu& menu, const pc::MouseEvent& event, int screen_columns,
                     uint8_t& selection, bool& dragging) {
    const uint8_t item = item_at(menu, event, screen_columns);
    switch (event.kind) {
    case pc::MouseEventKind::Press:
        if (event.button != pc::mouse_left_button) {
            return MenuMouse::Nothing;
        }
        // A new press ends any earlier drag, so its release alone chooses nothing.
        dragging = false;
        if (item != 0) {
            selection = item;
            return MenuMouse::Chosen;
        }
        // A menu without a window treats a press off its items as a cancel.
        return menu.window != nullptr && lies_in(event, *menu.window) ? MenuMouse::Nothing
                                                                      : MenuMouse::Cancelled;
    case pc::MouseEventKind::Drag:
        // A drag off the items keeps the last highlight and leaves dragging as it was.
        if (!(event.buttons & pc::mouse_left_button) || item == 0) {
            return MenuMouse::Nothing;
        }
        dragging = true;
        selection = item;
        return MenuMouse::Moved;
    case pc::MouseEventKind::Release:
        // A press on an item has already chosen it, so a release matters only for a button that
        // went down elsewhere, perhaps before the menu opened, and was then dragged over an item.
        if (!dragging || item == 0 || event.button != pc::mouse_left_button) {
            return MenuMouse::Nothing;
        }
        selection = item;
        return MenuMouse::Chosen;
    case pc::MouseEventKind::WheelUp:
        selection = previous_selection(selection, menu.items.size());
        return MenuMouse::Moved;
    case pc::MouseEventKind::WheelDown:
        selection = next_selection(selection, menu.items.size());
        return MenuMouse::Moved;
    }
    return MenuMouse::Nothing;
}

} // namespace

WidgetResult select_from_menu(CoreEditor& ed, const Menu& menu, uint8_t& selection) {
    const uint8_t remembered = selection;
    // Cleared first, so that after the call it holds a click only if that click closed this menu.
    ed.closing_click.reset();
    draw_menu(ed, menu, selection);
    bool dragging = false;
    for (;;) {
        if (const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse()) {
            const MenuMouse outcome =
                menu_mouse(menu, *event, ed.pc.video.columns(), selection, dragging);
            if (outcome == MenuMouse::Chosen) {
                break;
            }
            if (outcome == MenuMouse::Cancelled) {
                selection = remembered;
                ed.closing_click = *event;
                return WidgetResult::Cancelled;
            }
            if (outcome == MenuMouse::Moved) {
                draw_menu(ed, menu, selection);
            }
            continue;
        }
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
        // Clearing bit 0x20 makes a lower-case letter upper-case, as the hot letters are: 'q'
        // (0x71) becomes 'Q' (0x51).
        if (byte >= 0x61) {
            byte &= static_cast<uint8_t>(~0x20);
        }
        // The place in the string is the item's place: with hot letters "LEQ", Q is found at 2 and
        // selects item 3. If two items share a letter, the first is taken.
        const size_t found = menu.hot_letters.find(static_cast<char>(byte));
        if (found != std::string_view::npos) {
            selection = static_cast<uint8_t>(found + 1);
            break;
        }
    }
    // A click or a hot letter leaves the loop without drawing, so the highlight is moved to the
    // chosen item here.
    draw_menu(ed, menu, selection);
    return WidgetResult::Accepted;
}

} // namespace tarn
