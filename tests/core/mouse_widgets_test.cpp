// The mouse in the core's widgets: the menu selector, the list chooser, the input form, the line
// prompt and the error box.
#include "core/mouse_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "core/error_box.h"
#include "core/input_form.h"
#include "core/keyboard_input.h"
#include "core/line_prompt.h"
#include "core/list_chooser.h"
#include "core/menu_selector.h"
#include "core/screen_writer.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::Scenario;
namespace key = pc::key;
using Action = pc::MouseAction;
using Button = pc::MouseButton;

// Three items at rows 4, 6 and 8, columns 10 to 16, in a window of rows 3 to 9, columns 8 to 18.
constexpr auto texts = make_menu_texts<7, 3>({{{"Alpha"}, {"Beta"}, {"Gamma"}}});
constexpr auto items = lay_out_items(texts, 4, 10);
// The window reaches one row above and below the items and two columns beyond them at each side,
// which leaves cells that are inside it but on no item.
constexpr Popup window{attribute::normal, 3, 8, 9, 18, SaveAreaId::Common, ColourSet::None};
// The window pointer decides what a click off the items means: with it, a click inside the window
// is ignored and one outside cancels; without it, a click off the items cancels.
const Menu framed_menu{items, hot_letters_of(texts), ColourSet::None, &window};
const Menu bare_menu{items, hot_letters_of(texts), ColourSet::None};

TEST(MouseInMenus, ClicksChooseDragsAndTheWheelMoveAClickOutsideCancels) {
    struct Case {
        const char* what;
        std::function<void(Scenario&)> script;
        const Menu* menu;
        WidgetResult result;
        uint8_t selection;
    };
    // Cell 8,17 is one past the last item's columns, 10 to 16: it does nothing in the framed menu
    // and cancels the bare one. The wheel case goes from 1 to 2 to 3 and, turned the other way,
    // back to 2.
    const Case cases[] = {
        {"a click on an item", [](Scenario& s) { s.click(6, 12); }, &framed_menu,
         WidgetResult::Accepted, 2},
        {"its last cell", [](Scenario& s) { s.click(8, 16); }, &framed_menu, WidgetResult::Accepted,
         3},
        {"the window off the items, then Esc",
         [](Scenario& s) { s.click(5, 12).click(8, 17).press(key::escape); }, &framed_menu,
         WidgetResult::Cancelled, 1},
        {"outside the window", [](Scenario& s) { s.click(12, 12); }, &framed_menu,
         WidgetResult::Cancelled, 1},
        {"off the items of a menu without a window", [](Scenario& s) { s.click(8, 17); },
         &bare_menu, WidgetResult::Cancelled, 1},
        {"a drag from the window onto an item, let go there",
         [](Scenario& s) { s.drag(3, 12, 8, 12); }, &framed_menu, WidgetResult::Accepted, 3},
        {"the wheel and Enter",
         [](Scenario& s) { s.wheel(4, 10).wheel(4, 10).wheel(4, 10, false).press(key::enter); },
         &framed_menu, WidgetResult::Accepted, 2},
        {"the right button does nothing",
         [](Scenario& s) {
             // A left click here would accept item 2. The selector goes on waiting instead, so Esc
             // is needed to end the call, with the selection still at 1.
             s.mouse(Action::Press, Button::Right, 6, 12)
                 .mouse(Action::Release, Button::Right, 6, 12);
             s.press(key::escape);
         },
         &framed_menu, WidgetResult::Cancelled, 1},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        c.script(s);
        uint8_t selection = 1;
        EXPECT_EQ(select_from_menu(s.ed, *c.menu, selection), c.result) << c.what;
        EXPECT_EQ(selection, c.selection) << c.what;
        // The release of a click that chose waits for whatever reads next.
        EXPECT_LE(s.host.keys_left(), 1u) << c.what;
    }
}

TEST(MouseInMenus, TheClickThatCancelledIsKeptForTheCaller) {
    Scenario s;
    s.start();
    s.click(0, 30);
    uint8_t selection = 2;
    EXPECT_EQ(select_from_menu(s.ed, framed_menu, selection), WidgetResult::Cancelled);
    ASSERT_TRUE(s.ed.closing_click);
    EXPECT_EQ(s.ed.closing_click->row, 0);
    EXPECT_EQ(s.ed.closing_click->column, 30);
    // The second use is ended by a key, so a click still held afterwards could only be the first
    // one's, at 0,30.
    s.press(key::enter);
    EXPECT_EQ(select_from_menu(s.ed, framed_menu, selection), WidgetResult::Accepted);
    EXPECT_FALSE(s.ed.closing_click) << "each use forgets the last one's";
}

TEST(MouseInMenus, AListChooserAdvancesOnAClickOfItsFieldAndWithTheWheel) {
    static constexpr std::array<std::string_view, 3> values = {"one  ", "two  ", "three"};
    const ListChooser chooser{7, 20, nullptr, values};
    Scenario s;
    s.start();
    // Column 24 is the last cell of the five-character field and advances 1 to 2; 25 and 19 change
    // nothing and, unlike in a menu without a window, do not cancel.
    s.click(7, 24).click(7, 25).click(7, 19).press(key::enter); // the last two off its field
    uint8_t selection = 1;
    EXPECT_EQ(choose_from_list(s.ed, chooser, selection), WidgetResult::Accepted);
    EXPECT_EQ(selection, 2);
    // The second call starts from the 2 chosen before: one step back gives 1, the next wraps to 3.
    s.wheel(7, 20).wheel(7, 20).press(key::enter); // towards the user: back, from the first
    EXPECT_EQ(choose_from_list(s.ed, chooser, selection), WidgetResult::Accepted);
    EXPECT_EQ(selection, 3);
    EXPECT_EQ(s.row(7, 20, 5), "three");
}

