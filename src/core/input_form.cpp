/*
 * Draws the fields of a form and then loops over keys and mouse events until the form is finished
 * or cancelled. The loop sorts each key into a command or a character, and the editing state,
 * which is a current field and a place in it, carries it out. Edits go straight into the caller's
 * buffers and are shown on the screen as they happen, so cancelling undoes nothing. Where a field
 * also keeps characters beyond code page 437, both of its arrays are shifted together so that
 * their positions keep matching.
 */
#include "core/input_form.h"

#include "pc/key_words.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "core/core_editor.h"
#include "core/key_bytes.h"
#include "core/keyboard_input.h"
#include "core/mouse_input.h"
#include "pc/character_cells.h"

namespace tarn {

namespace {

constexpr uint8_t field_attribute = attribute::reverse;

enum class FormCommand : uint8_t {
    Finish,
    Left,
    Right,
    PreviousField,
    NextField,
    DeleteLeft,
    DeleteAtCursor,
    ToggleInsert,
};

struct FormKey {
    uint8_t key; // a scan code, or a character byte in the ordinary-key table
    FormCommand command;
};

// clang-format off
// The extended keys of a form. The first entry takes the form's finish key on each call, so
// that it is tested before the others.
constexpr std::array<FormKey, 8> form_extended_keys = {{
    // key                                 command
    {0x00,                                 FormCommand::Finish},
    {pc::key::scan_code(pc::key::left),     FormCommand::Left},
    {pc::key::scan_code(pc::key::up),       FormCommand::PreviousField},
    {pc::key::scan_code(pc::key::down),     FormCommand::NextField},
    {pc::key::scan_code(pc::key::right),    FormCommand::Right},
    {pc::key::scan_code(pc::key::shift_tab), FormCommand::PreviousField},
    {pc::key::scan_code(pc::key::del),      FormCommand::DeleteAtCursor},
    {pc::key::scan_code(pc::key::insert),   FormCommand::ToggleInsert},
}};
// Enter moves on to the next field and does not accept the form. Esc is missing here because the
// key loop tests for it before it searches this table.
constexpr std::array<FormKey, 3> form_ordinary_keys = {{
    {key_byte::enter,     FormCommand::NextField},
    {key_byte::tab,       FormCommand::NextField},
    {key_byte::backspace, FormCommand::DeleteLeft},
}};
// clang-format on

// The editing state of one call.
struct FormEditor {
    CoreEditor& ed;
    // The form is const, but its spans point to writable characters, so typing changes the
    // caller's buffers.
    const InputForm& form;
    size_t field = 0; // the current field
    // Stays below the field's length, because right() changes field instead of stepping past the
    // last character. put() and close_up() rely on this and do not check it.
    size_t index = 0; // the cursor's place in it
    bool insert = false;

    const FormField& current() const { return form.fields[field]; }

    void place_cursor() {
        ed.pc.video.set_cursor(current().row, static_cast<uint8_t>(current().column + index));
    }

    void set_mode_shape() {
        if (!insert) {
            ed.pc.video.set_cursor_shape(ed.display.cursor_start_line, ed.display.cursor_end_line);
        } else {
            ed.pc.video.set_cursor_shape(0, ed.display.monochrome() ? 13 : 7);
        }
    }

    // The field's characters with the cursor shape of lines 0 to 0 while they are written.
    void draw_field(const FormField& f) {
        pc::BiosVideo& video = ed.pc.video;
        // The loop below moves the hardware cursor from cell to cell, so its place is saved here
        // and put back at the end.
        const uint8_t row = video.cursor_row();
        const uint16_t column = video.cursor_column();
        video.set_cursor_shape(0, 0);
        for (size_t i = 0; i < f.buffer.size(); ++i) {
            video.set_cursor(f.row, static_cast<uint8_t>(f.column + i));
            video.write_char_attr(static_cast<uint8_t>(f.buffer[i]), field_attribute);
            if (!f.beyond.empty() && f.beyond[i] != 0) {
                video.write_cell(video.cell_offset(f.row, f.column + static_cast<int>(i)),
                                 field_cell(f.beyond[i]), field_attribute);
            }
        }
        video.set_cursor(row, column);
        set_mode_shape();
    }

