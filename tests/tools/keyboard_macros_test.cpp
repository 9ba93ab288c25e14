// The keyboard hook on a bare keyboard buffer: what it records into the macro table and what it
// leaves in the buffer for the editor to read.
#include "tools/keyboard_macros.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/key_words.h"

namespace tarn {
namespace {

namespace key = pc::key;

constexpr uint16_t key_a = 0x1E61, key_b = 0x3062, key_c = 0x2E63;

struct HookOnBuffer {
    HookOnBuffer() { hook.install(buffer); }

    std::vector<uint16_t> slot(int i) const {
        std::vector<uint16_t> words;
        for (int w = 0; w < macro_slot_words; ++w) {
            const int at = i * macro_slot_bytes + 2 * w;
            words.push_back(static_cast<uint16_t>(table.bytes[at] | table.bytes[at + 1] << 8));
        }
        return words;
    }
    void set_slot(int i, const std::vector<uint16_t>& words) {
        for (size_t w = 0; w < words.size(); ++w) {
            table.bytes[i * macro_slot_bytes + 2 * w] = static_cast<uint8_t>(words[w]);
            table.bytes[i * macro_slot_bytes + 2 * w + 1] = static_cast<uint8_t>(words[w] >> 8);
        }
    }
    // The editor reads every key the buffer holds.
    std::vector<uint16_t> read_all() {
        std::vector<uint16_t> words;
        while (const std::optional<uint16_t> word = buffer.take()) {
            words.push_back(*word);
        }
        return words;
    }
    // Each key is typed and read before the next one, as the editor reads them.
    std::vector<uint16_t> type_and_read(const std::vector<uint16_t>& keys) {
        std::vector<uint16_t> read;
        for (const uint16_t k : keys) {
            buffer.store(k);
            for (const uint16_t r : read_all()) {
                read.push_back(r);
            }
        }
        return read;
    }

    MacroTable table;
    pc::KeyboardBuffer buffer;
    MacroKeyboardHook hook{table};
};

TEST(KeyboardHook, RecordsUntilEscWhichTheEditorNeverSees) {
    HookOnBuffer h;
    h.set_slot(2, {key_c, key_c, key_c, key_c, key_c}); // an older, longer macro
    h.hook.start_recording(2);
    EXPECT_TRUE(h.table.changed);
    EXPECT_EQ(h.type_and_read({key_a, key_b, key::shift_f1, key::escape}),
              (std::vector<uint16_t>{key_a, key_b, key::shift_f1}))
        << "the keys act as typed; Shift+F1 is recorded, not replayed";
    EXPECT_FALSE(h.hook.recording());
    const std::vector<uint16_t> slot = h.slot(2);
    EXPECT_EQ(std::vector<uint16_t>(slot.begin(), slot.begin() + 5),
              (std::vector<uint16_t>{key_a, key_b, key::shift_f1, 0, key_c}));

    // Shift+F3 now types the new, shorter macro; the older keys behind its zero word are not.
    EXPECT_EQ(h.type_and_read({key::shift_function(3)}),
              (std::vector<uint16_t>{key_a, key_b, key::shift_f1}));
}

TEST(KeyboardHook, TheSixteenthKeyEndsTheRecordingAndIsSwallowed) {
    HookOnBuffer h;
    h.hook.start_recording(9);
    std::vector<uint16_t> typed(16, key_a);
    typed[14] = key_b;
    typed[15] = key_c;
    const std::vector<uint16_t> read = h.type_and_read(typed);
    EXPECT_EQ(read, std::vector<uint16_t>(typed.begin(), typed.begin() + 15));
    EXPECT_FALSE(h.hook.recording());
    std::vector<uint16_t> slot(typed.begin(), typed.begin() + 15);
    slot.push_back(0);
    EXPECT_EQ(h.slot(9), slot);

    // Replayed into the empty buffer, the 15 keys fill it exactly.
    h.buffer.store(key::shift_function(10));
    EXPECT_TRUE(h.buffer.full());
    EXPECT_EQ(h.read_all(), std::vector<uint16_t>(typed.begin(), typed.begin() + 15));
}

TEST(KeyboardHook, ReplayOfEmptyAndHandWrittenSlots) {
    HookOnBuffer h;
    // An empty slot leaves the Shift+Fn key, which the editor ignores.
    EXPECT_EQ(h.type_and_read({key::shift_function(5)}),
              (std::vector<uint16_t>{key::shift_function(5)}));

    // A slot of 16 keys written by hand: the buffer takes 15, the sixteenth finds no room.
    std::vector<uint16_t> sixteen;
    for (uint16_t i = 0; i < 16; ++i) {
        sixteen.push_back(static_cast<uint16_t>(0x1E41 + i));
    }
    h.set_slot(0, sixteen);
    h.buffer.store(key::shift_f1);
    EXPECT_EQ(h.read_all(), std::vector<uint16_t>(sixteen.begin(), sixteen.begin() + 15));

    // Keys that wait in the buffer are never overwritten by a replay that does not fit.
    for (int i = 0; i < 14; ++i) {
        h.buffer.store(key_c);
    }
    h.buffer.store(key::shift_f1);
    const std::vector<uint16_t> read = h.read_all();
    ASSERT_EQ(read.size(), 15u);
    EXPECT_EQ(std::vector<uint16_t>(read.begin(), read.begin() + 14),
              std::vector<uint16_t>(14, key_c));
    EXPECT_EQ(read[14], sixteen[0]);
}

TEST(KeyboardHook, ChainsTheHandlerBeforeItAndPutsItBack) {
    struct Counting : pc::KeyboardHook {
        void key_stored(pc::KeyboardBuffer&, uint16_t) override { ++calls; }
        int calls = 0;
    } before;
    MacroTable table;
    table.bytes[0] = 0x61; // slot 0: "a"
    table.bytes[1] = 0x1E;
    pc::KeyboardBuffer buffer;
    buffer.set_hook(&before);
    {
        MacroKeyboardHook hook(table);
        hook.install(buffer);
        buffer.store(key::shift_f1);
        EXPECT_EQ(before.calls, 1);
        EXPECT_EQ(buffer.take(), key_a);
        hook.remove();
        EXPECT_EQ(buffer.hook(), &before);
        hook.install(buffer);
    } // a hook that goes away takes itself out
    EXPECT_EQ(buffer.hook(), &before);
    buffer.store(key::shift_f1);
    EXPECT_EQ(buffer.take(), key::shift_f1);
}

} // namespace
} // namespace tarn
