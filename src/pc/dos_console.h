// The DOS console services (INT 21h): direct input without echo (function 07h, an extended key as
// byte 0 and then its scan code), character and string output, and the bell. Output goes to the
// screen once the program has set a video mode, and to the host's terminal before that.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/bios_keyboard.h"
#include "pc/bios_video.h"
#include "pc/host.h"

namespace pc {

// The character that rings the bell when it is written to the console.
inline constexpr uint8_t bell_character = 0x07;

class DosConsole {
  public:
    DosConsole(Host& host, BiosVideo& video, BiosKeyboard& keyboard);

    // Function 07h: waits for a key and returns its character; a key whose character is 0 gives
    // 0 now and its scan code at the next call. Ctrl+Break (word 0) is skipped and Ctrl+PrtSc
    // (7200h) gives 10h.
    uint8_t direct_input();
    // A paste that comes next in the input, taken whole (see BiosKeyboard); nothing when a key
    // comes first, or the scan code of an extended key is still owed.
    std::optional<Paste> take_paste() {
        return m_pending_scan ? std::nullopt : m_keyboard.take_paste();
    }

    // The wait of a reader that knows the mouse (see BiosKeyboard): a mouse event that comes
    // before the next key, taken; nothing when a key or a paste comes first, or the scan code of
    // an extended key is still owed.
    std::optional<MouseEvent> wait_for_key_or_mouse() {
        return m_pending_scan ? std::nullopt : m_keyboard.wait_for_key_or_mouse();
    }

    // Function 02h: writes a character; bell, backspace, carriage return and line feed act.
    void write_char(uint8_t character);
    // Function 06h with an output byte: the same without Ctrl+C checks.
    void direct_output(uint8_t character) { write_char(character); }
    // Function 09h: writes the text up to its "$".
    void write_string(std::string_view text);

  private:
    Host& m_host;
    BiosVideo& m_video;
    BiosKeyboard& m_keyboard;
    std::optional<uint8_t> m_pending_scan; // the scan code still owed after a byte 0
};

} // namespace pc