    // A click on a character of a field: the cursor goes there.
    void click(const pc::MouseEvent& event) {
        if (!pc::is_click(event)) {
            return;
        }
        for (size_t n = 0; n < form.fields.size(); ++n) {
            const FormField& f = form.fields[n];
            // The place found is an offset from the field's first character, so it can be used as
            // the index unchanged. A click outside all fields changes nothing.
            if (const std::optional<size_t> place =
                    place_in_run(event, f.row, f.column, f.buffer.size(), ed.pc.video.columns())) {
                field = n;
                index = *place;
                place_cursor();
                return;
            }
        }
    }

    void next_field() {
        // Wraps from the last field to the first: with three fields, field 2 gives (2 + 1) % 3 =
        // 0. In a form of one field the cursor returns to that field's start.
        field = (field + 1) % form.fields.size();
        index = 0;
        place_cursor();
    }

    // Unlike next_field() this does not wrap. The cursor lands on the first character of the field
    // before, also when left() brought it here.
    void previous_field() {
        if (field == 0) {
            return;
        }
        --field;
        index = 0;
        place_cursor();
    }

    void right() {
        // In a field of 8 characters, index 7 is the last place: 7 + 1 >= 8, so the cursor goes on
        // to the next field.
        if (index + 1 >= current().buffer.size()) {
            next_field();
            return;
        }
        ++index;
        place_cursor();
    }

    void left() {
        if (index == 0) {
            previous_field();
            return;
        }
        --index;
        place_cursor();
    }

    // The cell that shows a character code page 437 lacks in a field: a character two columns
    // wide as a stand-in, for a field has one cell a character.
    static pc::VideoCell field_cell(char32_t character) {
        return pc::character_cells(character) == 2 ? pc::VideoCell{pc::invisible_stand_in, 0}
                                                   : pc::video_cell(character);
    }

    // The characters from position first on move one place left over the one before them; a
    // blank fills the last position.
    void close_up(size_t first) {
        const std::span<char> buffer = current().buffer;
        // Needs first to be from 1 to the field's length. With "ABCD" and first 2, "CD" is copied
        // to place 1, giving "ACDD", and the blank makes it "ACD ". When first equals the length
        // nothing is copied and the last character just becomes blank. A forward copy suits the
        // overlap, since the target begins before the source.
        std::copy(buffer.subspan(first).begin(), buffer.end(), buffer.subspan(first - 1).begin());
        buffer.back() = ' ';
        if (const std::span<char32_t> beyond = current().beyond; !beyond.empty()) {
            std::copy(beyond.subspan(first).begin(), beyond.end(),
                      beyond.subspan(first - 1).begin());
            beyond.back() = 0;
        }
    }

    void delete_left() {
        if (index == 0) {
            return;
        }
        // close_up() removes the character before the position it is given, so it must run before
        // the index goes down.
        close_up(index);
        --index;
        place_cursor();
        draw_field(current());
    }

    void delete_at_cursor() {
        // Passing the place after the cursor removes the character under it, and the cursor stays
        // where it is. On the last character this is the field's length, which close_up() accepts.
        close_up(index + 1);
        draw_field(current());
    }

    void toggle_insert() {
        insert = !insert;
        set_mode_shape();
    }

    void type(uint8_t character) {
        // The accepted byte may differ from the typed one, for instance in case, so it is the one
        // drawn and stored.
        const std::optional<uint8_t> accepted =
            classify_character(ed, character, current().key_class);
        if (!accepted) {
            return;
        }
        // Writes at the hardware cursor, which place_cursor() has kept at the current index; this
        // must come before put() moves it on. The 0 passed to put() clears a wider character
        // stored at this place earlier.
        ed.pc.video.write_char_attr(*accepted, field_attribute);
        put(static_cast<char>(*accepted), 0);
    }

    // A character typed that code page 437 lacks, where the field takes it.
    void type_beyond(char32_t character) {
        if (current().beyond.empty()) {
            beep(ed);
            return;
        }
        put(static_cast<char>(pc::unicode_stand_in), character);
        draw_field(current());
    }

