// Undo (Alt+Backspace) and redo (F12): every kind of change is taken back to the text and the
// cursor as they were before it and made again as they were after it, a long random session
// undoes to the loaded text and redoes to its end byte for byte, and the changed flag is off at
// the text last saved.
#include "text/undo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/line_buffer.h"
#include "text/text_files.h"
#include "text/window_state.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;

const uint16_t undo_key = key::alt_backspace;
const uint16_t redo_key = key::f12;

// The text, and where the cursor and the window stand.
struct Seen {
    std::string text;
    uint64_t line = 0;
    size_t column = 0;
    uint64_t top = 0;
    int row = 0;
    int screen_column = 0;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "line " << seen.line << " column " << seen.column << " top " << seen.top << " at "
               << seen.row << "," << seen.screen_column << " text [" << seen.text << "]";
}

// The cursor line's edits are written into the text first, as the undo key writes them.
Seen seen(Scenario& s) {
    commit_if_loaded(s.ed);
    const WindowState& window = s.ed.window();
    return {s.text(),       window.cursor_line_number, s.ed.cursor.column, window.top_line_number,
            s.cursor_row(), s.cursor_column()};
}

Scenario& press(Scenario& s, uint16_t word) {
    s.press(word).run();
    return s;
}

const std::string three_lines = "alpha beta\r\ngamma\r\ndelta\r\n";

struct ChangeCase {
    const char* name;
    std::string text;
    KeyScript before; // puts the cursor where the change is made
    KeyScript change;
    std::string pasted = {}; // a paste after the change's keys
};

TEST(Undo, EveryKindOfChangeIsUndoneAndRedone) {
    const uint16_t edit_menu = key::f3;
    // clang-format off
    const std::vector<ChangeCase> cases = {
        {"characters typed over others", three_lines, {key::down, key::right}, {"XYZ"}},
        {"characters inserted", three_lines, {key::insert, key::right, key::right}, {"12"}},
        {"Backspace and Del", three_lines, {key::end}, {key::backspace, key::left, key::del}},
        {"a typed line feed splits the line", three_lines, {key::right, key::right},
         {key::ctrl_enter}},
        {"a special character", three_lines, {key::down}, {key::alt('a')}},
        {"a line deleted", three_lines, {key::down}, {key::ctrl_function(4)}},
        {"a line added", three_lines, {key::down, key::right}, {key::alt_function(3)}},
        {"a line cut", three_lines, {key::down, key::down}, {key::alt_function(1)}},
        {"lines joined", three_lines, {}, {key::alt_function(2)}},
        {"the rest of a line deleted", three_lines, {key::right, key::right},
         {key::ctrl_function(1)}},
        {"words inserted", three_lines,
         {key::alt_function(10), key::right, key::right, key::right, key::alt_function(10),
          key::down, key::home},
         {key::f8}},
        {"a block moved", three_lines,
         {key::f10, key::f10, edit_menu, "d", key::down, key::down},
         {edit_menu, "i"}},
        {"a block deleted", three_lines, {key::down, key::f10, key::down, key::f10},
         {edit_menu, "d"}},
        {"a block copied in", three_lines,
         {key::f10, key::down, key::f10, edit_menu, "c", key::down},
         {edit_menu, "i"}},
        {"one replacement of Change", three_lines, {},
         {key::f4, "c", key::enter, "a", key::enter, "A", key::f10, key::enter, key::escape}},
        {"Change's replacement of all", three_lines, {},
         {key::f4, "c", key::enter, "a", key::enter, "oo", key::f10, "A"}},
        {"a paste", three_lines, {key::down, key::right}, {}, "one\ntwo\n"},
        {"a paste on the end line", "last", {key::down}, {}, "new\n"},
    };
    // clang-format on
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.start();
        s.load_text(c.text);
        push_keys(s, c.before).run();
        const Seen before = seen(s);
        push_keys(s, c.change);
        if (!c.pasted.empty()) {
            s.host.push_paste(c.pasted);
        }
        s.run();
        const Seen after = seen(s);
        ASSERT_NE(after.text, before.text);
        EXPECT_EQ(seen(press(s, undo_key)), before);
        EXPECT_EQ(seen(press(s, redo_key)), after);
        EXPECT_EQ(seen(press(s, undo_key)).text, before.text);
    }
}

