#include "tools/keyboard_macros.h"

namespace tarn {

namespace {

// The key word stored last, which the kept handler may have changed: taken out and put back.
std::optional<uint16_t> last_stored(pc::KeyboardBuffer& buffer) {
    const std::optional<uint16_t> word = buffer.drop_last();
    if (word) {
        buffer.put(*word);
    }
    return word;
}

} // namespace

void MacroKeyboardHook::install(pc::KeyboardBuffer& buffer) {
    if (installed()) {
        return;
    }
    m_saved_hook = buffer.hook();
    m_buffer = &buffer;
    buffer.set_hook(this);
}

void MacroKeyboardHook::remove() {
    if (!installed()) {
        return;
    }
    if (m_buffer->hook() == this) {
        m_buffer->set_hook(m_saved_hook);
    }
    m_buffer = nullptr;
    m_saved_hook = nullptr;
}

void MacroKeyboardHook::start_recording(int slot) {
    m_table.changed = true;
    m_recorded_count = 0;
    m_recording_pointer = slot * macro_slot_bytes;
}

uint16_t MacroKeyboardHook::word_at(int offset) const {
    return static_cast<uint16_t>(m_table.bytes[offset] | m_table.bytes[offset + 1] << 8);
}

void MacroKeyboardHook::set_word_at(int offset, uint16_t word) {
    m_table.bytes[offset] = static_cast<uint8_t>(word);
    m_table.bytes[offset + 1] = static_cast<uint8_t>(word >> 8);
}

void MacroKeyboardHook::key_stored(pc::KeyboardBuffer& buffer, uint16_t key_word) {
    if (m_saved_hook != nullptr) {
        m_saved_hook->key_stored(buffer, key_word);
        const std::optional<uint16_t> stored = last_stored(buffer);
        if (!stored) {
            return;
        }
        key_word = *stored;
    }
    if (recording()) {
        record(buffer, key_word);
    } else if (key_word >= first_macro_key && key_word <= last_macro_key) {
        replay(buffer, (key_word >> 8) - (first_macro_key >> 8));
    }
}

void MacroKeyboardHook::record(pc::KeyboardBuffer& buffer, uint16_t key_word) {
    if (key_word == end_recording_key || m_recorded_count == recorded_keys_max) {
        buffer.drop_last(); // the editor never sees the key that ends the recording
        set_word_at(*m_recording_pointer, 0);
        m_recording_pointer.reset();
        return;
    }
    set_word_at(*m_recording_pointer, key_word);
    *m_recording_pointer += 2;
    ++m_recorded_count;
}

// The macro's keys take the place of the Shift+Fn key. The buffer is empty but for that key when
// it is stored, so a recorded macro of up to 15 keys always fits; the sixteenth word of a slot
// written by hand finds no room and is left out, and no key that waits is ever overwritten.
void MacroKeyboardHook::replay(pc::KeyboardBuffer& buffer, int slot) {
    const int start = slot * macro_slot_bytes;
    if (word_at(start) == 0) {
        return; // an empty slot leaves the key, which the editor ignores
    }
    buffer.drop_last();
    for (int i = 0; i < macro_slot_words; ++i) {
        const uint16_t word = word_at(start + 2 * i);
        if (word == 0 || !buffer.put(word)) {
            return;
        }
    }
}

} // namespace tarn
