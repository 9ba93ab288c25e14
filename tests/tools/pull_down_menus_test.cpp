#include "tools/pull_down_menus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

struct MenuPicture {
    uint16_t key;
    const char* title;
    uint8_t title_column;
    uint8_t bottom; // of the popup; its top-left corner is (0, 0)
    uint8_t right;
    uint8_t item_column;
    std::vector<std::string> items; // blank-padded to the menu's width
    std::vector<int> hot_columns;   // of each item's hot letter, within the item
};

// clang-format off
const MenuPicture pictures[] = {
    {key::f1, "Help Menu", 6, 9, 16, 3,
     {"Program    ", "Calculator ", "Ascii Table", "Key Codes  "}, {0, 0, 0, 0}},
    {key::f2, "Main Menu", 10, 19, 26, 4,
     {"File Directory      ", "Load File           ", "Save File           ",
      "Open Secondary File ", "Close Secondary File", "New                 ",
      "Dos Shell           ", "Options             ", "Quit                "},
     {0, 0, 0, 1, 0, 0, 0, 0, 0}},
    {key::f3, "Edit Menu", 6, 11, 20, 4,
     {"Copy Block    ", "Del/Move Block", "Insert Block  ", "Undo          ", "Graf          "},
     {0, 0, 0, 0, 0}},
    {key::f4, "Search Menu", 2, 5, 14, 4, {"Find  ", "Change"}, {0, 0}},
    {key::f5, "Print Menu", 3, 7, 16, 3, {"Print All  ", "Print Block", "Cancel     "}, {0, 6, 0}},
    {key::f6, "Run Menu", 2, 9, 12, 3, {"Options", "Compile", "Debug  ", "Run    "}, {0, 0, 0, 0}},
};
// clang-format on

TEST(PullDownMenus, EachMenuOpensWithItsTitleFrameAndItems) {
    for (const MenuPicture& m : pictures) {
        SCOPED_TRACE(m.title);
        Scenario s;
        s.start();
        s.press(m.key).run();
        EXPECT_EQ(s.row(0, m.title_column, static_cast<int>(std::string(m.title).size())), m.title);
        EXPECT_EQ(s.attribute(0, m.title_column), 0x4F); // the menu colours
        EXPECT_EQ(s.row(0, 0, 2), "\xD5\xCD");
        EXPECT_EQ(s.row(0, m.right, 1), "\xB8");
        EXPECT_EQ(s.row(1, 0, 2), "\xB3 ");
        EXPECT_EQ(s.row(m.bottom, 0, 2), "\xC0\xC4");
        EXPECT_EQ(s.row(m.bottom, m.right, 1), "\xD9");
        EXPECT_EQ(s.attribute(m.bottom, 0), 0x4F);
        EXPECT_EQ(s.attribute(1, 1), 0x47);
        EXPECT_EQ(s.attribute(m.bottom + 1, 0), 0x17); // the text window below the popup
        for (size_t i = 0; i < m.items.size(); ++i) {
            const int row = 2 + 2 * static_cast<int>(i);
            EXPECT_EQ(s.row(row, m.item_column, static_cast<int>(m.items[i].size())), m.items[i]);
            if (i == 0) {
                EXPECT_EQ(s.attribute(row, m.item_column + m.items[i].size() - 1), 0x70);
                continue;
            }
            for (int c = 0; c < static_cast<int>(m.items[i].size()); ++c) {
                EXPECT_EQ(s.attribute(row, m.item_column + c), c == m.hot_columns[i] ? 0x4F : 0x47)
                    << m.items[i] << " " << c;
            }
        }
        EXPECT_EQ(s.cursor_row(), 25); // hidden while the menu is open
    }
}

TEST(PullDownMenus, WithoutColoursTheRecordsKeepTheirAttributes) {
    Scenario s;
    s.start({"/C"});
    s.press(key::f2).press(key::down).run();
    EXPECT_EQ(s.attribute(0, 10), 0x0F);
    EXPECT_EQ(s.attribute(0, 0), 0x0F);
    EXPECT_EQ(s.attribute(2, 4), 0x0F);
    EXPECT_EQ(s.attribute(2, 5), 0x07);
    EXPECT_EQ(s.attribute(4, 5), 0x70);
}

