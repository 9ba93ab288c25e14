/*
 * Lets the user step through a fixed list of values shown one at a time in a single field. Each
 * turn of the loop draws the current value and then waits, so a step has only to change selection.
 * Keys, clicks and the wheel work directly on the caller's selection, and a copy taken at the
 * start undoes the steps on Esc.
 */
#include "core/list_chooser.h"

#include "core/core_editor.h"
#include "core/key_bytes.h"
#include "core/menu_record.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"

namespace tarn {

namespace {

void draw_value(CoreEditor& ed, const ListChooser& chooser, uint8_t selection) {
    draw_descriptor(ed, Descriptor{chosen_value_attribute, chooser.row, chooser.column,
                                   chooser.values[selection - 1]});
}

} // namespace

// The list must not be empty and selection must come in as 1 to the value count, because it is
// used as an index, less 1, before any key is read.
WidgetResult choose_from_list(CoreEditor& ed, const ListChooser& chooser, uint8_t& selection) {
    if (chooser.label) {
        draw_descriptor(ed, *chooser.label);
    }
    const uint8_t remembered = selection;
    for (;;) {
        draw_value(ed, chooser, selection);
        if (const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse()) {
            const size_t cells = chooser.values[selection - 1].size();
            if ((pc::is_click(*event) &&
                 lies_in_run(*event, chooser.row, chooser.column, cells, ed.pc.video.columns())) ||
                event->kind == pc::MouseEventKind::WheelUp) {
                // With 3 values, a step on from 3 gives 1.
                selection = next_selection(selection, chooser.values.size());
            } else if (event->kind == pc::MouseEventKind::WheelDown) {
                selection = previous_selection(selection, chooser.values.size());
            }
            continue;
        }
        const uint8_t byte = ed.pc.console.direct_input();
        if (byte == key_byte::enter) {
            draw_value(ed, chooser, selection);
            return WidgetResult::Accepted;
        }
        if (byte == key_byte::escape) {
            selection = remembered;
            draw_value(ed, chooser, selection);
            return WidgetResult::Cancelled;
        }
        if (byte != 0) {
            continue;
        }
        // A first byte of 0 announces an extended key, whose scan code is the next byte.
        const uint8_t scan = ed.pc.console.direct_input();
        if (scan == key_byte::up_scan || scan == key_byte::right_scan) {
            selection = next_selection(selection, chooser.values.size());
        } else if (scan == key_byte::down_scan || scan == key_byte::left_scan) {
            selection = previous_selection(selection, chooser.values.size());
        }
    }
}

} // namespace tarn
