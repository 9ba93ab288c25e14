/*
 * Feeds scripted keys to the line prompt and checks the answer, its length, the beeps and the
 * screen. A script that ends with Enter or Esc lets the call return; one that runs out makes it
 * throw ScriptEnded while it waits for a key, which freezes the screen in the middle of an entry
 * for inspection. The prompt works on a buffer owned by the test, so the proposal goes in and the
 * answer comes out through the same characters.
 */
#include "core/line_prompt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "core/keyboard_input.h"
#include "core/screen_writer.h"
#include "key_script.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// The label (n), the field (r) and the text window around them (t).
const std::vector<testing::Shade> legend = {{'n', 0x07}, {'r', 0x70}, {'t', 0x17}};

// A prompt like the file name prompt's: row 3, column 1, 78 characters, letters in upper case.
struct NamePrompt {
    // The copy is unchecked: a proposal may have at most 78 characters, which with the zero byte
    // fill the 79 of the buffer.
    explicit NamePrompt(const char* proposed) { std::strcpy(buffer.data(), proposed); }
    std::array<char, 79> buffer{};
    // The prompt refers to the buffer beside it, and that is how text() sees the answer. A copied
    // NamePrompt would still have its prompt tied to the first object's buffer. The 99 is a
    // starting answer length above the maximum of 78, so no real answer can be mistaken for it.
    LinePrompt prompt{0x70, 3, 1, buffer, 78, 99, class_any_upper, nullptr};
    std::string text() const { return buffer.data(); }
};

// An arrow or Backspace as the first key already drops the proposal, so Right and then Enter gives
// an empty answer of length 0. Enter as the first key and Esc at any time leave both the buffer
// and the answer length as they were.
TEST(LinePrompt, EnterFirstKeepsTheProposalAndAnyOtherKeyStartsANewLine) {
    struct Case {
        KeyScript keys;
        WidgetResult result;
        std::string text;
        int answer_length; // 99: not set
        int beeps;
    };
    const std::string a78 = repeat('a', 78);
    const Case cases[] = {
        {{key::enter}, WidgetResult::Accepted, "OLD.TXT", 99, 0},
        {{"new.txt", key::enter}, WidgetResult::Accepted, "NEW.TXT", 7, 0},
        {{key::right, "b", key::enter}, WidgetResult::Accepted, "B", 1, 0},
        {{key::right, key::enter}, WidgetResult::Accepted, "", 0, 0},
        {{"ab", key::escape}, WidgetResult::Cancelled, "OLD.TXT", 99, 0},
        {{key::escape}, WidgetResult::Cancelled, "OLD.TXT", 99, 0},
        {{"abc", key::backspace, "d", key::enter}, WidgetResult::Accepted, "ABD", 3, 0},
        {{key::backspace, key::backspace, "x", key::enter}, WidgetResult::Accepted, "X", 1, 0},
        {{key::alt('1'), key::alt_function(6), key::enter}, WidgetResult::Accepted, "\x83", 1, 0},
        // The 79th character is refused with a beep when the maximum is 78.
        {{a78.c_str(), "b", key::enter}, WidgetResult::Accepted, repeat('A', 78), 78, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        // Row 25 lies just below the last screen row, 24, so the prompt has to move the cursor
        // into the field and put it back afterwards.
        s.pc.video.set_cursor(25, 0);
        NamePrompt p("OLD.TXT");
        push_keys(s, c.keys);
        EXPECT_EQ(ask_line(s.ed, p.prompt), c.result);
        EXPECT_EQ(p.text(), c.text);
        EXPECT_EQ(p.prompt.answer_length, c.answer_length);
        EXPECT_EQ(s.host.beeps(), c.beeps);
        EXPECT_EQ(s.cursor_row(), 25); // the cursor goes back
    }
}

TEST(LinePrompt, TheFirstKeyBlanksTheFieldOnTheScreen) {
    Scenario s;
    s.start();
    const Descriptor label{0x07, 2, 1, "Search String:"};
    NamePrompt p("C:\\WORK\\*.PAS");
    p.prompt.label = &label;
    // No key is scripted, so this shows the untouched proposal: only its 13 characters have the
    // field colour, not all 78 cells.
    EXPECT_THROW(ask_line(s.ed, p.prompt), pc::ScriptEnded);
    EXPECT_SCREEN(s, {.row = 2,
                      .rows = R"(
         Search String:                                                                 |
         ^C:\WORK\*.PAS                                                                  |
        )",
                      .attributes = R"(
        tnnnnnnnnnnnnnnttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt|
        trrrrrrrrrrrrrtttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt|
        )",
                      .legend = legend});

    // Left counts as the first key: it blanks the field without adding a character. Then "ab" less
    // one Backspace leaves A, and the field colour now covers the full width of 78.
    s.press(key::left).type("ab").press(key::backspace);
    EXPECT_THROW(ask_line(s.ed, p.prompt), pc::ScriptEnded);
    EXPECT_SCREEN(s, {.row = 2,
                      .rows = R"(
         Search String:                                                                 |
         A^                                                                              |
        )",
                      .attributes = R"(
        tnnnnnnnnnnnnnnttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttttt|
        trrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrt|
        )",
                      .legend = legend});
}

TEST(LinePrompt, TypingRunsOnPastColumn79ToTheNextRow) {
    Scenario s;
    s.start();
    std::array<char, 11> buffer{};
    // From column 76 the row has room for four characters, columns 76 to 79; the other six of the
    // ten go to columns 0 to 5 of row 6.
    LinePrompt prompt{0x70, 5, 76, buffer, 10, 0, class_any_keep_case, nullptr};
    s.type("abcdef");
    EXPECT_THROW(ask_line(s.ed, prompt), pc::ScriptEnded);
    EXPECT_SCREEN(s, {.row = 5,
                      .column = 70,
                      .rows = "      abcd|",
                      .attributes = "ttttttrrrr|",
                      .legend = legend});
    EXPECT_SCREEN(s, {.row = 6, .rows = "ef^ |", .attributes = "rrr|", .legend = legend});
    // The two Backspaces take away e, at column 0 of row 6, and d, at column 79 of row 5. The x
    // lands in d's place and the cursor moves on to the start of row 6.
    s.type("abcde").press(key::backspace).press(key::backspace).type("x");
    EXPECT_THROW(ask_line(s.ed, prompt), pc::ScriptEnded);
    // Backspace goes back across the row's start.
    EXPECT_SCREEN(s, {.row = 5, .column = 76, .rows = "abcx|"});
    EXPECT_SCREEN(s, {.row = 6, .rows = "^ |"});
}

} // namespace
} // namespace tarn