// Ctrl+F4, then Alt+Backspace: the line is back where it was, the window and the status row as
// before the deletion.
TEST(Undo, ADeletedLineComesBackWhereItWas) {
    Scenario s;
    s.start();
    s.load_text(three_lines);
    push_keys(s, {key::down, key::right, key::right, key::ctrl_function(4)}).run();
    EXPECT_SCREEN(s, {.row = 1, .column = 0, .rows = R"(
           Time: 12:00  File Size: 20      Edit File:               Cursor: 2      1    |
        alpha beta                                                                      |
        delta                                                                           |
                                                                                        |
                                                                                        |
        )"});
    press(s, undo_key);
    EXPECT_SCREEN(s, {.row = 1, .column = 0, .rows = R"(
           Time: 12:00  File Size: 27      Edit File:               Cursor: 2      3    |
        alpha beta                                                                      |
        gamma                                                                           |
        delta                                                                           |
                                                                                        |
        )"});
}

// The Edit menu's Undo forgets the edits of the cursor line as a step of its own: undo gives them
// back, and undo again the line as it was.
TEST(Undo, TheEditMenusUndoIsAStep) {
    Scenario s;
    s.start();
    s.load_text(three_lines);
    push_keys(s, {key::down, "xy", key::f3, "u"}).run();
    EXPECT_EQ(s.text(), three_lines);
    EXPECT_EQ(seen(press(s, undo_key)).text, "alpha beta\r\nxymma\r\ndelta\r\n");
    EXPECT_EQ(seen(press(s, undo_key)).text, three_lines);
    EXPECT_EQ(seen(press(s, redo_key)).text, "alpha beta\r\nxymma\r\ndelta\r\n");
    EXPECT_EQ(seen(press(s, redo_key)).text, three_lines);
}

// Delete to end of line and Insert Words are steps of their own among the characters typed into
// the line; the Edit menu's Undo still forgets every edit of the line, those before them too.
TEST(Undo, CommandsInTheCursorLineAreStepsOfTheirOwn) {
    Scenario s;
    s.start();
    s.load_text(three_lines);
    push_keys(s, {key::alt_function(10), key::right, key::alt_function(10), key::home, "XY",
                  key::ctrl_function(1), key::f8, "Z"})
        .run();
    // Z is typed over the first of the inserted words' characters.
    for (const char* line : {"XYZl", "XYal", "XY", "XYpha beta"}) {
        EXPECT_EQ(seen(s).text, std::string(line) + "\r\ngamma\r\ndelta\r\n");
        press(s, undo_key);
    }
    EXPECT_EQ(seen(s).text, three_lines);

    push_keys(s, {"XY", key::ctrl_function(1), "Z", key::f3, "u"}).run();
    EXPECT_EQ(s.text(), three_lines);
    EXPECT_EQ(seen(press(s, undo_key)).text, "XYZ\r\ngamma\r\ndelta\r\n");
}

// Undo and redo with nothing to do say so on the top row, and a new change drops what was
// undone.
TEST(Undo, NothingToUndoOrRedoAndANewChangeDropsTheUndone) {
    Scenario s;
    s.start();
    s.load_text(three_lines);
    press(s, undo_key);
    EXPECT_SCREEN(s, {.row = 0, .rows = " Nothing to undo |"});
    push_keys(s, {"X", key::down, "Y", key::down}).run();
    press(s, undo_key);
    press(s, redo_key);
    press(s, redo_key);
    EXPECT_SCREEN(s, {.row = 0, .rows = " Nothing to redo |"});
    press(s, undo_key);
    press(s, undo_key);
    push_keys(s, {"Z", key::down}).run();
    EXPECT_EQ(s.text(), "Zlpha beta\r\ngamma\r\ndelta\r\n");
    press(s, redo_key);
    EXPECT_EQ(s.text(), "Zlpha beta\r\ngamma\r\ndelta\r\n");
    press(s, undo_key);
    EXPECT_EQ(s.text(), three_lines);
}

// Each occurrence that Enter replaces is undone on its own, back to the text before Change.
TEST(Undo, AChangeIsUndoneOccurrenceByOccurrence) {
    Scenario s;
    s.start();
    std::string text;
    for (int i = 0; i < 52; ++i) {
        text += "x = x + x;\r\n";
    }
    s.load_text(text);
    push_keys(s, {key::f4, "c", key::enter, "x", key::enter, "yy", key::f10});
    s.press(key::enter, 156).run();
    std::string changed = text;
    for (size_t at = changed.find('x'); at != std::string::npos; at = changed.find('x', at)) {
        changed.replace(at, 1, "yy");
    }
    ASSERT_EQ(s.text(), changed);
    for (int i = 0; i < 156; ++i) {
        const std::string now = seen(press(s, undo_key)).text;
        ASSERT_EQ(std::count(now.begin(), now.end(), 'x'), i + 1);
    }
    EXPECT_EQ(s.text(), text);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, 0);
}

// The changed flag is off again at the text last saved, whichever way undo and redo reach it;
// a load begins the history again.
TEST(Undo, TheChangedFlagIsOffAtTheTextLastSaved) {
    test::TempDir dir;
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start();
    s.load_text(three_lines);
    set_file_name(s.ed.window(Window::Main).file_name, "saved.txt");
    push_keys(s, {"A", key::down}).run();
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, changed_since_save);
    press(s, undo_key);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, 0); // the text as it was loaded
    press(s, redo_key);
    push_keys(s, {"B"}).run(); // saved with the cursor line's edit in the line buffer
    save_main_file(s.ed);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, 0);
    push_keys(s, {key::down, "C", key::down}).run();
    press(s, undo_key);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, 0);
    press(s, undo_key);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, changed_since_save);
    press(s, redo_key);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, 0);
    // A new change where the saved text had been undone: that text is none the history leads to.
    press(s, undo_key);
    push_keys(s, {key::up, "D", key::down}).run();
    press(s, undo_key);
    EXPECT_EQ(s.ed.window().change_flags & changed_since_save, changed_since_save);
}

