/*
 * Checks that keys leave the buffer in the order they entered, that a full buffer refuses more,
 * and that a hook called during store() can rewrite what was just stored.
 */
#include "pc/keyboard_buffer.h"

#include <gtest/gtest.h>

using namespace pc;

TEST(KeyboardBuffer, HoldsFifteenKeysInOrder) {
    KeyboardBuffer buffer;
    for (uint16_t k = 1; k <= 15; ++k) {
        EXPECT_TRUE(buffer.store(k));
    }
    EXPECT_TRUE(buffer.full());
    EXPECT_FALSE(buffer.store(16)) << "the sixteenth key has no room";
    for (uint16_t k = 1; k <= 15; ++k) {
        EXPECT_EQ(buffer.take(), k);
    }
    EXPECT_EQ(buffer.take(), std::nullopt);
}

TEST(KeyboardBuffer, HookSeesEveryStoredKeyAndMayReplaceIt) {
    // A hook that turns every stored F1 into the two keys "a" and "b".
    struct Expand : KeyboardHook {
        void key_stored(KeyboardBuffer& buffer, uint16_t key_word) override {
            seen.push_back(key_word);
            if (key_word == 0x3B00) {
                // The key is already in the buffer here, so it goes first; dropping after the puts
                // would remove 0x3062 instead.
                buffer.drop_last();
                buffer.put(0x1E61);
                buffer.put(0x3062);
            }
        }
        std::vector<uint16_t> seen;
    } hook;
    KeyboardBuffer buffer;
    buffer.set_hook(&hook);
    buffer.store(0x3B00);
    buffer.store(0x2E63);
    // Two entries, not four: put() does not call the hook again.
    EXPECT_EQ(hook.seen, (std::vector<uint16_t>{0x3B00, 0x2E63}));
    EXPECT_EQ(buffer.take(), 0x1E61);
    EXPECT_EQ(buffer.take(), 0x3062);
    EXPECT_EQ(buffer.take(), 0x2E63);
}
