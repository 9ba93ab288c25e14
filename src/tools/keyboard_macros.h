// The keyboard hook of the macros. It is chained in where the BIOS stores each key in its keyboard
// buffer: while a macro is being recorded it copies every key into the macro's slot, and ends the
// recording at Esc or at the sixteenth key, both of which it takes out of the buffer; otherwise it
// puts the keys of the macro in place of a Shift+F1 to Shift+F10 key, so that the main loop and
// every widget read them as typed keys.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/keyboard_buffer.h"
#include "tools/macro_table.h"

namespace tarn {

inline constexpr int macro_slot_count = 10;
inline constexpr int macro_slot_bytes = 32;
inline constexpr int macro_slot_words = macro_slot_bytes / 2;
inline constexpr int recorded_keys_max = 15;          // and the zero word that ends them
inline constexpr uint16_t first_macro_key = 0x5400;   // Shift+F1 replays slot 0
inline constexpr uint16_t last_macro_key = 0x5D00;    // Shift+F10 replays slot 9
inline constexpr uint16_t end_recording_key = 0x011B; // Esc

class MacroKeyboardHook : public pc::KeyboardHook {
  public:
    explicit MacroKeyboardHook(MacroTable& table) : m_table(table) {}
    ~MacroKeyboardHook() override { remove(); }
    MacroKeyboardHook(const MacroKeyboardHook&) = delete;
    MacroKeyboardHook& operator=(const MacroKeyboardHook&) = delete;

    // Chains the hook in at the buffer's hook point, keeping the handler that was there.
    void install(pc::KeyboardBuffer& buffer);
    // Puts the kept handler back. Nothing happens when the hook is not installed.
    void remove();
    bool installed() const { return m_buffer != nullptr; }

    // The keys stored from now on go into the slot (0 to 9) from its start. The slot is not
    // cleared: the zero word written when the recording ends closes the new macro.
    void start_recording(int slot);
    bool recording() const { return m_recording_pointer.has_value(); }
    int recorded_count() const { return m_recorded_count; }

    void key_stored(pc::KeyboardBuffer& buffer, uint16_t key_word) override;

  private:
    void record(pc::KeyboardBuffer& buffer, uint16_t key_word);
    void replay(pc::KeyboardBuffer& buffer, int slot);
    uint16_t word_at(int offset) const;
    void set_word_at(int offset, uint16_t word);

    MacroTable& m_table;
    pc::KeyboardBuffer* m_buffer = nullptr;   // where the hook is chained in
    pc::KeyboardHook* m_saved_hook = nullptr; // the handler that was there before
    std::optional<int> m_recording_pointer;   // table offset of the next recorded key
    int m_recorded_count = 0;                 // keys recorded so far, 0 to 15
};

// The macros' part of the editor: the hook, and the assignment box's choice, which is remembered
// from one definition to the next.
struct KeyboardMacros {
    explicit KeyboardMacros(MacroTable& table) : hook(table) {}
    MacroKeyboardHook hook;
    uint8_t assignment_choice = 1; // 1 (SHIFT+F1) to 10 (SHIFT+F10)
};

} // namespace tarn