TEST(MouseInDialogs, AClickOnAFieldPutsTheCursorOnThatCharacter) {
    std::string name = "ALPHA";
    std::string tab = "4";
    const FormField fields[2] = {{3, 22, class_any_upper, name}, {5, 30, class_digits, tab}};
    const InputForm form{0x44, fields};
    Scenario s;
    s.start();
    // Typing 7 fills the one-digit field, and the cursor goes on to the first field. Column 24 is
    // the third letter of the name, so z makes ALZHA and leaves the cursor at 25. The clicks at
    // 3,27 and 4,22 hit no character, so q lands at 25 and gives ALZQA.
    s.click(5, 30).type("7").click(3, 24).type("z").click(3, 27).click(4, 22).type("q");
    s.press(key::f10);
    EXPECT_EQ(edit_form(s.ed, form), WidgetResult::Accepted);
    // A click past a field's last character or beside the fields leaves the cursor where it was.
    EXPECT_EQ(name, "ALZQA");
    EXPECT_EQ(tab, "7");
}

// A prompt like the file name prompt's, in a box of rows 2 to 4.
struct BoxedPrompt {
    // strcpy writes the closing zero too, so a proposal may have 78 characters at most. It runs
    // after the members are set up; the prompt sees the text because it works on this same buffer.
    explicit BoxedPrompt(const char* proposed) { std::strcpy(buffer.data(), proposed); }
    std::array<char, 79> buffer{};
    Popup box{attribute::normal, 2, 0, 4, 79, SaveAreaId::Common, ColourSet::None};
    LinePrompt prompt{0x70, 3, 1, buffer, 78, 0, class_any_keep_case, nullptr, &box};
    std::string text() const { return buffer.data(); }
};

TEST(MouseInDialogs, AClickOnAPromptsLineAcceptsItAndOneOutsideItsBoxCancels) {
    struct Case {
        const char* what;
        std::function<void(Scenario&)> script;
        WidgetResult result;
        const char* text;
    };
    // Row 3 is the prompt's line, rows 2 and 4 are the box's edges. The first key typed replaces
    // the proposal, and clicks on the edges do not change that: x gives just x. A cancel drops
    // what was typed, so the buffer keeps old.txt.
    const Case cases[] = {
        {"the proposal accepted", [](Scenario& s) { s.click(3, 5); }, WidgetResult::Accepted,
         "old.txt"},
        {"a line of its own", [](Scenario& s) { s.type("new.c").click(3, 70); },
         WidgetResult::Accepted, "new.c"},
        {"its box off the line does nothing",
         [](Scenario& s) { s.click(2, 5).click(4, 40).type("x").press(key::enter); },
         WidgetResult::Accepted, "x"},
        {"outside the box", [](Scenario& s) { s.type("gone").click(12, 5); },
         WidgetResult::Cancelled, "old.txt"},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        c.script(s);
        BoxedPrompt boxed("old.txt");
        EXPECT_EQ(ask_line(s.ed, boxed.prompt), c.result) << c.what;
        EXPECT_EQ(boxed.text(), c.text) << c.what;
    }
}

TEST(MouseInDialogs, TheErrorBoxClosesOnAClickAndNothingElseOfTheMouse) {
    Scenario s;
    s.start();
    // The right button and the wheel must be passed over; the left press closes the box even at
    // 0,0, far from it, and the letter queued behind stays unread.
    s.mouse(Action::Press, Button::Right, 12, 30).wheel(12, 30).click(0, 0).type("a");
    show_message(s.ed, 101);
    EXPECT_TRUE(s.pc.mouse.event_waiting()) << "the click's release waits";
    EXPECT_EQ(s.host.keys_left(), 1u) << "and the key";
    EXPECT_EQ(s.row(12, 28, 3), "   ") << "the box is gone";
    // Scan code 1E is in the high byte and the letter a (61) in the low one: the key comes through
    // although the release was queued before it.
    EXPECT_EQ(s.ed.pc.keyboard.read_key(), 0x1E61);
}

TEST(MouseInDialogs, YesAndNoAreTheLettersOfTheQuestion) {
    const Descriptor question{attribute::reverse, 11, 29,
                              "FILE CHANGED ON DISK.\n     SAVE (Y/N)?"};
    struct Case {
        int row, column;
        std::optional<bool> answer;
    };
    // Both lines of the question start at column 29. Five blanks, SAVE, a blank and the bracket
    // put Y at 29 + 11 = 40 and N at 42. The misses are the slash between them, an N in the other
    // line, and the cells above and below Y.
    const Case cases[] = {
        {12, 40, true},         {12, 42, false},
        {12, 41, std::nullopt}, {11, 43, std::nullopt}, // the N of "ON"
        {11, 40, std::nullopt}, {13, 40, std::nullopt},
    };
    for (const Case& c : cases) {
        pc::MouseEvent click;
        click.kind = pc::MouseEventKind::Press;
        click.button = pc::mouse_left_button;
        click.row = static_cast<uint16_t>(c.row);
        click.column = static_cast<uint16_t>(c.column);
        EXPECT_EQ(yes_no_clicked(question, click), c.answer) << c.row << "," << c.column;
        click.button = pc::mouse_right_button;
        EXPECT_EQ(yes_no_clicked(question, click), std::nullopt);
    }
}

} // namespace
} // namespace tarn
