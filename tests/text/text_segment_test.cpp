#include "text/text_segment.h"

#include <gtest/gtest.h>

#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;

class TextSegmentTest : public ::testing::Test {
  protected:
    TextSegmentTest() { s.start(); }
    // Every byte from the end offset to the text limit is the end-of-text byte.
    void expect_invariant() {
        const std::span<const uint8_t> bytes = text_bytes(s.ed);
        const uint16_t end = s.ed.window().end_offset;
        for (size_t i = end; i < bytes.size(); ++i) {
            ASSERT_EQ(bytes[i], end_of_text) << i;
        }
    }
    Scenario s;
};

TEST_F(TextSegmentTest, StepsBetweenLines) {
    s.load_text("ab\r\n\r\ncd");
    struct Case {
        uint16_t pos;
        uint16_t next;
        uint16_t prev;
    };
    const Case cases[] = {
        {0, 4, 0}, // line 1
        {4, 6, 0}, // line 2 is empty: its start is 4, and the line before it is line 1
        {6, 8, 4}, // the last line has no CR LF: it ends at the end offset
        {8, 8, 6}, // the end line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_line_start(s.ed, c.pos), c.next) << c.pos;
        EXPECT_EQ(prev_line_start(s.ed, c.pos), c.prev) << c.pos;
    }
}

TEST_F(TextSegmentTest, ALineFeedAloneEndsALineAndACrAloneIsACharacter) {
    // A file with mixed line ends: stepping, and the characters that are drawn and loaded, agree
    // on where each line ends.
    s.load_text("\na\r\nb\nc\rd\r\n\ne");
    struct Case {
        uint16_t pos;
        uint16_t next;
        uint16_t prev;
        uint16_t characters_end;
    };
    const Case cases[] = {
        {0, 1, 0, 0},     // a line feed alone: an empty line
        {1, 4, 0, 2},     // "a" and CR LF
        {4, 6, 1, 5},     // "b" and a line feed alone
        {6, 11, 4, 9},    // "c", a CR that is a character, "d", CR LF
        {11, 12, 6, 11},  // an empty line of a line feed alone
        {12, 13, 11, 13}, // "e" without a line end
        {13, 13, 12, 13}, // the end line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(next_line_start(s.ed, c.pos), c.next) << c.pos;
        EXPECT_EQ(prev_line_start(s.ed, c.pos), c.prev) << c.pos;
        EXPECT_EQ(line_characters_end(s.ed, c.pos), c.characters_end) << c.pos;
    }
}

TEST_F(TextSegmentTest, EmptyTextAndEmptyFirstLine) {
    EXPECT_EQ(next_line_start(s.ed, 0), 0);
    EXPECT_EQ(prev_line_start(s.ed, 0), 0);
    s.load_text("\r\nx\r\n");
    EXPECT_EQ(prev_line_start(s.ed, 2), 0);
    EXPECT_EQ(next_line_start(s.ed, 0), 2);
}

TEST_F(TextSegmentTest, GapsKeepTheInvariant) {
    s.load_text("hello\r\n");
    ASSERT_TRUE(open_gap(s.ed, 0, 3));
    std::copy_n("abc", 3, text_bytes(s.ed).begin());
    recompute_end(s.ed);
    EXPECT_EQ(s.text(), "abchello\r\n");
    close_gap(s.ed, 1, 4);
    recompute_end(s.ed);
    EXPECT_EQ(s.text(), "allo\r\n");
    expect_invariant();
    ASSERT_TRUE(open_gap(s.ed, s.end_offset(), 0)); // at the end: nothing moves
}

TEST_F(TextSegmentTest, OpenGapAtTheTextLimit) {
    // A full 64 KB segment: the end offset plus n may reach the text limit, not pass it.
    const uint16_t limit = s.ed.window().text_limit;
    ASSERT_EQ(limit, 65535);
    s.load_text(std::string(limit - 10, 'x'));
    EXPECT_TRUE(open_gap(s.ed, 0, 10));
    EXPECT_FALSE(open_gap(s.ed, 0, 11));
    std::fill_n(text_bytes(s.ed).begin(), 10, 'y');
    recompute_end(s.ed);
    EXPECT_EQ(s.end_offset(), 65535);
    EXPECT_FALSE(open_gap(s.ed, 0, 1));
    close_gap(s.ed, 0, 65535);
    recompute_end(s.ed);
    EXPECT_EQ(s.end_offset(), 0);
    expect_invariant();
}

TEST_F(TextSegmentTest, SmallerSegmentHasLessRoom) {
    Scenario small(8); // 8 KB
    small.start();
    EXPECT_EQ(small.ed.window().text_limit, 8191);
    small.load_text(std::string(8190, 'x'));
    EXPECT_TRUE(open_gap(small.ed, 0, 1));
    EXPECT_FALSE(open_gap(small.ed, 0, 2));
}

TEST_F(TextSegmentTest, RecomputeEndDropsATrailingRunOfEndBytes) {
    s.load_text("ab\r\n\x1A\x1A\x1A");
    EXPECT_EQ(s.end_offset(), 4);
    text_bytes(s.ed)[4] = 'c';
    recompute_end(s.ed);
    EXPECT_EQ(s.end_offset(), 5);
}

TEST_F(TextSegmentTest, EmptyTextForgetsTheFile) {
    s.load_text("something\r\n");
    set_file_name(s.ed.window(Window::Main).file_name, "NOTES.TXT");
    s.ed.window().change_flags = 3;
    empty_text(s.ed);
    recompute_end(s.ed);
    EXPECT_EQ(s.end_offset(), 0);
    EXPECT_EQ(file_name_text(s.ed.window(Window::Main).file_name), std::string(78, ' '));
    EXPECT_EQ(s.ed.window().change_flags, 0);
    EXPECT_EQ(s.row(1, 46, 12), std::string(12, ' '));
}

TEST(ObtainTextSegment, FallsBackToTheLargestBlockOrFails) {
    Scenario s(100);
    const std::optional<TextSegment> first = obtain_text_segment(s.ed);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text_limit, 65535);
    const std::optional<TextSegment> second = obtain_text_segment(s.ed); // 36 KB are left
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text_limit, 36 * 1024 - 1);
    EXPECT_FALSE(obtain_text_segment(s.ed));
}

} // namespace
} // namespace tarn
