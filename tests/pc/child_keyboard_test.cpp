/*
 * Checks how keys for a child program go through the keyboard hook. type() gives nullopt for a key
 * left as typed, or else the words that replace it, where an empty list means the key was taken
 * away.
 */
#include "pc/child_keyboard.h"

#include <gtest/gtest.h>

#include "support/macro_like_hook.h"

using namespace pc;

namespace {

using Words = std::vector<uint16_t>;
constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_c = 0x2E63;

} // namespace

TEST(ChildKeyboard, TheProgramGetsWhatTheHookLeaves) {
    test::MacroLikeHook hook({key_a, key_b});
    KeyboardBuffer buffer;
    buffer.set_hook(&hook);
    ChildKeyboard keyboard(buffer);
    EXPECT_TRUE(keyboard.hooked());
    EXPECT_EQ(keyboard.type(key_c), std::nullopt) << "left as typed";
    EXPECT_EQ(keyboard.type(key::shift_f1), (Words{key_a, key_b}));
    EXPECT_EQ(keyboard.type(key::escape), Words{}) << "taken away";
    EXPECT_EQ(hook.seen, (Words{key_c, key::shift_f1, key::escape}));
    EXPECT_TRUE(buffer.empty());
}

TEST(ChildKeyboard, KeysThatWaitComeFirstAndWithoutAHookEveryKeyStays) {
    KeyboardBuffer buffer;
    buffer.put(key_a);
    buffer.put(key_b);
    ChildKeyboard keyboard(buffer);
    EXPECT_FALSE(keyboard.hooked());
    // Waiting words come out in the order they were put in, and taking them empties the buffer.
    EXPECT_EQ(keyboard.take_waiting(), (Words{key_a, key_b}));
    EXPECT_EQ(keyboard.take_waiting(), Words{});
    EXPECT_EQ(keyboard.type(key::shift_f1), std::nullopt);
    EXPECT_TRUE(buffer.empty());
}
