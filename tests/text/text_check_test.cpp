#include "text/text_check.h"

#include <gtest/gtest.h>

#include "scenario.h"
#include "text/text_segment.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;

TEST(CheckText, PlainTextTest) {
    struct Case {
        std::string text;
        bool plain;
    };
    const Case cases[] = {
        {"", true},
        {"ab\r\ncd\r\n", true},
        {"ab\r\ncd", true},                        // the last line without CR LF
        {repeat('x', 255) + "\r\nnext\r\n", true}, // 255 characters
        {repeat('x', 256) + "\r\nnext\r\n", true}, // a line of any length
        {repeat('x', 300), true},                  // and a last line of any length
        {repeat('x', 65000) + "\r\n", true},
        {"ab\rcd\r\n", false},                  // a lone CR in the middle
        {repeat('x', 400) + "\rcd\r\n", false}, // also in a long line
        {"ab\r\ncd\r", true},                   // a lone CR at the end
        {"ab\r\n\x1A\x1A\x1A", true},           // several end bytes at the end
        {"a\r\nb", true},                       // a one-character last line
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.load_text(c.text);
        EXPECT_EQ(check_text(s.ed, 2), c.plain ? 0 : 112) << c.text.substr(0, 12);
        if (!c.plain) {
            recompute_end(s.ed);
            EXPECT_EQ(s.end_offset(), 0); // the segment is emptied
        }
    }
}

TEST(CheckText, TabsAreExpandedToTheTabSize) {
    Scenario s;
    s.start();
    s.load_text("\ta\tb\r\n\tx\r\n");
    ASSERT_EQ(check_text(s.ed, 2), 0);
    recompute_end(s.ed);
    EXPECT_EQ(s.text(), "    a   b\r\n    x\r\n"); // the default tab size is 4
    EXPECT_EQ(s.row(2, 24, 32), " Expanding tabs, please wait... ");
    EXPECT_EQ(s.pc.memory.block_count(), 1); // the work block was given back
}

TEST(CheckText, NoMemoryKeepsTheTabs) {
    Scenario s(64); // the whole arena goes to the text segment
    s.start();
    s.load_text("\ta\r\n");
    s.host.push_key(pc::key::f1); // the message waits for a key; an extended key is one key
    ASSERT_EQ(check_text(s.ed, 24), 0);
    recompute_end(s.ed);
    EXPECT_EQ(s.text(), "\ta\r\n");
    EXPECT_EQ(s.row(24, 10, 60), " Not enough memory available to expand tabs, press any key. ");
    EXPECT_EQ(s.pc.keyboard_buffer.count(), 0);
}

TEST(CheckText, ExpansionThatOutgrowsTheSegmentKeepsTheTabs) {
    Scenario s(100);
    s.start();
    const std::string text = repeat('\t', 200) + "\r\n";
    std::string many;
    while (many.size() + text.size() < 65000) {
        many += text;
    }
    s.load_text(many);
    s.host.push_key(pc::key::escape);
    ASSERT_EQ(check_text(s.ed, 2), 0);
    recompute_end(s.ed);
    EXPECT_EQ(s.text(), many);
}

} // namespace
} // namespace tarn
