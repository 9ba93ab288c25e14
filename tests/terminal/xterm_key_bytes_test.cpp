// The bytes written for the keys of a macro: what an xterm sends for each key word, read back by
// the key decoder as the same key.
#include "terminal/xterm_key_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/key_words.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_keys.h"

using namespace pc;

namespace {

std::vector<uint16_t> decoded(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.time_passed(escape_timeout_ms);
    std::vector<uint16_t> words;
    while (const std::optional<uint16_t> word = decoder.take_key()) {
        words.push_back(*word);
    }
    return words;
}

} // namespace

TEST(XtermKeyBytes, WhatAnXtermSends) {
    struct Case {
        uint16_t word;
        std::string bytes;
    };
    const Case cases[] = {
        {0x1E61, "a"},
        {0x1E41, "A"},
        {0x3920, " "},
        {key::enter, "\r"},
        {key::ctrl_enter, "\n"},
        {key::tab, "\t"},
        {key::shift_tab, "\x1B[Z"},
        {key::backspace, "\x7F"},
        {0x0E7F, "\x08"}, // Ctrl+Backspace
        {key::escape, "\x1B"},
        {0x2E03, "\x03"}, // Ctrl+C
        {0x0300, std::string(1, '\0')},
        {0x0082, "\xC3\xA9"}, // é, a code page 437 character
        {key::up, "\x1B[A"},
        {0x4800, "\x1B[A"}, // the keypad's Up with Num Lock off
        {0x4838, "8"},      // and with it on
        {key::ctrl_left, "\x1B[1;5D"},
        {0x9800, "\x1B[1;3A"}, // Alt+Up
        {key::home, "\x1B[H"},
        {key::ctrl_end, "\x1B[1;5F"},
        {0x4CF0, "\x1B[E"}, // keypad 5
        {key::insert, "\x1B[2~"},
        {key::ctrl_page_down, "\x1B[6;5~"},
        {key::f1, "\x1BOP"},
        {key::shift_f1, "\x1B[1;2P"},
        {key::function(5), "\x1B[15~"},
        {key::shift_function(10), "\x1B[21;2~"},
        {0x8600, "\x1B[24~"}, // F12
        {0x1E00, "\x1B"
                 "a"}, // Alt+A
        {0x7800, "\x1B"
                 "1"},        // Alt+1
        {0x1AF0, "\x1B["},    // Alt+[
        {0x1CF0, "\x1B\r"},   // Alt+Enter
        {0x0EF0, "\x1B\x7F"}, // Alt+Backspace
        {0xE02F, "/"},        // keypad /
        {0x0000, ""},         // Ctrl+Break
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xterm_key_bytes(c.word), c.bytes) << std::hex << c.word;
    }
    // Backspace is the terminal's erase byte; a Latin-1 terminal gets é as one byte.
    EXPECT_EQ(xterm_key_bytes(key::backspace, 0x08), "\x08");
    EXPECT_EQ(xterm_key_bytes(0x0E7F, 0x08), "\x7F");
    EXPECT_EQ(xterm_key_bytes(0x0082, 0x7F, false), "\xE9");
    EXPECT_EQ(xterm_key_bytes(0x00C9, 0x7F, false), ""); // ╔ has no Latin-1 byte
}

// Every key word the decoder gives comes back as itself, but where an xterm sends the same bytes
// for two keys (the keypad's cursor keys and the grey ones, Ctrl+Tab and Tab...).
TEST(XtermKeyBytes, TheDecoderReadsTheSameKeysBack) {
    struct Same {
        uint16_t word;
        std::vector<uint16_t> read_back;
    };
    const Same alike[] = {
        {0x4700, {key::home}},
        {0x4800, {key::up}},
        {0x4F00, {key::end}},
        {0x5200, {key::insert}},
        {0x5300, {key::del}},
        {0x4B00, {key::left}},
        {0x4D00, {key::right}},
        {0x5000, {key::down}},
        {0x4900, {key::page_up}},
        {0x5100, {key::page_down}},
        {0x7700, {key::ctrl_home}},
        {0x7300, {key::ctrl_left}},
        {0x7400, {key::ctrl_right}},
        {0x7500, {key::ctrl_end}},
        {0x7600, {key::ctrl_page_down}},
        {0x8400, {key::ctrl_page_up}},
        {0x8D00, {0x8DE0}},
        {0x9100, {0x91E0}},
        {0x9200, {0x92E0}},
        {0x9300, {0x93E0}},
        {key::ctrl_enter, {0x240A}},
        {0xE00A, {0x240A}},
        {0xE00D, {key::enter}},
        {0x9400, {key::tab}},
        {0x0E7F, {0x2308}},
        {0xA600, {0x1CF0}},
        {0x9500, {0x352F}},
        {0x9600, {0x092A}},
        {0x8E00, {0x0C2D}},
        {0x9000, {0x0D2B}},
        {0x372A, {0x092A}},
        {0x4A2D, {0x0C2D}},
        {0x4E2B, {0x0D2B}},
        {0xE02F, {0x352F}},
        {0xA400, {0x35F0}},
        {0x37F0, {0x7F00}},
        {0x4AF0, {0x8200}},
        {0x4EF0, {0x8300}},
        {0x01F0, {key::escape, key::escape}}, // Alt+Esc: ESC ESC is two presses of Esc
        // The keypad's digits with Num Lock on are the digits of the main block.
        {0x5230, {0x0B30}},
        {0x4F31, {0x0231}},
        {0x5032, {0x0332}},
        {0x5133, {0x0433}},
        {0x4B34, {0x0534}},
        {0x4C35, {0x0635}},
        {0x4D36, {0x0736}},
        {0x4737, {0x0837}},
        {0x4838, {0x0938}},
        {0x4939, {0x0A39}},
        {0x532E, {0x342E}},
    };
    // Every word of a key that is no character, with every modifier, and of every character key.
    std::vector<uint16_t> words;
    for (int k = 1; k < static_cast<int>(TerminalKey::Count); ++k) {
        for (const uint8_t modifiers : {uint8_t{0}, modifier_shift, modifier_ctrl, modifier_alt}) {
            KeyEvent event;
            event.key = static_cast<TerminalKey>(k);
            event.modifiers = modifiers;
            if (const std::optional<uint16_t> word = bios_word(event)) {
                words.push_back(*word);
            }
        }
    }
    for (int c = 0; c < 0x100; ++c) {
        const auto byte = static_cast<uint8_t>(c);
        words.push_back(c < 0x80 ? byte_word(byte) : byte);
        if (const std::optional<uint16_t> alt = alt_byte_word(byte)) {
            words.push_back(*alt);
        }
    }
    for (const uint16_t word : words) {
        const std::string bytes = xterm_key_bytes(word);
        if (bytes.empty()) {
            continue;
        }
        std::vector<uint16_t> expected = {word};
        for (const Same& same : alike) {
            if (same.word == word) {
                expected = same.read_back;
            }
        }
        EXPECT_EQ(decoded(bytes), expected)
            << std::hex << word << " sent as " << testing::PrintToString(bytes);
    }
}
