/*
 * Runs typed keys and pastes from a scripted host through the keyboard buffer and its hook to the
 * BIOS and DOS reads, and compares what comes out, in order. A key word has the scan code in its
 * high byte and the character in its low byte. Input stays with the host until a read or a look
 * needs it, so the order of the calls is part of what is tested.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/key_words.h"
#include "test_host/test_host.h"

using namespace pc;

// Both bytes decide. A character of E0h becomes 0 if there is a scan code, so 48E0h reads as
// 4800h, but 00E0h stays. A scan code of E0h gives way to an ordinary key's code. The value
// nullopt means that a standard read does not give the key.
TEST(BiosKeyboard, StandardReadRules) {
    struct Case {
        uint16_t stored;
        std::optional<uint16_t> read;
    };
    // clang-format off
    static constexpr Case cases[] = {
        {0x48E0, 0x4800}, // grey Up
        {0xE00D, 0x1C0D}, // keypad Enter
        {0xE02F, 0x352F}, // keypad "/"
        {0x8500, std::nullopt}, // F11, enhanced only
        {0x01F0, std::nullopt}, // Alt+Esc fill-in
        {0x84E0, 0x8400}, // Ctrl+PgUp is exactly at the limit and kept
        {0x00E0, 0x00E0}, // Alt+numpad 224
        {0x1E61, 0x1E61},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(standard_read_word(c.stored), c.read) << std::hex << c.stored;
    }
}

// The two keys without a character take two calls each, so five calls use up three keys. The sixth
// finds the script empty and throws instead of waiting.
TEST(BiosKeyboard, DirectInputGivesZeroThenTheScanCode) {
    TestHost host;
    Pc pc(host, 64);
    host.push_key(key::f2);
    host.push_key(key::up);
    host.type("q");
    EXPECT_EQ(pc.console.direct_input(), 0);
    EXPECT_EQ(pc.console.direct_input(), 0x3C);
    EXPECT_EQ(pc.console.direct_input(), 0);
    EXPECT_EQ(pc.console.direct_input(), 0x48);
    EXPECT_EQ(pc.console.direct_input(), 'q');
    EXPECT_THROW(pc.console.direct_input(), ScriptEnded);
}

TEST(BiosKeyboard, KeyWaitingLooksWithoutTaking) {
    TestHost host;
    Pc pc(host, 64);
    EXPECT_EQ(pc.keyboard.key_waiting(), std::nullopt);
    host.push_key(key::f1);
    EXPECT_EQ(pc.keyboard.key_waiting(), key::f1);
    EXPECT_EQ(pc.keyboard.read_key(), key::f1);
}

TEST(BiosKeyboard, InsTogglesBitSevenOfTheShiftFlags) {
    TestHost host;
    Pc pc(host, 64);
    host.set_lock_flags(shift_caps_lock);
    EXPECT_EQ(pc.keyboard.shift_flags(), 0x40);
    host.push_key(key::insert);
    // The flags are compared after this read has taken Ins: 40h for Caps Lock with 80h added is
    // C0h.
    pc.keyboard.read_key();
    EXPECT_EQ(pc.keyboard.shift_flags(), 0xC0);
}

TEST(DosConsole, OutputBeforeTheDisplayIsTakenGoesToTheTerminal) {
    TestHost host;
    Pc pc(host, 64);
    pc.console.write_string("\r\nNot enough memory.\r\n$ignored");
    EXPECT_EQ(host.console_output(), "\r\nNot enough memory.\r\n");
}

namespace {

// A hook that sees every stored key and swallows every Esc, as the macro recorder does with the
// key that ends it.
struct SwallowEsc : KeyboardHook {
    void key_stored(KeyboardBuffer& buffer, uint16_t key_word) override {
        seen.push_back(key_word);
        if (key_word == key::escape) {
            // The word is in the buffer before the hook is called, so the last one is the one just
            // reported.
            buffer.drop_last();
        }
    }
    std::vector<uint16_t> seen;
};

} // namespace

TEST(BiosKeyboard, KeysReachTheBufferOneAtATimeWhenItIsEmpty) {
    SwallowEsc hook;
    TestHost host;
    Pc pc(host, 64);
    pc.keyboard_buffer.set_hook(&hook);
    host.type("a");
    host.push_key(key::escape);
    host.type("bc");
    EXPECT_EQ(pc.keyboard.key_waiting(), 0x1E61);
    EXPECT_EQ(host.keys_left(), 3u) << "what is typed ahead stays with the host";
    EXPECT_EQ(pc.keyboard.read_key(), 0x1E61);
    EXPECT_EQ(hook.seen.size(), 1u) << "the next key is stored only when it is looked for";
    // This read gets Esc first, which the hook drops, and has to go back to the host for b.
    EXPECT_EQ(pc.keyboard.read_key(), 0x3062) << "a swallowed key is followed by the next one";
    EXPECT_EQ(hook.seen, (std::vector<uint16_t>{0x1E61, key::escape, 0x3062}));
    EXPECT_EQ(pc.keyboard.read_key(), 0x2E63);
}

TEST(BiosKeyboard, APasteIsTakenWholeOrTypedAsItsFirstLine) {
    SwallowEsc hook;
    TestHost host;
    Pc pc(host, 64);
    pc.keyboard_buffer.set_hook(&hook);
    host.type("a");
    host.push_paste("b\tc\x1B\x01\x7F\xC3\xA9\ndef");
    host.type("g");
    host.push_paste("whole\n");
    EXPECT_FALSE(pc.keyboard.paste_waiting()) << "a key comes first";
    EXPECT_EQ(pc.console.take_paste(), std::nullopt);
    EXPECT_EQ(pc.console.direct_input(), 'a');
    // A read that knows no pastes types the first line: the tab as a blank, Esc and other
    // control characters left out, 7Fh and 80h up with scan code 0.
    EXPECT_TRUE(pc.keyboard.wait_for_input(-1));
    // C3h A9h is one UTF-8 character and gives one key, 82h in code page 437. What follows the
    // line break, def, is lost: the next read gives g.
    const std::vector<uint16_t> pasted = {0x3062, 0x3920, 0x2E63, 0x007F, 0x0082};
    for (const uint16_t word : pasted) {
        EXPECT_EQ(pc.keyboard.read_key(), word);
    }
    EXPECT_EQ(pc.keyboard.read_key(), 0x2267) << "the key after the paste";
    ASSERT_TRUE(pc.keyboard.paste_waiting());
    EXPECT_EQ(host.keys_left(), 0u);
    const std::optional<Paste> paste = pc.console.take_paste();
    ASSERT_TRUE(paste);
    EXPECT_EQ(paste->text, "whole\r\n");
    EXPECT_FALSE(pc.keyboard.paste_waiting());
    // To pass the hook means to go by it: none of the five pasted words is in seen.
    EXPECT_EQ(hook.seen, (std::vector<uint16_t>{0x1E61, 0x2267})) << "pasted keys pass the hook";
}
