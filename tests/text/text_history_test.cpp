// The history of a text on its own: changes undone and redone byte for byte, within one chunk and
// across several; the oldest steps go first at the memory's bound; a step larger than the whole
// history clears it; an undo without the room for it changes nothing.
#include "text/text_history.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tarn {
namespace {

std::span<const uint8_t> bytes_of(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

std::string text_of(const TextStore& store) {
    std::string text;
    store.for_each_piece(0, store.line_count(), [&](std::span<const uint8_t> piece, bool) {
        text.append(piece.begin(), piece.end());
    });
    return text;
}

// A step of one change: count lines from first replaced by the lines of the text.
void change(TextStore& store, TextHistory& history, uint64_t first, uint64_t count,
            std::string_view lines) {
    std::optional<LineChange> kept = history.prepare(store, first, count, bytes_of(lines));
    ASSERT_TRUE(store.replace_lines(first, count, bytes_of(lines)));
    history.keep(std::move(kept), store, TextView{});
    history.close_step(TextView{});
}

std::string numbered_lines(int count, int width) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string number = std::to_string(i);
        text += number + std::string(static_cast<size_t>(width) - number.size(), '.') + "\n";
    }
    return text;
}

TEST(TextHistory, ChangesComeBackByteForByteInOneChunkAndAcrossSeveral) {
    struct Case {
        const char* name;
        uint64_t first;
        uint64_t count;
        std::string lines;
    };
    const std::string big = numbered_lines(3000, 40); // 123 KB: four chunks
    const Case cases[] = {
        {"one byte of one line", 5, 1, "5" + std::string(39, ',') + "\n"},
        {"a line inserted", 7, 0, "new\n"},
        {"lines deleted", 10, 3, ""},
        {"lines across chunks replaced by fewer", 700, 900, numbered_lines(20, 10)},
        {"the same bytes at both ends across chunks", 700, 900,
         big.substr(700 * 41, 900 * 41 - 41) + "x\n"},
        {"the last lines", 2990, 10, "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextStore store;
        ASSERT_TRUE(store.replace_lines(0, 0, bytes_of(big)));
        TextHistory history;
        history.forget(store, true);
        change(store, history, c.first, c.count, c.lines);
        const std::string changed = text_of(store);
        ASSERT_NE(changed, big);
        ASSERT_TRUE(history.undo(store, std::nullopt));
        EXPECT_EQ(text_of(store), big);
        EXPECT_TRUE(history.at_saved_state());
        ASSERT_TRUE(history.redo(store, std::nullopt));
        EXPECT_EQ(text_of(store), changed);
        EXPECT_FALSE(history.at_saved_state());
    }
}

TEST(TextHistory, TheOldestStepsGoFirstAtTheBound) {
    const size_t limit = 8 * 1024;
    TextStore store;
    ASSERT_TRUE(store.replace_lines(0, 0, bytes_of(numbered_lines(10, 200))));
    TextHistory history(limit);
    history.forget(store, true);
    std::vector<std::string> texts = {text_of(store)};
    for (int i = 0; i < 200; ++i) {
        // Each line by turns all of one letter: 200 bytes kept a step.
        change(store, history, static_cast<uint64_t>(i % 10), 1,
               std::string(200, static_cast<char>('a' + i % 26)) + "\n");
        texts.push_back(text_of(store));
        ASSERT_LE(history.memory(), limit);
    }
    ASSERT_LT(history.steps(), 200u);
    ASSERT_GT(history.steps(), 10u);
    const size_t kept = history.steps();
    while (history.can_undo()) {
        ASSERT_TRUE(history.undo(store, std::nullopt));
    }
    EXPECT_EQ(text_of(store), texts[200 - kept]);
    EXPECT_FALSE(history.at_saved_state()); // the loaded text is no longer among them
    while (history.can_redo()) {
        ASSERT_TRUE(history.redo(store, std::nullopt));
    }
    EXPECT_EQ(text_of(store), texts.back());
}

// What a step keeps is what its changes took away: deleted lines of 2000 bytes, in one change or
// in two, outgrow a history of 1 KB.
TEST(TextHistory, AStepLargerThanTheWholeHistoryClearsIt) {
    for (const size_t length : {size_t{2000}, size_t{1000}}) {
        SCOPED_TRACE(length);
        const std::string line = std::string(length - 1, 'x') + "\n";
        std::string text = numbered_lines(10, 20);
        text += line;
        text += line;
        TextStore store;
        ASSERT_TRUE(store.replace_lines(0, 0, bytes_of(text)));
        TextHistory history(1024);
        history.forget(store, true);
        change(store, history, 0, 1, "small\n");
        const uint64_t deleted = length == 2000 ? 1 : 2; // one change, or two of one step
        for (uint64_t i = 0; i < deleted; ++i) {
            std::optional<LineChange> kept = history.prepare(store, 10, 1, {});
            ASSERT_TRUE(store.replace_lines(10, 1, {}));
            history.keep(std::move(kept), store, TextView{});
        }
        EXPECT_FALSE(history.close_step(TextView{}));
        EXPECT_FALSE(history.can_undo());
        EXPECT_FALSE(history.at_saved_state());
        change(store, history, 0, 1, "next\n"); // the history goes on from here
        EXPECT_EQ(history.steps(), 1u);
        ASSERT_TRUE(history.undo(store, std::nullopt));
        EXPECT_EQ(store.line_count(), 12 - deleted);
    }
}

TEST(TextHistory, AnUndoWithoutRoomChangesNothing) {
    TextStore store;
    ASSERT_TRUE(store.replace_lines(0, 0, bytes_of("one\ntwo\nthree\n")));
    TextHistory history;
    history.forget(store, true);
    change(store, history, 1, 1, "");
    EXPECT_FALSE(history.undo(store, Room(3))); // "two" and its line end need 5 of the size
    EXPECT_EQ(text_of(store), "one\nthree\n");
    EXPECT_TRUE(history.can_undo());
    EXPECT_TRUE(history.undo(store, Room(5)));
    EXPECT_EQ(text_of(store), "one\ntwo\nthree\n");
}

} // namespace
} // namespace tarn
