/*
 * Carries the DOS console services to the BIOS keyboard and video objects and to the host. Direct
 * input turns each key word into one or two bytes, the second kept in m_pending_scan until the
 * next call. Output asks the video object at each call whether the display is taken, and goes to
 * its teletype or to the host.
 */
#include "pc/dos_console.h"

namespace pc {

DosConsole::DosConsole(Host& host, BiosVideo& video, BiosKeyboard& keyboard)
    : m_host(host), m_video(video), m_keyboard(keyboard) {}

uint8_t DosConsole::direct_input() {
    if (m_pending_scan) {
        const uint8_t scan = *m_pending_scan;
        m_pending_scan.reset();
        return scan;
    }
    for (;;) {
        // The console driver reads through the enhanced service and turns the grey keys'
        // marker E0h into 00h, as DOS 4 and later do.
        uint16_t word = m_keyboard.read_key_enhanced();
        if ((word & 0xFF) == 0xE0 && (word >> 8) != 0) {
            // The scan code stays: grey Up, 48E0h, becomes 4800h and is returned as 00h, then 48h.
            // A typed character E0h with scan code 0 is left alone.
            word &= 0xFF00;
        }
        if (word == 0x0000) {
            continue;
        }
        if (word == 0x7200) {
            return 0x10;
        }
        const uint8_t character = word & 0xFF;
        if (character == 0) {
            m_pending_scan = static_cast<uint8_t>(word >> 8);
        }
        return character;
    }
}

void DosConsole::write_char(uint8_t character) {
    if (m_video.display_taken()) {
        m_video.teletype(character);
        return;
    }
    if (character == bell_character) {
        m_host.beep();
        return;
    }
    const char byte = static_cast<char>(character);
    m_host.console_write(std::string_view(&byte, 1));
}

void DosConsole::write_string(std::string_view text) {
    // Without a "$" the search gives npos, and substr then takes the whole text.
    const size_t end = text.find('$');
    const std::string_view shown = text.substr(0, end);
    if (!m_video.display_taken()) {
        m_host.console_write(shown);
        return;
    }
    for (const char c : shown) {
        m_video.teletype(static_cast<uint8_t>(c));
    }
}

} // namespace pc
