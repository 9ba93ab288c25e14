// The screen of the display's size: the menu bar and the status row across it, the windows in
// every row and column below them, the divider's share, paging and horizontal scrolling by the
// window's size, menus, dialogs and Graf at the top left, and the resizes that come while the
// editor runs, each keeping the cursor's line and column in view.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "key_script.h"
#include "pc/cp437.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/windows.h"
#include "two_windows.h"

namespace tarn {
namespace {

using pc::ScreenSize;
using testing::KeyScript;
using testing::picture_text;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// Lines "NAME 1" to "NAME last", ended by CR LF; the lines in `long_lines` get a tail of x.
std::string numbered_lines(const char* name, int last, std::initializer_list<int> long_lines = {},
                           size_t tail = 0) {
    std::string text;
    for (int i = 1; i <= last; ++i) {
        // Appended piece by piece: g++ 12 takes " " + a string for an overlapping copy (a false
        // -Wrestrict in Release builds).
        text += name;
        text += ' ';
        text += std::to_string(i);
        for (const int n : long_lines) {
            if (n == i) {
                text += ' ';
                text += repeat('x', tail);
            }
        }
        text += "\r\n";
    }
    return text;
}

// The editor started on a display of the size, with the main text and, when one is given, a
// secondary text in the lower window, the main window active after a first key.
void start_with(Scenario& s, ScreenSize size, const std::string& main_text,
                const std::string& secondary_text = {}) {
    s.host.set_screen_size(size);
    s.start();
    s.load_text(main_text);
    s.ed.window(Window::Main).display_name = {'M', 'A', 'I', 'N', '.', 'T', 'X',
                                              'T', ' ', ' ', ' ', ' ', 0};
    if (!secondary_text.empty()) {
        open_secondary_window(s, secondary_text);
        change_window(s.ed);
    }
    s.press(key::home).run(); // the menu bar takes the title's place
}

// The status row's cursor fields: the line (7 columns) and the column (5).
std::string cursor_fields(int line, int column) {
    const std::string l = std::to_string(line);
    const std::string c = std::to_string(column);
    return l + repeat(' ', 7 - l.size()) + c + repeat(' ', 5 - c.size());
}

// The divider's text before its line (code page 437 bytes).
const std::string divider_start = " \xC4\xC4 \x18 F7  \x19 F9 \xC4\xC4 Alt+F7 Change Window ";

TEST(ScreenSize, ASplitScreenOf120By40) {
    Scenario s;
    start_with(s, {40, 120}, numbered_lines("main", 60, {3}, 130), numbered_lines("second", 30));
    ASSERT_EQ(s.pc.video.size(), (ScreenSize{40, 120}));
    std::string picture = "\n";
    picture += "   F1 Help      F2 Main      F3 Edit      F4 Search      F5 Print      F6 Run   " +
               repeat(' ', 40) + "|\n";
    picture += "   Time: 12:00  File Size: 663     Edit File: MAIN.TXT      Cursor: 1      1    " +
               repeat(' ', 40) + "|\n";
    picture += "^main 1" + repeat(' ', 114) + "|\n";
    picture += "main 2" + repeat(' ', 114) + "|\n";
    picture += "main 3 " + repeat('x', 113) + "|\n";
    for (int i = 4; i <= 18; ++i) {
        const std::string line = "main " + std::to_string(i);
        picture += line + repeat(' ', 120 - line.size()) + "|\n";
    }
    picture += picture_text(divider_start + repeat('\xC4', 80)) + " |\n";
    for (int i = 1; i <= 19; ++i) {
        const std::string line = "second " + std::to_string(i);
        picture += line + repeat(' ', 120 - line.size()) + "|\n";
    }
    EXPECT_SCREEN(s, {.rows = picture});
    // Rows 0 and 1 in the status colours to the last column, the divider reversed, the text in
    // the text colours.
    EXPECT_SCREEN(s, {.row = 0,
                      .column = 110,
                      .rows = "\n          |\n          |\n          |\n",
                      .attributes = "\nssssssssss|\nssssssssss|\ntttttttttt|\n",
                      .legend = {{'s', 0x30}, {'t', 0x17}}});
    EXPECT_SCREEN(s, {.row = 20,
                      .column = 116,
                      .rows = picture_text("\xC4\xC4\xC4 ") + "|",
                      .attributes = "rrrr|",
                      .legend = {{'r', 0x70}}});
}

// The windows below the status row on screens of several sizes: the rows of each, the divider
// of a first split sharing them in halves, and Page Down moving by the window's rows.
TEST(ScreenSize, TheWindowsTakeEveryRowAndColumn) {
    struct Case {
        ScreenSize size;
        int divider_row;
    };
    const Case cases[] = {{{25, 80}, 13}, {{40, 120}, 20}, {{60, 200}, 30}, {{250, 500}, 125}};
    for (const Case& c : cases) {
        const std::string name =
            std::to_string(c.size.columns) + " x " + std::to_string(c.size.rows);
        Scenario s;
        start_with(s, c.size, numbered_lines("main", 600, {1}, 600), numbered_lines("second", 600));
        const WindowState& main = s.ed.window(Window::Main);
        const WindowState& secondary = s.ed.window(Window::Secondary);
        EXPECT_EQ(s.ed.windows.divider_row, c.divider_row) << name;
        EXPECT_EQ(main.bottom_row, c.divider_row - 1) << name;
        EXPECT_EQ(secondary.top_row, c.divider_row + 1) << name;
        EXPECT_EQ(secondary.bottom_row, c.size.rows - 1) << name;
        EXPECT_EQ(main.columns, c.size.columns) << name;
        // The right edge beyond column 80: the status rows, the long line 1 cut at the last
        // column, the divider, and the secondary window's last row.
        const int edge = c.size.columns - 8;
        if (edge >= 80) {
            EXPECT_SCREEN(s, {.row = 0,
                              .column = edge,
                              .rows = "\n        |\n        |\nxxxxxxxx|\n        |\n",
                              .attributes = "\nssssssss|\nssssssss|\ntttttttt|\ntttttttt|\n",
                              .legend = {{'s', 0x30}, {'t', 0x17}}});
            EXPECT_SCREEN(s, {.row = c.divider_row, .column = edge, .rows = "─────── |"});
        }
        const std::string last_line = "second " + std::to_string(c.size.rows - 1 - c.divider_row);
        EXPECT_EQ(s.row(c.size.rows - 1, 0, 12), last_line + repeat(' ', 12 - last_line.size()))
            << name;
        s.press(key::page_down).run();
        EXPECT_EQ(main.top_line_number, 1 + main.page_lines) << name;
        EXPECT_EQ(s.row(1, 68, 12), cursor_fields(1 + main.page_lines, 1)) << name;
        s.press(key::alt_function(7)).press(key::page_down, 2).press(key::page_up).run();
        EXPECT_EQ(secondary.top_line_number, 1 + secondary.page_lines) << name;
    }
}

// The horizontal scrolling of a window of 120 columns: Right scrolls once the cursor stands in
// the last column, End and Find show their column as they do at 80 columns, now from column 120
// and 105 (70 of 80) on.
TEST(ScreenSize, HorizontalScrollingAndFindAt120Columns) {
    const std::string text = "short\r\n" + std::string(100, '-') + "found" + std::string(100, '-') +
                             "\r\n" + std::string(145, '=') + "FOUND\r\nend\r\n";
    struct Case {
        const char* what;
        KeyScript keys;
        int offset; // the horizontal offset
        int screen_column;
        int status_column;
    };
    const Case cases[] = {
        {"Right up to the last column", {key::down, key::right, key::right}, 0, 2, 3},
        {"End on a line of 205", {key::down, key::end}, 86, 119, 206},
        {"Find within the first 105 columns",
         {key::f4, "f", key::enter, "found", key::f10},
         0,
         100,
         101},
        {"Find beyond them", {key::f4, "f", key::up, key::enter, "FOUND", key::f10}, 40, 105, 146},
    };
    for (const Case& c : cases) {
        Scenario s;
        start_with(s, {40, 120}, text);
        push_keys(s, c.keys).run();
        EXPECT_EQ(s.ed.window().horizontal_offset, c.offset) << c.what;
        EXPECT_EQ(s.cursor_column(), c.screen_column) << c.what;
        EXPECT_EQ(s.row(1, 75, 5), cursor_fields(0, c.status_column).substr(7)) << c.what;
    }
    Scenario s;
    start_with(s, {40, 120}, text);
    s.press(key::down).press(key::right, 119).run();
    EXPECT_EQ(s.ed.window().horizontal_offset, 0);
    EXPECT_EQ(s.cursor_column(), 119);
    s.press(key::right).run();
    EXPECT_EQ(s.ed.window().horizontal_offset, 1);
    EXPECT_EQ(s.cursor_column(), 119);
    EXPECT_EQ(s.row(3, 99, 5), "found");
}

// Resizes up, down, below 80 x 25 and back, one after the other, while a line is being edited and
// after it was left: the cursor stays on its line and column, which stay in view, and the text
// as it was. Line 50 holds 150 characters, the cursor at its end after two typed ones.
TEST(ScreenSize, AResizeKeepsTheCursorsLineAndColumnInView) {
    Scenario s;
    start_with(s, pc::standard_screen, numbered_lines("main", 300, {50}, 142));
    push_keys(s, {key::page_down, key::page_down, key::down, key::down, key::down, key::end, "yz"})
        .run();
    ASSERT_EQ(s.ed.window().cursor_line_number, 50);
    ASSERT_EQ(s.ed.cursor.column, 152);
    const auto times = [](int count, uint16_t key_word) {
        return KeyScript(static_cast<size_t>(count), testing::KeyPart(key_word));
    };
    KeyScript far_down = times(1, key::page_down);
    far_down.insert(far_down.end(), 40, testing::KeyPart(key::down));
    far_down.push_back(key::end);
    struct Step {
        ScreenSize size;
        KeyScript keys; // after the resize
        int top_line;
        int row;                   // of the screen cursor
        int column;                // of the screen cursor
        const char* before_cursor; // the two cells left of it
    };
    const Step steps[] = {
        {{60, 200}, {}, 47, 5, 152, "yz"}, // the whole line in view
        {{40, 120}, {}, 47, 5, 119, "yz"},
        {{25, 80}, {}, 47, 5, 79, "yz"},
        {{20, 70}, {}, 47, 5, 79, "yz"}, // below 80 x 25 the screen stays 80 x 25
        {{60, 200}, times(2, key::down), 47, 7, 152, "  "}, // line 52; line 50 written back
        {{60, 200}, times(2, key::up), 47, 5, 152, "yz"},
        {{60, 200}, far_down, 105, 42, 8, "45"}, // line 145
        {{25, 80}, {}, 123, 24, 8, "45"},        // its line on the bottom row
        {{60, 200}, {}, 123, 24, 8, "45"},
    };
    for (const Step& step : steps) {
        const std::string name = std::to_string(step.size.columns) + " x " +
                                 std::to_string(step.size.rows) + " at line " +
                                 std::to_string(s.ed.window().cursor_line_number);
        s.host.push_resize(step.size);
        push_keys(s, step.keys).run();
        const WindowState& window = s.ed.window();
        EXPECT_EQ(s.pc.video.size(), pc::text_mode_size(step.size)) << name;
        EXPECT_EQ(window.top_line_number, step.top_line) << name;
        EXPECT_EQ(s.cursor_row(), step.row) << name;
        EXPECT_EQ(s.cursor_column(), step.column) << name;
        EXPECT_EQ(s.cursor_row() - window.top_row,
                  window.cursor_line_number - window.top_line_number)
            << name;
        EXPECT_EQ(s.cursor_column() + window.horizontal_offset, s.ed.cursor.column) << name;
        EXPECT_EQ(s.row(1, 68, 12),
                  cursor_fields(window.cursor_line_number, s.ed.cursor.column + 1))
            << name;
        EXPECT_EQ(s.row(s.cursor_row(), s.cursor_column() - 2, 2), step.before_cursor) << name;
    }
    const std::string edited = "main 50 " + repeat('x', 142) + "yz\r\n";
    EXPECT_NE(s.text().find("\r\n" + edited), std::string::npos);
    EXPECT_EQ(s.text().size(), numbered_lines("main", 300, {50}, 142).size() + 2);
}

TEST(ScreenSize, BeforeTheFirstKeyTheTitleLineSpansTheNewWidth) {
    Scenario s;
    s.start();
    s.host.push_resize({30, 100});
    s.run();
    EXPECT_SCREEN(s, {.row = 0,
                      .rows = "  TARN 1.0  -  the programmer's editor" + repeat(' ', 62) + "|",
                      .attributes = repeat('s', 100) + "|",
                      .legend = {{'s', 0x30}}});
    EXPECT_EQ(s.cursor_row(), 2);
    EXPECT_EQ(s.cursor_column(), 0);
}

// The divider keeps its share of the rows through resizes and comes back to its row; F7 and F9
// reach the limits of the screen they are on.
TEST(ScreenSize, TheDividerKeepsItsShare) {
    Scenario s;
    start_with(s, pc::standard_screen, numbered_lines("main", 100), numbered_lines("second", 100));
    s.press(key::f7, 3).run(); // main window rows 2 to 9
    ASSERT_EQ(s.ed.windows.divider_row, 10);
    struct Step {
        ScreenSize size;
        uint16_t key_word; // pressed after the resize
        int presses;
        int divider_row;
    };
    const Step steps[] = {
        {{60, 200}, key::f9, 0, 23},  // 8 of 22 rows, 21 of 57
        {{40, 120}, key::f9, 0, 15},  // 13 of 37
        {{25, 80}, key::f9, 0, 10},   // back where it was
        {{60, 200}, key::f9, 1, 24},  // moved: 22 of 57
        {{25, 80}, key::f9, 0, 10},   // 9 of 22 rows, rounded to 8
        {{60, 200}, key::f9, 40, 58}, // the main window down to row 57
        {{25, 80}, key::f9, 0, 23},   // 21 of 22
        {{60, 200}, key::f7, 70, 3},  // the main window on row 2 alone
        {{250, 500}, key::f7, 0, 6},  // 4 of 247
    };
    for (const Step& step : steps) {
        s.host.push_resize(step.size);
        s.press(step.key_word, step.presses).run();
        const std::string name = std::to_string(step.size.rows) + " rows";
        EXPECT_EQ(s.ed.windows.divider_row, step.divider_row) << name;
        EXPECT_EQ(s.ed.window(Window::Main).bottom_row, step.divider_row - 1) << name;
        EXPECT_EQ(s.ed.window(Window::Secondary).top_row, step.divider_row + 1) << name;
        EXPECT_EQ(s.ed.window(Window::Secondary).bottom_row, s.pc.video.rows() - 1) << name;
        EXPECT_EQ(s.row(step.divider_row, 0, 3), "\x20\xC4\xC4") << name;
    }
}

// The first cell where the region of two screens differ, or nothing.
std::optional<std::string> first_difference(const pc::Screen& a, const pc::Screen& b, int rows,
                                            int columns, int from_row = 0, int from_column = 0) {
    for (int row = from_row; row < rows; ++row) {
        for (int column = from_column; column < columns; ++column) {
            if (a.character(row, column) != b.character(row, column) ||
                a.attribute(row, column) != b.attribute(row, column)) {
                return "row " + std::to_string(row) + ", column " + std::to_string(column);
            }
        }
    }
    return std::nullopt;
}

// Every menu, dialog, box and tool keeps its place and size at the top left: the screen's first
// 80 x 25 cells are those of the 80 x 25 screen after the same keys, every other cell is as it
// was, and so again once it has closed.
TEST(ScreenSize, MenusDialogsAndToolsStayAtTheTopLeft) {
    struct Case {
        const char* what;
        KeyScript keys;
        KeyScript closing; // empty: the tool stays
    };
    const Case cases[] = {
        {"the Main menu", {key::f2}, {key::escape}},
        {"the Options dialog", {key::f2, "o"}, {key::escape}},
        {"the search mode chooser", {key::f4, "f"}, {key::escape}},
        {"the Find dialog", {key::f4, "f", key::enter}, {key::escape}},
        {"the file name prompt", {key::f2, "l"}, {key::escape}},
        {"the error box", {key::f3, "c"}, {key::escape}},
        {"the save question", {"x", key::f2, "n"}, {key::escape}},
        {"the help screen", {key::f1, "p"}, {}},
        {"the ASCII table", {key::f1, "a"}, {}},
        {"the key-code viewer", {key::f1, "k"}, {}},
        {"the calculator", {key::f1, "c"}, {}},
        {"the macro definition", {key::ctrl_function(10)}, {key::escape}},
    };
    const std::string text = numbered_lines("main", 100, {1, 30}, 300);
    for (const Case& c : cases) {
        Scenario standard;
        start_with(standard, pc::standard_screen, text);
        push_keys(standard, c.keys).run();
        Scenario large;
        start_with(large, {60, 200}, text);
        const pc::Screen before = large.pc.video.screen();
        push_keys(large, c.keys).run();
        const pc::Screen& screen = large.pc.video.screen();
        EXPECT_EQ(first_difference(screen, standard.pc.video.screen(), 25, 80), std::nullopt)
            << c.what;
        EXPECT_EQ(first_difference(screen, before, 60, 200, 0, 80), std::nullopt) << c.what;
        EXPECT_EQ(first_difference(screen, before, 60, 80, 25), std::nullopt) << c.what;
        EXPECT_EQ(large.cursor_row(), standard.cursor_row() == 25 ? 60 : standard.cursor_row())
            << c.what;
        EXPECT_EQ(large.cursor_column(), standard.cursor_column()) << c.what;
        if (!c.closing.empty()) {
            push_keys(standard, c.closing).run();
            push_keys(large, c.closing).run();
            EXPECT_EQ(first_difference(screen, standard.pc.video.screen(), 25, 80), std::nullopt)
                << c.what << " closed";
            EXPECT_EQ(first_difference(screen, before, 60, 200, 0, 80), std::nullopt)
                << c.what << " closed";
            EXPECT_EQ(first_difference(screen, before, 60, 80, 25), std::nullopt)
                << c.what << " closed";
        }
    }
}

// Graf keeps its 80 x 25 picture, drawn as on the 80 x 25 screen, on a screen of its own size, so
// that the rest of the terminal stays blank; a resize meanwhile is taken when it ends.
TEST(ScreenSize, GrafKeepsItsPictureOf80By25) {
    const std::string text = numbered_lines("main", 100, {1}, 300);
    Scenario standard;
    start_with(standard, pc::standard_screen, text);
    push_keys(standard, {key::f3, "g", "abc"}).run();
    Scenario large;
    start_with(large, {60, 200}, text);
    push_keys(large, {key::f3, "g", "abc"}).run();
    ASSERT_EQ(large.pc.video.size(), pc::standard_screen);
    EXPECT_EQ(first_difference(large.pc.video.screen(), standard.pc.video.screen(), 25, 80),
              std::nullopt);
    EXPECT_EQ(large.cursor_row(), standard.cursor_row());
    EXPECT_EQ(large.cursor_column(), standard.cursor_column());

    large.host.push_resize({40, 120});
    large.press(key::escape).run();
    EXPECT_EQ(large.pc.video.size(), (ScreenSize{40, 120}));
    EXPECT_EQ(large.ed.window().bottom_row, 39);
    EXPECT_EQ(large.row(2, 110, 10), repeat('x', 10));
    EXPECT_EQ(large.row(39, 0, 8), "main 38 ");
    EXPECT_EQ(large.cursor_row(), 2);
}

// The mouse reaches every row and column of the windows: a click far right in the lower window
// of a 200 x 60 screen makes it active with the cursor on that cell, in its line's columns.
TEST(ScreenSize, AClickReachesEveryColumnOfTheWindows) {
    Scenario s;
    start_with(s, {60, 200}, numbered_lines("main", 100), numbered_lines("second", 100, {15}, 200));
    s.click(45, 150).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.cursor_row(), 45);
    EXPECT_EQ(s.cursor_column(), 150);
    EXPECT_EQ(s.ed.window().cursor_line_number, 15);
    EXPECT_EQ(s.row(1, 68, 12), cursor_fields(15, 151));
}

// A resize while a menu is open leaves the menu as it is; the screen takes the new size once the
// menu has closed.
TEST(ScreenSize, AResizeWithAMenuOpenIsTakenWhenItCloses) {
    Scenario with_menu; // the menu's first item chosen, the second one then
    start_with(with_menu, {60, 200}, numbered_lines("main", 100));
    with_menu.press(key::f2).press(key::down).run();
    for (const bool closed : {false, true}) {
        Scenario s;
        start_with(s, {60, 200}, numbered_lines("main", 100));
        s.press(key::f2);
        s.host.push_resize({30, 100});
        s.press(key::down);
        if (closed) {
            s.press(key::escape);
        }
        s.run();
        if (!closed) {
            EXPECT_EQ(s.pc.video.size(), (ScreenSize{60, 200}));
            EXPECT_EQ(first_difference(s.pc.video.screen(), with_menu.pc.video.screen(), 60, 200),
                      std::nullopt);
        } else {
            EXPECT_EQ(s.pc.video.size(), (ScreenSize{30, 100}));
            EXPECT_EQ(s.row(29, 0, 8), "main 28 ");
            EXPECT_EQ(s.attribute(1, 99), 0x30);
            EXPECT_EQ(s.cursor_row(), 2);
        }
    }
}

// A resize while a program runs reaches the program on its terminal; the editor takes the new
// size when it comes back, from the shell and from a compiler alike.
TEST(ScreenSize, AfterAProgramTheScreenHasTheNewSize) {
    struct Case {
        const char* what;
        KeyScript keys;
    };
    const Case cases[] = {{"the shell", {key::f2, "d"}}, {"the compiler", {key::f6, "c"}}};
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write("cc", "#!/bin/sh\n");
        chmod((dir / "cc").c_str(), 0755);
        dir.write("main.c", numbered_lines("main", 100));
        Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        s.host.set_environment({"SHELL=" + (dir / "cc").string()});
        s.host.set_screen_size({60, 200});
        s.start({"main.c"});
        std::fill(s.ed.config.compiler.path.begin(), s.ed.config.compiler.path.end(), ' ');
        s.ed.config.compiler.path[0] = 'C';
        s.ed.config.compiler.path[1] = 'C';
        s.host.resize_in_program({40, 120});
        push_keys(s, c.keys).run();
        ASSERT_EQ(s.host.programs_run().size(), 1u) << c.what;
        EXPECT_EQ(s.pc.video.size(), (ScreenSize{40, 120})) << c.what;
        EXPECT_EQ(s.ed.window().bottom_row, 39) << c.what;
        EXPECT_EQ(s.row(39, 0, 8), "main 38 ") << c.what;
        EXPECT_EQ(s.attribute(0, 119), 0x30) << c.what;
        EXPECT_EQ(s.cursor_row(), 2) << c.what;
    }
}

} // namespace
} // namespace tarn
