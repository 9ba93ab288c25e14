/*
 * Checks the text found for each message code and the box that shows it. show_message draws a
 * frame with the text over the screen, waits for one key and then restores what was underneath.
 * The tests look at the screen at two moments: during the wait, by letting the key script run out,
 * and after a key has closed the box.
 */
#include "core/error_box.h"

#include <gtest/gtest.h>

#include "core/message_table.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;

TEST(MessageTable, EveryCodeHasItsTextAndOthersTheDefault) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    // Every text begins with a line break. The codes 104, 0 and 1 have no text of their own and
    // get the default.
    const Case cases[] = {
        {2, "\n  CAN'T OPEN FILE"},     {5, "\n    ACCESS DENIED"},    {29, "\n    WRITE FAULT"},
        {101, "\nTEXT BUFFER IS FULL"}, {103, "\n BAD TARN.SYS FILE"}, {111, "\n    LINE TOO BIG"},
        {255, "\n    FILE TOO BIG"},    {104, "\n   UNKNOWN ERROR"},   {0, "\n   UNKNOWN ERROR"},
        {1, "\n   UNKNOWN ERROR"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(message_text(c.code), c.text) << int(c.code);
    }
    // The count notices an entry added or lost among the codes not tried above.
    EXPECT_EQ(message_table.size(), 24u);
}

class ErrorBoxTest : public ::testing::Test {
  protected:
    ErrorBoxTest() { s.start(); }
    Scenario s;
};

TEST_F(ErrorBoxTest, DrawsTheMessageInItsFrame) {
    // The box waits for a key the script does not hold: the screen is read at that wait.
    EXPECT_THROW(show_message(s.ed, 113), pc::ScriptEnded);
    // The frame is 25 columns by 5 rows and centred: 10 rows are free above and below, 27 columns
    // to the left and 28 to the right.
    EXPECT_SCREEN(s, {.row = 10,
                      .column = 27,
                      .rows = R"(
                          ╔═══════════════════════╗|
                          ║       PRINTING...     ║|
                          ║    CANCEL PRINT JOB   ║|
                          ║         FIRST         ║|
                          ╚═══════════════════════╝|
                          )",
                      .attributes = R"(
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          bbbbbbbbbbbbbbbbbbbbbbbbb|
                          )",
                      .legend = {{'b', 0x0F}}});
}

TEST_F(ErrorBoxTest, AnyKeyClosesItAndTheScreenComesBack) {
    // The text covers columns 20 to 49 in its own attribute, so the check covers colours as well
    // as characters.
    draw_descriptor(s.ed, Descriptor{0x47, 12, 20, "a menu lies under the box here"});
    s.press(pc::key::f1).type("x"); // an extended key closes the box and goes nowhere else
    show_message(s.ed, 104);
    EXPECT_SCREEN(s, {.row = 12,
                      .rows = R"(
                            a menu lies under the box here                              |
        )",
                      .attributes = R"(
        ttttttttttttttttttttmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmtttttttttttttttttttttttttttttt|
        )",
                      .legend = {{'t', 0x17}, {'m', 0x47}},
                      .cursor = {{2, 0}}});
    // The "x" may still be in the script or already in the keyboard buffer, so both are counted;
    // one key in total means that the box took only F1.
    EXPECT_EQ(s.host.keys_left() + s.pc.keyboard_buffer.count(), 1u);
}

} // namespace
} // namespace tarn
