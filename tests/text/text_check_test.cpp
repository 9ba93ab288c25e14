// The tests of a freshly read text, through a load of its bytes: the plain-text test, the limit
// of a text segment, and the expansion of tabs with the messages of a PC short of memory.
#include "text/text_check.h"

#include <gtest/gtest.h>

#include "scenario.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;

uint16_t load(Scenario& s, const std::string& file, uint8_t message_row = 2) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(file.data());
    return load_text(s.ed, std::span<const uint8_t>(bytes, file.size()), message_row);
}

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
        {"ab\r\x1A", true},                     // a lone CR just before the end mark
        {"a\r\nb", true},                       // a one-character last line
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.load_text("old\r\n");
        EXPECT_EQ(load(s, c.text), c.plain ? 0 : 112) << c.text.substr(0, 12);
        if (!c.plain) {
            EXPECT_EQ(s.text(), "old\r\n"); // the text is not taken
        }
    }
}

TEST(CheckText, ATextSegmentTakesWhatFitsItsLimit) {
    struct Case {
        const char* what;
        std::string file;
        bool fits;
    };
    std::string unix_33;
    for (int i = 0; i < 33; ++i) {
        unix_33 += "x\n"; // 2 bytes in the file, 3 in the text
    }
    std::string box;
    for (int i = 0; i < 99; ++i) {
        box += "\xE2\x94\x80"; // 3 bytes in the file, 1 in the text
    }
    const Case cases[] = {
        {"Unix text of 99 bytes once CR LF", unix_33, true},
        {"and of 102", unix_33 + "x\n", false},
        {"UTF-8 of 297 bytes, 99 characters", box, true},
        {"and a byte-order mark", "\xEF\xBB\xBF" + box, true},
        {"100 characters", box + "\xE2\x94\x80", false},
        {"the bytes behind the end mark count", std::string(98, 'x') + "\x1A", true},
        {"one more", std::string(99, 'x') + "\x1A", false},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.ed.window().text_limit = 99;
        EXPECT_EQ(load(s, c.file), c.fits ? 0 : 255) << c.what;
    }
}

TEST(CheckText, TabsAreExpandedToTheTabSize) {
    Scenario s;
    s.start();
    ASSERT_EQ(load(s, "\ta\tb\r\n\tx\r\n"), 0);
    EXPECT_EQ(s.text(), "    a   b\r\n    x\r\n"); // the default tab size is 4
    EXPECT_EQ(s.row(2, 24, 32), " Expanding tabs, please wait... ");
    EXPECT_EQ(s.pc.memory.block_count(), 1); // the work block was given back
}

TEST(CheckText, NoMemoryKeepsTheTabs) {
    Scenario s(64); // the whole arena goes to the text segment
    s.start();
    s.host.push_key(pc::key::f1); // the message waits for a key; an extended key is one key
    ASSERT_EQ(load(s, "\ta\r\n", 24), 0);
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
    s.host.push_key(pc::key::escape);
    ASSERT_EQ(load(s, many), 0);
    EXPECT_EQ(s.text(), many);
}

} // namespace
} // namespace tarn