    // Stores a character at the cursor (pushing the rest right in insert mode) and moves on.
    void put(char byte, char32_t beyond_character) {
        const std::span<char> buffer = current().buffer;
        const std::span<char32_t> beyond = current().beyond;
        if (insert) {
            // The field's last character drops out. Typing X at index 1 of "ABCD" shifts it to
            // "ABBC" and then stores "AXBC". The copy runs backward because the target overlaps
            // the end of the source; a forward copy would repeat one character.
            std::copy_backward(buffer.subspan(index).begin(), buffer.end() - 1, buffer.end());
            if (!beyond.empty()) {
                std::copy_backward(beyond.subspan(index).begin(), beyond.end() - 1, beyond.end());
            }
        }
        buffer[index] = byte;
        if (!beyond.empty()) {
            beyond[index] = beyond_character;
        }
        // All characters from the cursor on have shifted, so the whole field is drawn again. This
        // has to happen before right(), which may make another field the current one.
        if (insert) {
            draw_field(current());
        }
        right();
    }

    // Runs a command; true when it ends the form.
    bool run(FormCommand command) {
        switch (command) {
        case FormCommand::Finish:
            return true;
        case FormCommand::Left:
            left();
            break;
        case FormCommand::Right:
            right();
            break;
        case FormCommand::PreviousField:
            previous_field();
            break;
        case FormCommand::NextField:
            next_field();
            break;
        case FormCommand::DeleteLeft:
            delete_left();
            break;
        case FormCommand::DeleteAtCursor:
            delete_at_cursor();
            break;
        case FormCommand::ToggleInsert:
            toggle_insert();
            break;
        }
        return false;
    }
};

// The first matching entry wins, so the order of a table decides between equal keys. A key that is
// not in the table gives a null pointer.
const FormKey* find_form_key(std::span<const FormKey> table, uint8_t key) {
    const auto entry =
        std::find_if(table.begin(), table.end(), [&](const FormKey& k) { return k.key == key; });
    return entry == table.end() ? nullptr : &*entry;
}

} // namespace

WidgetResult edit_form(CoreEditor& ed, const InputForm& form) {
    assert(!form.fields.empty());
    // The shared table is constant, so each call fills the finish key into a copy. Being first, it
    // wins even if the form chose a key that also has another command.
    std::array<FormKey, form_extended_keys.size()> extended_keys = form_extended_keys;
    extended_keys[0].key = form.finish_key;

    const uint8_t start_row = ed.pc.video.cursor_row();
    const uint16_t start_column = ed.pc.video.cursor_column();
    FormEditor editor{ed, form};
    for (const FormField& f : form.fields) {
        editor.draw_field(f);
    }
    // Drawing the fields left the cursor where the caller had it, so it is moved to the first
    // field here.
    editor.place_cursor();

    // Stays so when Esc leaves the loop; the finish key is what changes it.
    WidgetResult result = WidgetResult::Cancelled;
    for (;;) {
        // A mouse event goes back to waiting, so the read below is reached when a key is there and
        // not after a mere mouse movement.
        if (const std::optional<pc::MouseEvent> event = ed.pc.console.wait_for_key_or_mouse()) {
            editor.click(*event);
            continue;
        }
        const uint8_t byte = ed.pc.console.direct_input();
        if (byte == 0) {
            // A byte 0 announces an extended key. It is tried as a special character first, then
            // as a character typed beyond code page 437, and last as a command; one that matches
            // none of these is ignored.
            const ExtendedKey key = read_extended_key(ed);
            if (key.special) {
                editor.type(key.value);
            } else if (const std::optional<char32_t> typed =
                           ed.pc.keyboard.typed_character(key.value)) {
                editor.type_beyond(*typed);
            } else if (const FormKey* entry = find_form_key(extended_keys, key.value)) {
                if (editor.run(entry->command)) {
                    result = WidgetResult::Accepted;
                    break;
                }
            }
        } else if (byte == key_byte::escape) {
            break;
        } else if (const FormKey* entry = find_form_key(form_ordinary_keys, byte)) {
            // The result can be dropped because the ordinary-key table has no Finish entry.
            editor.run(entry->command);
        } else {
            editor.type(byte);
        }
    }
    // Leaving insert mode gives the cursor its normal shape back, which would otherwise stay a
    // block after the form ends.
    if (editor.insert) {
        editor.toggle_insert();
    }
    ed.pc.video.set_cursor(start_row, start_column);
    return result;
}

} // namespace tarn
