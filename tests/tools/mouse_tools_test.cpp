// The mouse in the menus and the tools: the menu bar and the pull-down menus, the file chooser,
// the save question, the pages of the Help menu's tools and the calculator, and what the
// key-code viewer and the keyboard macros leave to the keys.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;

// The menu bar's titles and the first cell of each menu's title in its frame.
TEST(MouseOnTheMenuBar, AClickOnATitleOpensItsMenu) {
    struct Case {
        int column;
        std::optional<int> title_column;
        const char* title;
    };
    const Case cases[] = {
        {2, 6, "Help Menu"},  {14, 6, "Help Menu"},   {15, 10, "Main Menu"},
        {28, 6, "Edit Menu"}, {55, 2, "Search Menu"}, {56, 3, "Print Menu"},
        {76, 2, "Run Menu"},  {1, std::nullopt, ""},  {77, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.click(0, c.column).run();
        if (c.title_column) {
            EXPECT_EQ(s.row(0, *c.title_column, 11).substr(0, std::string(c.title).size()), c.title)
                << c.column;
        } else {
            EXPECT_EQ(s.row(0, 2, 8), " F1 Help") << c.column;
        }
    }
}

// Each scenario runs its script to the end in one go: a widget waiting when the script ends is
// left there, with its screen to be read.
TEST(MouseOnTheMenuBar, AnotherTitleSwitchesMenusItsOwnTitleOrAClickOutsideCloses) {
    Scenario closed;
    closed.start();
    closed.click(0, 30).click(0, 30).run(); // Edit's title lies right of its window
    EXPECT_EQ(closed.row(0, 2, 12), " F1 Help    ");

    Scenario switched;
    switched.start();
    switched.click(0, 16).click(0, 60).run(); // Main, then Print over it
    EXPECT_EQ(switched.row(0, 3, 10), "Print Menu");
    EXPECT_EQ(switched.row(2, 0, 17), "\xB3  Print All    \xB3");

    Scenario outside;
    outside.start();
    outside.load_text("one\r\ntwo\r\n");
    // The click that closes the menu goes no further: the cursor stays where it was.
    outside.press(key::down).press(key::right).click(0, 16).click(12, 40).run();
    EXPECT_EQ(outside.row(0, 2, 12), " F1 Help    ");
    EXPECT_EQ(outside.cursor_row(), 3);
    EXPECT_EQ(outside.cursor_column(), 1);
}

TEST(MouseInMenus, AClickOnAnItemRunsItAndTheToolsTurnTheirPagesAtAClick) {
    struct Case {
        const char* what;
        std::function<void(Scenario&)> script;
        int row, column;
        const char* shown;
    };
    const auto ascii = [](Scenario& s) { s.click(0, 4).click(6, 5); };
    const auto help = [](Scenario& s) { s.click(0, 4).click(2, 5); };
    const Case cases[] = {
        {"Ascii Table", ascii, 0, 11, "ASCII CHARACTERS - TABLE I "},
        {"its second table",
         [&](Scenario& s) {
             ascii(s);
             s.click(20, 40);
         },
         0, 11, "ASCII CHARACTERS - TABLE II"},
        {"closed, the wheel being no key",
         [&](Scenario& s) {
             ascii(s);
             s.click(20, 40).wheel(20, 40).click(20, 40);
         },
         0, 2, " F1 Help"},
        {"Program: the keys", help, 2, 12, "Next wor"},
        {"the about text",
         [&](Scenario& s) {
             help(s);
             s.click(9, 9);
         },
         2, 36, "TARN 1.0"},
        {"the keys beyond the PC's",
         [&](Scenario& s) {
             help(s);
             s.click(9, 9).click(9, 9);
         },
         0, 9, "MORE KEYS"},
        {"closed",
         [&](Scenario& s) {
             help(s);
             s.click(9, 9).click(9, 9).click(9, 9);
         },
         2, 12, "        "},
        {"a click ends the calculator",
         [](Scenario& s) { s.click(0, 4).click(4, 5).type("12").click(10, 10); }, 4, 9,
         " Press END key or Sc"},
    };
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        c.script(s);
        s.run();
        EXPECT_EQ(s.row(c.row, c.column, static_cast<int>(std::string(c.shown).size())), c.shown)
            << c.what;
    }
}