// Each window keeps its own history; Alt+F7 changes the one the keys work on.
TEST(Undo, EachWindowHasItsOwnHistory) {
    Scenario s;
    s.start();
    s.load_text(three_lines);
    push_keys(s, {"1", key::down}).run();
    testing::open_secondary_window(s, "other\r\n");
    push_keys(s, {"2", key::down}).run();
    press(s, undo_key);
    EXPECT_EQ(s.text(), "other\r\n");
    press(s, undo_key);
    EXPECT_EQ(s.text(), "other\r\n");
    press(s, key::alt_function(7));
    press(s, undo_key);
    EXPECT_EQ(s.text(), three_lines);
}

// A random session of edits of every kind: each step undone gives the text before it, back to
// the loaded text, and each step redone the text after it, to the last one, byte for byte. The
// text is seen after every edit; an edit whose key writes the cursor line before its own change
// makes two steps: the text between them, which no edit ended, is seen first by undo and then
// compared by redo.
TEST(Undo, ARandomSessionUndoesToTheStartAndRedoesToTheEnd) {
    const std::vector<KeyScript> edits = {
        {"ab"},
        {key::insert, "cd", key::insert},
        {key::backspace},
        {key::del, key::del},
        {key::ctrl_enter},
        {key::ctrl_function(4)},
        {key::alt_function(3)},
        {key::alt_function(1)},
        {key::alt_function(2)},
        {key::ctrl_function(1)},
        {key::f10, key::down, key::f10, key::f3, "d", key::up, key::f3, "i"},
        {key::f3, "u"},
        {key::down},
        {key::up},
        {key::right, key::right},
        {key::home},
        {key::end},
        {key::left},
    };
    std::mt19937 random(28);
    Scenario s(pc::default_memory_kb, pc::colour_text_mode, 4096);
    s.start();
    s.load_text("int main() {\r\n    return 0;\r\n}\r\n");
    const TextHistory& history = s.ed.window().history;
    // The text at each number of steps made; empty where no edit ended.
    std::vector<std::string> texts = {s.text()};
    for (int i = 0; i < 10000; ++i) {
        push_keys(s, edits[random() % edits.size()]).run();
        ASSERT_EQ(history.undone_steps(), 0u);
        texts.resize(history.steps() + 1);
        texts.back() = s.text();
    }
    const auto expect_text = [&](size_t steps) {
        ASSERT_EQ(history.steps(), steps);
        if (texts[steps].empty()) {
            texts[steps] = s.text();
        }
        ASSERT_EQ(s.text(), texts[steps]) << "at step " << steps;
    };
    commit_if_loaded(s.ed);
    texts.resize(history.steps() + 1);
    texts.back() = s.text();
    for (size_t steps = texts.size() - 1; steps > 0; --steps) {
        press(s, undo_key);
        expect_text(steps - 1);
    }
    EXPECT_EQ(s.text(), texts.front());
    for (size_t steps = 1; steps < texts.size(); ++steps) {
        press(s, redo_key);
        expect_text(steps);
    }
}

} // namespace
} // namespace tarn
