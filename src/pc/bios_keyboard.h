// The BIOS keyboard services (INT 16h) over the keyboard buffer: the standard and the enhanced
// read, the key-waiting test and the shift flags. Keys reach the buffer from the host one at a
// time, when a service looks for one and the buffer is empty: what is typed ahead waits in the
// host's input, so the keyboard hook sees each key at the moment the program is about to read it,
// as it would on a PC where keys are typed one by one, and a key that the hook replaces by a macro
// finds the buffer free. The screen is presented to the host before every wait (a present with
// nothing written since the last one costs next to nothing).
//
// A paste stands in the input between the keys typed before and after it. A program that knows
// pastes takes it whole when it comes next (take_paste); any other read of the keyboard, the
// key-waiting tests included, meets it as keys that type its first line (first_line_keys). Those
// keys reach the buffer one at a time like typed keys, but are not offered to the hook: the
// keyboard macros neither record nor replay pasted text.
//
// Mouse events stand in the input between keys in the same way. They go to the mouse driver's
// queue, never to the buffer, and no key is taken from the host while that queue holds one: a
// reader that knows the mouse takes them as they come (take_mouse_event, wait_for_key_or_mouse),
// and any read of keys alone drops those that come before its key.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>

#include "pc/bios_video.h"
#include "pc/host.h"
#include "pc/keyboard_buffer.h"
#include "pc/mouse_driver.h"
#include "pc/paste.h"
#include "pc/typed_characters.h"

namespace pc {

class BiosKeyboard {
  public:
    BiosKeyboard(Host& host, KeyboardBuffer& buffer, MouseDriver& mouse, BiosVideo& video);

    // Function 00h: waits for a key and returns its word by the standard read's rules (keypad
    // Enter and "/" as the main keys, enhanced-only keys skipped, grey keys with character 0).
    uint16_t read_key();
    // Function 10h: waits for a key and returns its word as stored (fill-in markers as 00h).
    uint16_t read_key_enhanced();
    // Function 01h: the word that function 00h would return next, left in the buffer; keys that
    // the standard read would skip are taken away while looking.
    std::optional<uint16_t> key_waiting();
    // Function 02h: bit 7 insert toggled, 6 Caps Lock, 5 Num Lock (the modifier bits stay 0).
    uint8_t shift_flags() const;

    // Waits at most timeout_ms (negative: without limit) until a key is in the buffer, or a paste
    // or a mouse event comes next; returns whether one does. The idle loop blocks here instead of
    // polling.
    bool wait_for_input(int timeout_ms);
    // Whether a key (by the standard read's rules), a paste or a mouse event comes next.
    bool input_waiting();
    // The same by the enhanced read's rules, which keep every key (the DOS console's check).
    bool input_waiting_enhanced();

    // Whether a paste comes next, before any key (it stays there).
    bool paste_waiting();
    // The paste that comes next, taken whole; nothing when a key comes first.
    std::optional<Paste> take_paste();
    // Whether a key (by the standard read's rules) or a paste comes next; a paste stays whole.
    bool key_or_paste_waiting();

    // The mouse event that comes next, before any key or paste, taken away.
    std::optional<MouseEvent> take_mouse_event();
    // The wait of every reader that knows the mouse: until a key or a paste comes next, which is
    // left for the reads (nothing is returned then), or a mouse event, which is taken and
    // returned.
    std::optional<MouseEvent> wait_for_key_or_mouse();

    // The character typed that a key word's scan code stands for (see pc/typed_characters.h).
    std::optional<char32_t> typed_character(uint8_t scan) const {
        return m_typed.character_of(scan);
    }

  private:
    // Moves the next key from the host into an empty buffer, waiting at most timeout_ms for it;
    // a key that the hook takes away is followed by the next one the host already holds. A paste
    // that comes next stops it: it waits for take_paste(), or for fill() to type it.
    void pump(int timeout_ms);
    // The same for a read that takes keys only: a paste that comes next is typed.
    void fill(int timeout_ms);
    // Takes what the host has next when it is no key: a paste, which waits whole, or the mouse
    // reports that come one after another, into the driver's queue (a paste right behind them
    // waits behind them).
    void take_input();
    // Whether a key or a paste comes before any mouse event: the keys in the buffer came before
    // the events in the queue, and a paste taken with them came after them.
    bool key_or_paste_first() const {
        return !m_buffer.empty() || !m_paste_keys.empty() ||
               (m_paste.has_value() && !m_mouse.event_waiting());
    }

    Host& m_host;
    KeyboardBuffer& m_buffer;
    MouseDriver& m_mouse;
    BiosVideo& m_video;
    uint8_t m_insert_toggled = 0;      // bit 7 of the shift flags, flipped by every Ins key stored
    std::optional<Paste> m_paste;      // the paste that comes next, taken from the host
    std::deque<uint16_t> m_paste_keys; // the keys of a paste being typed, still to come
    TypedCharacters m_typed;           // the key words of characters that no key gives
};

// The standard read's view of a stored key word: the word function 00h returns, or nothing when it
// skips the key. The word of a character that no key gives (see pc/typed_characters.h) passes.
std::optional<uint16_t> standard_read_word(uint16_t stored);
// The enhanced read's view: fill-in markers (low byte F0h) become 00h.
uint16_t enhanced_read_word(uint16_t stored);

} // namespace pc