TEST(PullDownMenus, SelectionRulesOfTheSixMenus) {
    struct Case {
        KeyScript keys; // the menu is used, then opened again with its key
        PullDown menu;
        uint8_t selection; // when it opens again
    };
    const Case cases[] = {
        // Help, Print and Run keep their selection; Esc restores the one the menu opened with.
        // The Help menu's tools close with two keys (Ascii Table, Key Codes) or Esc (Calculator).
        {{key::f1, key::down, key::down, key::enter, key::escape, key::escape, key::f1},
         PullDown::Help,
         3},
        {{key::f1, "k", key::escape, key::escape, key::f1, key::up, key::up, key::escape, key::f1},
         PullDown::Help,
         4},
        {{key::f1, "c", key::escape, key::f1}, PullDown::Help, 2},
        // Print Block with no block marked says so; a key closes the message.
        {{key::f5, "b", key::escape, key::f5}, PullDown::Print, 2},
        {{key::f5, "B", key::escape, key::f5}, PullDown::Print, 2},
        // Run with no program named: "Program not found", and a key goes on.
        {{key::f6, key::up, key::enter, key::escape, key::f6}, PullDown::Run, 4},
        // Edit and Search open on their first item.
        {{key::f3, key::down, key::down, key::down, key::enter, key::f3}, PullDown::Edit, 1},
        // (Esc leaves Change's mode chooser, the second Esc cancels its form.)
        {{key::f4, "c", key::escape, key::escape, key::f4}, PullDown::Search, 1},
        // Main goes back to its first item after every use, also after Esc.
        {{key::f2, key::down, key::down, key::escape, key::f2}, PullDown::Main, 1},
        {{key::f2, "o", key::escape, key::f2}, PullDown::Main, 1}, // Esc closes Options
        {{key::f2, "n", key::f2}, PullDown::Main, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(::testing::Message() << "case " << i);
        Scenario s;
        s.start();
        push_keys(s, c.keys).run();
        EXPECT_EQ(s.ed.menu_selections.of(c.menu), c.selection);
        const MenuItem& item = pull_down_menu(c.menu).menu.items[c.selection - 1];
        EXPECT_EQ(s.attribute(item.row, item.column), 0x70);
    }
}

TEST(PullDownMenus, EscClosesTheMenuAndPutsTheScreenAndTheCursorBack) {
    Scenario s;
    s.start();
    s.load_text("one\r\ntwo\r\nthree\r\n");
    s.press(key::down).type("ab").run();
    std::vector<std::string> before;
    for (int row = 0; row < 25; ++row) {
        before.push_back(s.row(row));
    }
    for (const uint16_t menu_key : {key::f1, key::f2, key::f3, key::f4, key::f5, key::f6}) {
        s.press(menu_key).press(key::escape).run();
        for (int row = 0; row < 25; ++row) {
            EXPECT_EQ(s.row(row), before[row]) << row;
        }
        EXPECT_EQ(s.cursor_row(), 3);
        EXPECT_EQ(s.cursor_column(), 2);
    }
    EXPECT_EQ(s.text(), "one\r\ntwo\r\nthree\r\n"); // no command ran
    EXPECT_EQ(s.ed.window().line_loaded, 1);
}

TEST(PullDownMenus, UndoForgetsTheEditsOfTheCursorLine) {
    Scenario s;
    s.start();
    s.load_text("one\r\n");
    s.type("xy").press(key::f3).type("u").run();
    EXPECT_EQ(s.row(2, 0, 4), "one ");
    EXPECT_EQ(s.ed.window().line_loaded, 0);
    EXPECT_EQ(s.cursor_column(), 2);
    EXPECT_EQ(s.row(1, 75, 5), "3    ");
}

// The whole path of a user who edits an empty file, saves it with F2 S Enter and quits with F2 Q.
TEST(PullDownMenus, EditSaveAndQuit) {
    test::TempDir dir;
    dir.write("notes.txt", "");
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start({"notes.txt"});
    s.type("hello").press(key::enter).type("world");
    s.press(key::f2).type("s").press(key::enter);
    s.press(key::f2).type("q");
    s.type("left over");
    s.run();
    // The cursor line was committed before the save, which the quit did not ask about again.
    EXPECT_EQ(dir.names(), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(dir.read("notes.txt"), "hello\nworld\n");
    EXPECT_EQ(s.text(), "hello\r\nworld\r\n");
    EXPECT_TRUE(s.quit);
    EXPECT_EQ(s.ed.quit_flag, 1);
    EXPECT_EQ(s.row(0), std::string(80, ' ')); // the video mode was set again
    EXPECT_EQ(s.row(2), std::string(80, ' '));
    EXPECT_EQ(s.host.keys_left() + s.pc.keyboard_buffer.count(), 9u);
}

} // namespace
} // namespace tarn
