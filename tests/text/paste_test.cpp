// A paste in the text goes in as it stands, as one change: line ends split lines, nothing is
// indented or added, tabs are expanded, and a paste that does not fit changes nothing.
#include "text/pasted_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "key_script.h"
#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::push_keys;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

const std::string four_lines = "alpha\r\nbeta\r\ngamma\r\nzeta\r\n";

const auto& message = testing::error_box_message;

// A row of the window without its trailing blanks.
std::string shown(const Scenario& s, int row) {
    std::string text = s.row(row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The line and column fields of the status row.
std::string place(const Scenario& s) {
    return s.row(1, 68, 12);
}

struct PasteCase {
    const char* name;
    std::string text;   // the text before
    KeyScript keys;     // typed before the paste
    std::string pasted; // as the terminal sends it
    std::string after;  // the text after
    const char* place;  // the cursor's line and column on the status row
    int beeps = 0;
};

TEST(Paste, LandsAsItWasCopied) {
    // clang-format off
    const std::vector<PasteCase> cases = {
        {"LF line ends, in the middle of a line", four_lines, {key::down, key::right},
         "one\ntwo\nthree\n", "alpha\r\nbone\r\ntwo\r\nthree\r\neta\r\ngamma\r\nzeta\r\n",
         "5      1    "},
        {"the same in insert mode", four_lines, {key::insert, key::down, key::right},
         "one\ntwo\nthree\n", "alpha\r\nbone\r\ntwo\r\nthree\r\neta\r\ngamma\r\nzeta\r\n",
         "5      1    "},
        {"CR LF line ends, the last line joins the rest", four_lines, {key::down},
         "one\r\ntwo", "alpha\r\none\r\ntwobeta\r\ngamma\r\nzeta\r\n", "3      4    "},
        {"lone CR line ends (no indentation is added)", "    x\r\n", {key::end},
         "a\r  b\rc", "    xa\r\n  b\r\nc\r\n", "3      2    "},
        {"one line, in the middle", "abcd\r\n", {key::right, key::right}, "XY", "abXYcd\r\n",
         "1      5    "},
        {"beyond the end of the line blanks fill up to the cursor", "ab\r\n",
         {key::tab, key::tab}, "xy", "ab      xy\r\n", "1      11   "},
        {"a first line that is empty adds no blanks", "ab\r\n", {key::tab, key::tab},
         "\nq", "ab\r\nq\r\n", "2      2    "},
        {"tabs at the tab size, the first line from the cursor's column", "ab\r\n",
         {key::end}, "\tx\n\t\ty", "ab  x\r\n        y\r\n", "2      10   "},
        {"on the end line below a last line without CR LF", "last", {key::down}, "new\n",
         "last\r\nnew\r\n", "3      1    "},
        {"in an empty text", "", {}, "int x;\n", "int x;\r\n", "2      1    "},
        {"UTF-8, each character itself (shown here as ?)", "\r\n", {},
         "caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC \xE2\x94\x80\x1A", "caf\x82 ?? \xC4 \r\n",
         "1      11   ", 0},
    };
    // clang-format on
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.start();
        s.load_text(c.text);
        push_keys(s, c.keys);
        s.host.push_paste(c.pasted);
        s.run();
        EXPECT_EQ(s.text(), c.after);
        EXPECT_EQ(place(s), c.place);
        EXPECT_EQ(s.host.beeps(), c.beeps);
        EXPECT_EQ(s.ed.window().change_flags, edited_flags);
        EXPECT_EQ(message(s), "");
    }
}

TEST(Paste, TheWindowAndTheStatusRowShowItAtOnce) {
    Scenario s;
    s.start();
    s.load_text(four_lines);
    s.press(key::down).press(key::right);
    s.host.push_paste("one\ntwo\nthree\n");
    s.run();
    const std::vector<std::string> rows = {"alpha", "bone", "two", "three", "eta", "gamma"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(shown(s, static_cast<int>(2 + i)), rows[i]);
    }
    EXPECT_EQ(s.row(1, 27, 6), "44    "); // the file size
    EXPECT_EQ(s.cursor_row(), 6);
    EXPECT_EQ(s.cursor_column(), 0);
    // A key typed after the paste goes on from there.
    s.type("Z").run();
    EXPECT_EQ(shown(s, 6), "Zta");
}

TEST(Paste, SixtyKilobytesLandInOneGo) {
    // As many screen updates as for one short line: the paste is not typed key by key.
    int presents[2] = {};
    for (const size_t kilobytes : {0, 60}) {
        std::string lines = "x\n";
        while (lines.size() < kilobytes * 1024) {
            lines += repeat('p', 59) + "\n";
        }
        Scenario s;
        s.start();
        s.host.push_paste(lines);
        s.run();
        const auto line_ends = static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n'));
        EXPECT_EQ(s.text().size(), lines.size() + line_ends); // a CR before each LF
        presents[kilobytes > 0] = s.host.presents();
    }
    EXPECT_EQ(presents[1], presents[0]);
}

TEST(Paste, ALongPasteMovesTheWindowToItsEnd) {
    Scenario s;
    s.start();
    s.load_text("top\r\nend\r\n");
    s.press(key::down);
    std::string pasted;
    for (int i = 1; i <= 40; ++i) {
        pasted += "line " + std::to_string(i) + "\n";
    }
    pasted += repeat('x', 100);
    s.host.push_paste(pasted);
    s.run();
    EXPECT_EQ(place(s), "42     101  ");
    EXPECT_EQ(s.ed.window().top_line_number, 20);
    EXPECT_EQ(s.cursor_row(), 24); // the bottom row
    EXPECT_EQ(s.cursor_column(), 79);
    EXPECT_EQ(s.ed.window().horizontal_offset, 21);
    EXPECT_EQ(shown(s, 24), repeat('x', 79) + "e");
    EXPECT_EQ(shown(s, 23), "");
    s.press(key::home).press(key::up).run();
    EXPECT_EQ(shown(s, 23), "line 40");
}

TEST(Paste, WhatDoesNotFitChangesNothing) {
    struct Case {
        const char* name;
        std::string text;
        std::string pasted;
        const char* message;
    };
    std::string long_text;
    while (long_text.size() < 65500) {
        long_text += repeat('x', 98) + "\r\n";
    }
    const Case cases[] = {
        {"a pasted line longer than the line buffer holds", "ab\r\n", repeat('y', 65536),
         "LINE TOO BIG"},
        {"a paste beyond the text segment", long_text, repeat('z', 20) + "\n" + repeat('z', 20),
         "TEXT BUFFER IS FULL"},
        {"tabs expanded beyond it", long_text, "\t\t\t\t\t\t\t\t\t\t", "TEXT BUFFER IS FULL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.start();
        s.load_text(c.text);
        s.host.push_paste(c.pasted);
        s.run();
        EXPECT_EQ(message(s), c.message);
        EXPECT_EQ(s.text(), c.text);
        EXPECT_EQ(place(s), "1      1    ");
        EXPECT_EQ(s.ed.window().change_flags, 0);
    }
    // A pasted line of exactly 254 characters fits; the cursor stands on its last one.
    Scenario s;
    s.start();
    s.host.push_paste(repeat('y', 254));
    s.run();
    EXPECT_EQ(s.text(), repeat('y', 254));
    EXPECT_EQ(place(s), "1      254  ");
}

// Lines longer than 254 characters are lines like any others: a paste that makes one lands, and
// the cursor stands just after the pasted text.
TEST(Paste, LongLinesLand) {
    struct Case {
        const char* name;
        std::string pasted;
        std::string text;  // after the paste, into "abc" with the cursor before the "a"
        const char* place; // line and column of the cursor
    };
    const Case cases[] = {
        {"the first line with the rest of the cursor line", repeat('y', 252),
         repeat('y', 252) + "abc\r\n", "1      253  "},
        {"a long last line", "one\n" + repeat('y', 300), "one\r\n" + repeat('y', 300) + "abc\r\n",
         "2      301  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        s.start();
        s.load_text("abc\r\n");
        s.host.push_paste(c.pasted);
        s.run();
        EXPECT_EQ(message(s), "");
        EXPECT_EQ(s.text(), c.text);
        EXPECT_EQ(place(s), c.place);
    }
}

TEST(Paste, ClosesAnErrorBoxAndStillLands) {
    test::TempDir dir;
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.host.push_paste("first line\nsecond\n");
    s.start({"MISSING.TXT"}); // "CAN'T OPEN FILE" waits for a key
    s.run();
    EXPECT_EQ(message(s), "");
    EXPECT_EQ(s.text(), "first line\r\nsecond\r\n");
}

TEST(Paste, InAFieldTypesItsFirstLine) {
    Scenario s;
    s.start();
    s.load_text("one\r\na needle\r\n");
    push_keys(s, {key::f4, "f", key::enter});
    s.host.push_paste("need\tle\nsecond line");
    s.type("x");
    s.run();
    // The field takes upper case; the tab went in as a blank; the key after the paste follows.
    EXPECT_EQ(s.row(6, 9, 10), "NEED LEX  ");
    EXPECT_EQ(s.text(), "one\r\na needle\r\n");

    Scenario t;
    t.start();
    t.load_text("one\r\na needle\r\n");
    push_keys(t, {key::f4, "f", key::enter});
    t.host.push_paste("needle\nsecond line");
    t.press(key::f10).run(); // waits at the occurrence
    EXPECT_EQ(place(t), "2      3    ");
}

TEST(Paste, InTheSavePromptNamesTheFile) {
    test::TempDir dir;
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start();
    s.host.push_paste("int main(void)\n{\n\treturn 0;\n}\n");
    push_keys(s, {key::f2, "s"});
    s.host.push_paste("main.c\nignored");
    s.press(key::enter).run();
    // The prompt may keep the case of the name or not; the file holds the text as pasted, with
    // the tab expanded.
    const std::vector<std::string> names = dir.names();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0] == "main.c" || names[0] == "MAIN.C") << names[0];
    EXPECT_EQ(dir.read(names[0]), "int main(void)\n{\n    return 0;\n}\n");
}

} // namespace
} // namespace tarn
