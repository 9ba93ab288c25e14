#include "core/input_form.h"

#include <gtest/gtest.h>

#include <string>

#include "core/keyboard_input.h"
#include "key_script.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

// A form like the options dialog: a three-letter extension at row 3 and a one-digit tab size at
// row 5, both at column 22.
struct OptionsForm {
    std::string extension = "TXT";
    std::string tab_size = "8";
    FormField fields[2] = {{3, 22, class_any_upper, extension}, {5, 22, class_digits, tab_size}};
    InputForm form{0x44, fields};
};

TEST(InputForm, KeysMoveTheCursorAndEditTheFields) {
    struct Case {
        KeyScript keys;
        const char* extension;
        const char* tab_size;
        uint8_t row; // where the cursor waits for the next key
        uint8_t column;
        int beeps;
    };
    const Case cases[] = {
        // Right on the last position of the last field goes to the first field.
        {{key::right, key::right, key::right, key::right}, "TXT", "8", 3, 22, 0},
        {{key::right, key::right, key::right}, "TXT", "8", 5, 22, 0},
        {{key::up}, "TXT", "8", 3, 22, 0}, // Up in the first field does nothing
        {{key::right, key::up}, "TXT", "8", 3, 23, 0},
        {{key::down, key::up}, "TXT", "8", 3, 22, 0},
        {{key::tab, key::shift_tab}, "TXT", "8", 3, 22, 0},
        {{key::enter, key::enter}, "TXT", "8", 3, 22, 0},
        // Left at the start of a field goes to the previous field's first position.
        {{key::down, key::left}, "TXT", "8", 3, 22, 0},
        {{key::right, key::right, key::left}, "TXT", "8", 3, 23, 0},
        // Typing overwrites in upper case; a digit fills the tab size and moves on.
        {{"pa"}, "PAT", "8", 3, 24, 0},
        {{key::down, "4"}, "TXT", "4", 3, 22, 0},
        {{key::down, "x"}, "TXT", "8", 5, 22, 1},   // refused with a beep
        {{key::alt('1')}, "\x83XT", "8", 3, 23, 0}, // a special character of the group
        // Insert mode in a full field: the last character falls off.
        {{key::insert, "x"}, "XTX", "8", 3, 23, 0},
        {{key::right, key::insert, "ab"}, "TAB", "8", 5, 22, 0},
        // Backspace at a field's first position does nothing; elsewhere it closes up.
        {{key::down, key::backspace}, "TXT", "8", 5, 22, 0},
        {{key::right, key::right, key::backspace}, "TT ", "8", 3, 23, 0},
        {{key::right, key::del}, "TT ", "8", 3, 23, 0},
        {{key::del, key::del, key::del}, "   ", "8", 3, 22, 0},
        {{key::f1, key::home}, "TXT", "8", 3, 22, 0}, // keys of no command are ignored
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        OptionsForm f;
        push_keys(s, c.keys);
        EXPECT_THROW(edit_form(s.ed, f.form), pc::ScriptEnded);
        EXPECT_EQ(f.extension, c.extension);
        EXPECT_EQ(f.tab_size, c.tab_size);
        EXPECT_EQ(s.host.beeps(), c.beeps);
        // The screen shows the buffers in the fields' colour, and the cursor in a field.
        std::string fields = "\n";
        fields += testing::picture_text(c.extension);
        fields += "|\n   |\n";
        fields += c.tab_size;
        fields += "  |\n";
        EXPECT_SCREEN(s, {.row = 3,
                          .column = 22,
                          .rows = fields,
                          .attributes = R"(
                              rrr|
                              ttt|
                              rtt|
                              )",
                          .legend = {{'r', 0x70}, {'t', 0x17}},
                          .cursor = {{c.row, c.column}}});
    }
}

TEST(InputForm, FinishKeyAcceptsAndEscCancelsKeepingWhatWasTyped) {
    Scenario s;
    s.start();
    s.pc.video.set_cursor(12, 40);
    OptionsForm f;
    s.press(key::insert).type("c").press(key::f10);
    EXPECT_EQ(edit_form(s.ed, f.form), WidgetResult::Accepted);
    EXPECT_EQ(f.extension, "CTX");
    EXPECT_EQ(s.cursor_row(), 12);
    EXPECT_EQ(s.cursor_column(), 40);
    EXPECT_EQ(s.pc.video.cursor_start_line(), 6); // insert mode is switched off at the end
    EXPECT_EQ(s.pc.video.cursor_end_line(), 7);

    s.type("d").press(key::escape);
    EXPECT_EQ(edit_form(s.ed, f.form), WidgetResult::Cancelled);
    EXPECT_EQ(f.extension, "DTX"); // insert mode started off again: "d" overwrote
}

TEST(InputForm, TheFinishKeyIsTestedBeforeTheOtherKeys) {
    Scenario s;
    s.start();
    OptionsForm f;
    f.form.finish_key = 0x4B; // Left arrow
    s.press(key::right).press(key::left);
    EXPECT_EQ(edit_form(s.ed, f.form), WidgetResult::Accepted);
}

TEST(InputForm, InsertModeShowsABlockCursor) {
    Scenario s(pc::default_memory_kb, pc::monochrome_text_mode);
    s.start();
    OptionsForm f;
    s.press(key::insert);
    EXPECT_THROW(edit_form(s.ed, f.form), pc::ScriptEnded);
    EXPECT_EQ(s.pc.video.cursor_start_line(), 0);
    EXPECT_EQ(s.pc.video.cursor_end_line(), 13);
    EXPECT_THROW(edit_form(s.ed, f.form), pc::ScriptEnded);
    EXPECT_EQ(s.pc.video.cursor_start_line(), 11); // each call starts in overwrite mode
    EXPECT_EQ(s.pc.video.cursor_end_line(), 12);
}

} // namespace
} // namespace tarn
