#include "core/menu_selector.h"

#include <gtest/gtest.h>

#include "core/list_chooser.h"
#include "key_script.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

// Three items at rows 4, 6 and 8, column 10; the first and the third share the hot letter A, the
// second's is its "e".
constexpr auto texts = make_menu_texts<7, 3>({{{"Alpha"}, {"Beta", 1}, {"Another"}}});
constexpr auto items = lay_out_items(texts, 4, 10);
const Menu menu{items, hot_letters_of(texts), ColourSet::Menu};

TEST(MenuSelector, ArrowsWrapHotLettersChooseAtOnceEscRestores) {
    struct Case {
        KeyScript keys;
        uint8_t start;
        WidgetResult result;
        uint8_t selection;
    };
    const Case cases[] = {
        {{key::enter}, 2, WidgetResult::Accepted, 2},
        {{key::down, key::enter}, 1, WidgetResult::Accepted, 2},
        {{key::right, key::right, key::enter}, 1, WidgetResult::Accepted, 3},
        {{key::up, key::enter}, 1, WidgetResult::Accepted, 3},   // from the first to the last
        {{key::down, key::enter}, 3, WidgetResult::Accepted, 1}, // from the last to the first
        {{key::left, key::enter}, 2, WidgetResult::Accepted, 1},
        {{"e"}, 1, WidgetResult::Accepted, 2},
        {{"E"}, 1, WidgetResult::Accepted, 2},
        {{"a"}, 2, WidgetResult::Accepted, 1}, // a shared hot letter chooses the first item
        {{"xz9 ", key::f1, key::home, key::enter}, 3, WidgetResult::Accepted, 3}, // ignored
        {{key::down, key::down, key::escape}, 1, WidgetResult::Cancelled, 1},
        {{key::up, key::escape}, 2, WidgetResult::Cancelled, 2},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        push_keys(s, c.keys);
        uint8_t selection = c.start;
        EXPECT_EQ(select_from_menu(s.ed, menu, selection), c.result);
        EXPECT_EQ(selection, c.selection);
        EXPECT_EQ(s.host.keys_left(), 0u);
        EXPECT_EQ(s.host.beeps(), 0); // keys of no meaning are ignored without a beep
    }
}

TEST(MenuSelector, TheSelectedItemIsHighlightedOnAllItsCells) {
    Scenario s;
    s.start();
    s.press(key::down);
    uint8_t selection = 1;
    EXPECT_THROW(select_from_menu(s.ed, menu, selection), pc::ScriptEnded);
    // The items take the menu colours of the attribute table, hot letter (h) and the rest (m); the
    // highlight (r) is always 70h. The text window (t) beside the items is untouched.
    EXPECT_SCREEN(s, {.row = 4,
                      .column = 8,
                      .rows = R"(
                            Alpha    |
                                     |
                            Beta     |
                                     |
                            Another  |
                          )",
                      .attributes = R"(
                          tthmmmmmmtt|
                          ttttttttttt|
                          ttrrrrrrrtt|
                          ttttttttttt|
                          tthmmmmmmtt|
                          )",
                      .legend = {{'h', 0x4F}, {'m', 0x47}, {'r', 0x70}, {'t', 0x17}}});
}

// The search-mode chooser: two values at row 3, column 34, with its question.
const Descriptor mode_label{0x07, 3, 14, "Select Search Mode:"};
constexpr std::string_view mode_values[] = {"A=a ", "A<>a"};
const ListChooser mode_chooser{3, 34, &mode_label, mode_values};

TEST(ListChooser, UpAndRightAdvanceDownAndLeftGoBack) {
    struct Case {
        KeyScript keys;
        uint8_t start;
        WidgetResult result;
        uint8_t selection;
    };
    const Case cases[] = {
        {{key::up, key::enter}, 1, WidgetResult::Accepted, 2},
        {{key::up, key::enter}, 2, WidgetResult::Accepted, 1}, // from the last to the first
        {{key::right, key::right, key::right, key::enter}, 1, WidgetResult::Accepted, 2},
        {{key::down, key::enter}, 1, WidgetResult::Accepted, 2}, // from the first to the last
        {{key::left, key::enter}, 2, WidgetResult::Accepted, 1},
        {{"a2", key::f1, key::enter}, 2, WidgetResult::Accepted, 2}, // ignored
        {{key::up, key::escape}, 1, WidgetResult::Cancelled, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        push_keys(s, c.keys);
        uint8_t selection = c.start;
        EXPECT_EQ(choose_from_list(s.ed, mode_chooser, selection), c.result);
        EXPECT_EQ(selection, c.selection);
        // The question (n) and the value chosen (r).
        EXPECT_SCREEN(
            s, {.row = 3,
                .column = 14,
                .rows = "Select Search Mode: " + std::string(mode_values[selection - 1]) + "|",
                .attributes = "nnnnnnnnnnnnnnnnnnntrrrr|",
                .legend = {{'n', 0x07}, {'r', 0x70}, {'t', 0x17}}});
        EXPECT_EQ(s.host.beeps(), 0);
    }
}

} // namespace
} // namespace tarn