TEST(MouseInMenus, TheKeyCodeViewerAndTheMacrosHaveTheKeysAlone) {
    Scenario s;
    s.start();
    s.click(0, 4).click(8, 5).click(5, 5).wheel(5, 5).press(0x1E41).run(); // Key Codes, Shift+A
    EXPECT_EQ(s.row(6, 9, 37), "Scan Code: 1E H      Ascii Code: 41 H");

    test::TempDir dir;
    Scenario t;
    EXPECT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
    t.start();
    t.load_text("text\r\n");
    // SHIFT+F1, "x" begins; "a" is recorded, the click moves the cursor but is not recorded.
    push_keys(t, {key::ctrl_function(10), key::enter, "x", "a"});
    t.click(2, 3);
    push_keys(t, {"b", key::escape}).run();
    EXPECT_EQ(t.row(2, 0, 5), "aexb ");
    const auto word = [&](int w) {
        return t.ed.macros.bytes[static_cast<size_t>(w * 2)] |
               t.ed.macros.bytes[static_cast<size_t>(w * 2 + 1)] << 8;
    };
    EXPECT_EQ(word(0), 0x1E61);
    EXPECT_EQ(word(1), 0x3062);
    EXPECT_EQ(word(2), 0);
}

TEST(MouseInMenus, TheSaveQuestionIsAnsweredByAClickOnItsLetter) {
    struct Case {
        int column;
        bool quit;
    };
    // "SAVE MAIN FILE" over "    (Y/N)?" at row 11, column 33: Y in column 38, N in 40.
    const Case cases[] = {{40, true}, {38, false}};
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.type("x").click(0, 16).click(18, 5).click(12, 39).click(12, c.column).run();
        EXPECT_EQ(s.quit, c.quit) << c.column;
        if (!c.quit) {
            EXPECT_EQ(s.row(2, 1, 14), "Save Main File");
        }
    }
}

class MouseInTheFileChooser : public ::testing::Test {
  protected:
    MouseInTheFileChooser() {
        dir.write("one.txt", "the first\n");
        dir.write("two.txt", "the second\n");
        start_in_dir(s);
    }
    // The editor started in the directory, with no default extension.
    void start_in_dir(Scenario& t) const {
        EXPECT_EQ(t.pc.files.set_current_directory(dir.path().string()), 0);
        t.start();
        for (size_t i = 0; i < 3; ++i) {
            t.ed.config.default_extension[i] = ' ';
        }
    }
    // The screen cell of a name in the listing.
    std::pair<int, int> cell_of(std::string_view name) const {
        for (int row = 4; row <= 20; ++row) {
            const size_t column = s.row(row).find(name);
            if (column != std::string::npos) {
                return {row, static_cast<int>(column)};
            }
        }
        ADD_FAILURE() << name << " is not listed";
        return {0, 0};
    }
    test::TempDir dir;
    Scenario s;
};

TEST_F(MouseInTheFileChooser, AClickSelectsANameAndADoubleClickOpensIt) {
    // The Main menu's File Directory; a click on the pattern's line keeps it.
    const auto listing = [](Scenario& t) { t.click(0, 16).click(2, 5).click(3, 10); };
    listing(s);
    s.run();
    const auto [row, column] = cell_of("two.txt");
    Scenario selected;
    start_in_dir(selected);
    listing(selected);
    selected.click(row, column + 2).run();
    EXPECT_EQ(selected.row(row, column - 1, 1), "\x1A"); // the arrow before it

    Scenario asked;
    start_in_dir(asked);
    listing(asked);
    asked.click(row, column + 2).double_click(row, column + 2).run();
    EXPECT_EQ(asked.row(21, 4, 13), "Load File as:");

    Scenario loaded;
    start_in_dir(loaded);
    listing(loaded);
    loaded.double_click(row, column + 2).click(21, 20).run(); // Main
    EXPECT_EQ(loaded.text(), "the second\r\n");
    EXPECT_EQ(loaded.row(2, 0, 10), "the second");
}

TEST_F(MouseInTheFileChooser, AClickOutsideTheListingOrThePromptLeavesIt) {
    s.click(0, 16).click(2, 5).click(3, 10).click(24, 10).run();
    EXPECT_EQ(s.row(3, 0, 20), std::string(20, ' ')) << "the listing is gone";
    s.click(0, 16).click(2, 5).click(12, 10).run();
    EXPECT_EQ(s.row(2, 0, 20), std::string(20, ' ')) << "the prompt is gone";
}

} // namespace
} // namespace tarn
