// Find and Change through the Search menu: the dialogs, what the search finds and where it shows
// it, the keys at an occurrence, and replacements up to a full text segment.
#include "text/search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "key_script.h"
#include "pc/cp437.h"
#include "scenario.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;
using pc::operator""_cp437;

// The Find and Change dialogs: frame and hint (b), texts (n), mode and fields (r).
const std::vector<testing::Shade> dialog_colours = {{'b', 0x0F}, {'n', 0x07}, {'r', 0x70}};

// The search mode chooser's keys: Enter keeps "A=a ", Up and Enter picks "A<>a".
const KeyScript ignoring_case = {key::enter};
const KeyScript exact = {key::up, key::enter};
constexpr uint16_t space_key = 0x3920;

// The error box's message without its blanks; empty when no box is open.
const auto& message = testing::error_box_message;

// A fresh editor holding the text, after the keys. A script that ends inside a dialog or at an
// occurrence leaves it waiting there, to be read; a test goes on with a fresh editor and a
// longer script.
std::unique_ptr<Scenario> after(const std::string& text, const KeyScript& keys) {
    auto s = std::make_unique<Scenario>();
    s->start();
    s->load_text(text);
    push_keys(*s, keys).run();
    return s;
}

KeyScript operator+(KeyScript a, const KeyScript& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// F4 Find, the mode keys, the text, F10.
KeyScript find_keys(const KeyScript& mode, const char* text) {
    return KeyScript{key::f4, "f"} + mode + KeyScript{text, key::f10};
}

// The file size field for a text of n bytes (shorter than 1,000).
std::string file_size_field(size_t n) {
    const std::string digits = std::to_string(n + 1);
    return digits + std::string(6 - digits.size(), ' ');
}

class SearchTest : public ::testing::Test {
  protected:
    SearchTest() { s.start(); }

    Scenario& find(const KeyScript& mode, const char* text) {
        return push_keys(s, find_keys(mode, text));
    }
    // The line and column that the status row shows.
    std::string place() const { return s.row(1, 68, 12); }

    Scenario s;
};

TEST_F(SearchTest, TheDialogsShowTheirTextsAndTheHintChangesAfterTheMode) {
    const KeyScript open_find = {key::f4, "f"};
    auto t = after("text\r\n", open_find); // the chooser waits
    // The frame and the hint in bold (b), the mode and the field in reverse (r).
    EXPECT_SCREEN(*t, {.row = 1,
                       .column = 1,
                       .rows = R"(
        ╒═Find:════════════════════════════════════════════╕|
        │                                                  │|
        │            Select Search Mode: A=a               │|
        │                                                  │|
        │                                                  │|
        │ Find:                                            │|
        │                                                  │|
        │                                                  │|
        │       ◄Use arrow keys and Enter to SELECT►       │|
        └──────────────────────────────────────────────────┘|
        )",
                       .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnrrrrnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                       .legend = dialog_colours,
                       .cursor = testing::hidden_cursor});

    t = after("text\r\n", open_find + exact); // the form waits
    EXPECT_SCREEN(*t, {.row = 1,
                       .column = 1,
                       .rows = R"(
        ╒═Find:════════════════════════════════════════════╕|
        │                                                  │|
        │            Select Search Mode: A<>a              │|
        │                                                  │|
        │                                                  │|
        │ Find: ^                                           │|
        │                                                  │|
        │                                                  │|
        │           ◄Press F10 to BEGIN SEARCH►            │|
        └──────────────────────────────────────────────────┘|
        )",
                       .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnrrrrnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                       .legend = dialog_colours});

    // Esc in the form cancels: no search, the screen comes back, the typed text stays. The
    // next dialog, Change, proposes the mode and the text again; Esc in its chooser keeps the
    // mode and goes on to the form.
    const KeyScript cancelled_find = open_find + exact + KeyScript{"xyz", key::escape};
    t = after("text\r\n", cancelled_find);
    EXPECT_EQ(t->row(2, 0, 6), "text  ");
    EXPECT_EQ(t->row(1, 68, 12), "1      1    ");
    EXPECT_EQ(message(*t), "");
    EXPECT_EQ(std::string(t->ed.search.search_text.data(), 3), "xyz");

    t = after("text\r\n", cancelled_find + KeyScript{key::f4, "c", key::down, key::escape});
    EXPECT_SCREEN(*t, {.row = 1,
                       .column = 1,
                       .rows = R"(
        ╒═Change:══════════════════════════════════════════╕|
        │                                                  │|
        │            Select Search Mode: A<>a              │|
        │                                                  │|
        │Change: ^xyz                                       │|
        │                                                  │|
        │    To:                                           │|
        │                                                  │|
        │           ◄Press F10 to BEGIN SEARCH►            │|
        └──────────────────────────────────────────────────┘|
        )",
                       .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnrrrrnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                       .legend = dialog_colours});

    // The search field of "A=a " turns letters into upper case, the replacement keeps them.
    t = after("text\r\n", KeyScript{key::f4, "c", key::enter, "ab", key::down, "cd", key::escape});
    EXPECT_EQ(std::string(t->ed.search.search_text.data(), 3), "AB ");
    EXPECT_EQ(std::string(t->ed.search.replacement_text.data(), 3), "cd ");
}

// Where the search finds the text: the line and column on the status row after Enter, or the
// end of the text.
TEST_F(SearchTest, WhatTheSearchFinds) {
    struct Case {
        const char* name;
        const KeyScript* mode;
        const char* typed;
        std::string text;
        const char* found; // line and column as the status row shows them; "" for none
    };
    const Case cases[] = {
        {"letters in any case", &ignoring_case, "abc", "x\r\nzz aBc\r\n", "2      4    "},
        {"exact letters only", &exact, "abc", "ABC aBc\r\nabc\r\n", "2      1    "},
        {"accented letters as they are", &ignoring_case, "\x84", "\x8E\x84\r\n", "1      2    "},
        {"inside a failed partial match", &ignoring_case, "aab", "aaab\r\n", "1      2    "},
        {"not across two lines", &ignoring_case, "bc", "ab\r\ncd\r\n", ""},
        {"leading blanks count, trailing do not", &ignoring_case, " b  ", "ab b\r\nb",
         "1      3    "},
        {"an empty field finds a blank", &ignoring_case, "", "ab\r\nc d\r\n", "2      2    "},
        {"after a line feed without CR", &ignoring_case, "b", "a\nb\r\n", "2      1    "},
        {"after an empty line of a line feed alone", &ignoring_case, "b", "a\r\n\nb\r\n",
         "3      1    "},
        {"behind a CR that no line feed follows", &ignoring_case, "cd", "ab\rcd\r\n",
         "1      4    "},
        {"the last line without CR LF", &ignoring_case, "end", "x\r\nthe end", "2      5    "},
        {"nothing in an empty text", &ignoring_case, "a", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario t;
        t.start();
        t.load_text(c.text);
        push_keys(t, {key::f4, "f"});
        push_keys(t, *c.mode);
        push_keys(t, {c.typed, key::f10}).run(); // waits at the occurrence or in the box
        if (*c.found) {
            EXPECT_EQ(t.row(1, 68, 12), c.found);
            EXPECT_EQ(message(t), "");
        } else {
            EXPECT_EQ(message(t), "END OF TEXT");
        }
    }
}

TEST_F(SearchTest, LettersTypedExactlyAreFoundInAnyCaseLater) {
    s.load_text("ABC\r\nabc\r\n");
    find(exact, "abc").press(key::enter).run();
    EXPECT_EQ(place(), "2      1    ");
    // The same lower-case text without typing it again, now regardless of case.
    push_keys(s, {key::f4, "f", key::down, key::enter, key::f10, key::enter}).run();
    EXPECT_EQ(place(), "1      1    ");
}

TEST_F(SearchTest, AnOccurrenceIsShownOnTheTopRowScrolledToItsColumn) {
    struct Case {
        int column; // of the occurrence, from 0
        int tail;   // characters after it in its line
        int horizontal_offset;
        int screen_column;
        const char* status; // the column on the status row
    };
    // The window scrolls as far as the line lets the cursor go: 174 columns on a line of up to
    // 254 characters, up to the column after the last character on a longer one.
    const Case cases[] = {
        {5, 0, 0, 5, "6    "},       {100, 0, 30, 70, "101  "},
        {245, 0, 174, 71, "246  "},  // a line of 250 characters
        {279, 20, 209, 70, "280  "}, // a word in column 280 of a longer line
        {300, 0, 226, 74, "301  "},  // at the end of a line of 305
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        Scenario t;
        t.start();
        t.load_text(repeat('-', 30) + "\r\n" + repeat('-', c.column) + "found" +
                    repeat('-', c.tail) + "\r\n");
        push_keys(t, {key::f4, "f", key::enter, "found", key::f10})
            .run(); // waits at the occurrence
        EXPECT_EQ(t.ed.window().top_line_number, 2);
        EXPECT_EQ(t.ed.window().horizontal_offset, c.horizontal_offset);
        EXPECT_EQ(t.cursor_row(), 2);
        EXPECT_EQ(t.cursor_column(), c.screen_column);
        EXPECT_EQ(t.row(1, 75, 5), c.status);
        EXPECT_EQ(t.row(1, 68, 1), "2");
        EXPECT_EQ(t.row(2, c.screen_column, 5), "found");
    }
}

std::string numbered_lines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "line " + std::to_string(i) + (i % 10 == 0 ? " mark" : "") + "\r\n";
    }
    return text;
}

TEST_F(SearchTest, KeysAtAnOccurrence) {
    const std::string text = numbered_lines(60);
    // The search starts on line 5 but scans from line 1. Other keys, extended keys among them,
    // are ignored; Space goes on to the next occurrence.
    const KeyScript at_line_20 = KeyScript{key::down, key::down, key::down, key::down} +
                                 find_keys(ignoring_case, "mark") +
                                 KeyScript{"x", key::f1, key::alt('d'), " "};
    auto t = after(text, at_line_20);
    EXPECT_EQ(t->ed.window().top_line_number, 20);
    EXPECT_EQ(t->row(2, 0, 12), "line 20 mark");
    EXPECT_EQ(t->row(1, 68, 12), "20     9    ");
    EXPECT_EQ(t->text(), text);

    // Esc goes back to the line where the search began, at the top of the window.
    t = after(text, at_line_20 + KeyScript{key::escape});
    EXPECT_EQ(t->ed.window().top_line_number, 5);
    EXPECT_EQ(t->row(2, 0, 7), "line 5 ");
    EXPECT_EQ(t->row(1, 68, 12), "5      1    ");
    EXPECT_EQ(t->cursor_row(), 2);
    EXPECT_EQ(t->cursor_column(), 0);

    // Enter in Find stays at the occurrence, with the cursor in column 1 of the top row.
    t = after(text, at_line_20 + KeyScript{key::enter});
    EXPECT_EQ(t->row(2, 0, 12), "line 20 mark");
    EXPECT_EQ(t->row(1, 68, 12), "20     1    ");
    EXPECT_EQ(t->cursor_row(), 2);
    EXPECT_EQ(t->cursor_column(), 0);
    EXPECT_EQ(t->ed.window().cursor_line_number, t->ed.window().top_line_number);
    EXPECT_EQ(t->ed.window().change_flags, 0);

    // Past the last occurrence: back on the line where the search began, then END OF TEXT.
    const KeyScript past_the_last = at_line_20 + KeyScript{" ", " ", " ", " ", " "};
    t = after(text, past_the_last);
    EXPECT_EQ(message(*t), "END OF TEXT");
    EXPECT_EQ(t->ed.window().top_line_number, 5);
    EXPECT_EQ(t->row(2, 0, 7), "line 5 ");
    t = after(text, past_the_last + KeyScript{key::escape});
    EXPECT_EQ(message(*t), "");
    EXPECT_EQ(t->row(1, 68, 12), "5      1    ");
    EXPECT_EQ(t->cursor_row(), 2);
    EXPECT_EQ(t->cursor_column(), 0);
}

TEST_F(SearchTest, TheSearchWorksInTheActiveWindow) {
    s.load_text("main fish\r\n");
    testing::open_secondary_window(s, "one\r\ntwo fish\r\n");
    push_keys(s, find_keys(ignoring_case, "fish") + KeyScript{key::enter}).run();
    EXPECT_EQ(s.ed.windows.active_window, Window::Secondary);
    EXPECT_EQ(s.row(14, 0, 8), "two fish");
    EXPECT_EQ(s.row(2, 0, 9), "main fish");
    EXPECT_EQ(s.cursor_row(), 14);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(s.ed.window().cursor_line_number, 2);
}

TEST_F(SearchTest, ASearchCommitsTheCursorLineFirst) {
    s.load_text("one\r\ntwo\r\n");
    s.press(key::down).type("new ").run();
    find(ignoring_case, "new").press(key::enter).run();
    EXPECT_EQ(s.text(), "one\r\nnew\r\n");
    EXPECT_EQ(place(), "2      1    ");
}

TEST_F(SearchTest, ChangeReplacesWhatEnterAccepts) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        // One key per occurrence: Enter (r), Space (s), Esc (e), or A or a (replace the rest).
        const char* keys;
        std::string text;
        std::string changed;
    };
    const Case cases[] = {
        {"a longer text, never found again in its replacement", "x", "xx", "rrr", "x x\r\nx\r\n",
         "xx xx\r\nxx\r\n"},
        {"a shorter text", "abc", "z", "rr", "abcabc\r\n", "zz\r\n"},
        {"an empty replacement is one blank", "ab", "", "rr", "ab-ab\r\n", " - \r\n"},
        {"Space skips an occurrence", "o", "0", "srs", "o o o\r\n", "o 0 o\r\n"},
        {"Esc keeps the replacements made", "o", "0", "re", "o o o\r\n", "0 o o\r\n"},
        {"case ignored, replacement kept as typed", "ab", "Xy", "rr", "AB ab\r\n", "Xy Xy\r\n"},
        {"a 1Ah typed into the replacement is a blank", "b",
         "\x1A"
         "c",
         "r", "abc\r\n", "a cc\r\n"},
        {"A replaces this one and every later one", "o", "0", "sA", "o o o o\r\n", "o 0 0 0\r\n"},
        {"and so does a", "o", "0", "a", "o\r\no o\r\n", "0\r\n0 0\r\n"},
        {"A never finds a replacement again", "x", "xx", "A", "x x\r\nx\r\n", "xx xx\r\nxx\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario t;
        t.start();
        t.load_text(c.text);
        push_keys(t, {key::f4, "c", key::enter, c.from, key::enter, c.to, key::f10});
        for (const char* k = c.keys; *k; ++k) {
            t.press(*k == 'r'   ? key::enter
                    : *k == 's' ? space_key
                    : *k == 'e' ? key::escape
                                : key::for_character(static_cast<uint8_t>(*k)));
        }
        t.run();
        EXPECT_EQ(t.text(), c.changed);
        EXPECT_EQ(t.ed.window().change_flags, 3);
        EXPECT_EQ(t.row(1, 27, 6), file_size_field(c.changed.size()));
    }
}

// After A the window goes back to the line where Change began, and the top row tells how many
// were replaced until the next key; in Find, A is a key like any other and is ignored.
TEST_F(SearchTest, ChangeAllTellsHowManyOnTheTopRow) {
    const std::string text = "one\r\ntwo o\r\nthree\r\n";
    s.load_text(text);
    s.press(key::down, 2).run();
    push_keys(s, {key::f4, "c", key::enter, "o", key::enter, "0", key::f10, "A"}).run();
    EXPECT_EQ(s.text(), "0ne\r\ntw0 0\r\nthree\r\n");
    EXPECT_SCREEN(s, {.row = 0, .rows = " 3 occurrences replaced    |"});
    EXPECT_EQ(place(), "3      1    ");
    EXPECT_EQ(s.row(2, 0, 5), "three");
    s.press(key::right).run();
    EXPECT_EQ(s.row(0, 2, 8), " F1 Help");
    EXPECT_EQ(place(), "3      2    ");

    auto t = after(text, {key::f4, "c", key::enter, "w", key::enter, "W", key::f10, "a"});
    EXPECT_SCREEN(*t, {.row = 0, .rows = " 1 occurrence replaced |"});

    t = after(text, find_keys(ignoring_case, "o") + KeyScript{"A", "a"});
    EXPECT_EQ(t->row(2, 0, 3), "one"); // still at the first occurrence, waiting
    EXPECT_EQ(t->text(), text);
}

TEST_F(SearchTest, ChangeThatFindsNothingChangesNothing) {
    s.load_text("abc\r\n");
    push_keys(s, {key::f4, "c", key::enter, "x", key::enter, "y", key::f10, key::escape}).run();
    EXPECT_EQ(s.text(), "abc\r\n");
    EXPECT_EQ(s.ed.window().change_flags, 0);
}

// A text of 65,534 bytes in a full segment: one byte of room.
std::string nearly_full_text() {
    const std::string line = repeat('-', 253) + "\r\n";
    std::string text = "a a\r\n";
    while (text.size() + line.size() <= 65534 - 5) {
        text += line;
    }
    return text + repeat('-', 65534 - 5 - text.size()) + "\r\na\r\n";
}

TEST_F(SearchTest, AReplacementThatDoesNotFitLeavesTheOccurrenceAndGoesOn) {
    const std::string text = nearly_full_text();
    ASSERT_EQ(text.size(), 65534u);
    // The first replacement takes the last byte of room; the second does not fit.
    const KeyScript second = KeyScript{key::f4, "c",      key::enter, "a",       key::enter,
                                       "bc",    key::f10, key::enter, key::enter};
    auto t = after(text, second);
    EXPECT_EQ(message(*t), "TEXT BUFFER IS FULL");
    // The box closes and the search goes on to the last line, whose "a" does not fit either.
    t = after(text, second + KeyScript{key::escape});
    EXPECT_EQ(message(*t), "");
    EXPECT_EQ(t->row(2, 0, 2), "a ");
    EXPECT_GT(t->ed.window().top_line_number, 200);
    t = after(text, second + KeyScript{key::escape, key::enter, key::escape});
    EXPECT_EQ(message(*t), "END OF TEXT");
    std::string expected = text;
    expected.replace(0, 1, "bc");
    EXPECT_EQ(t->text(), expected);
    EXPECT_EQ(t->end_offset(), 65535);
    EXPECT_EQ(t->row(1, 27, 6), "65,536");
    EXPECT_EQ(t->ed.window().top_line_number, 1);

    // A shorter replacement still works in the full text (Del clears the "c" that the last
    // replacement left in the field).
    t = after(text, second + KeyScript{key::escape, key::enter, key::escape, key::escape, key::f4,
                                       "c", key::enter, "bc", key::enter, "a", key::del, key::f10,
                                       key::enter});
    EXPECT_EQ(message(*t), "END OF TEXT");
    EXPECT_EQ(t->text(), text);
}

// A run of A stops at the first replacement that does not fit: every later one needs the same
// room.
TEST_F(SearchTest, ChangeAllStopsWhereTheTextIsFull) {
    const std::string text = nearly_full_text();
    const KeyScript all = {key::f4, "c", key::enter, "a", key::enter, "bc", key::f10, "A"};
    auto t = after(text, all);
    EXPECT_EQ(message(*t), "TEXT BUFFER IS FULL");
    t = after(text, all + KeyScript{key::escape});
    EXPECT_EQ(message(*t), "");
    EXPECT_SCREEN(*t, {.row = 0, .rows = " 1 occurrence replaced; the others did not fit |"});
    std::string expected = text;
    expected.replace(0, 1, "bc");
    EXPECT_EQ(t->text(), expected);
}

TEST_F(SearchTest, ALineLengthenedByChangeIsEditedWhole) {
    const std::string text = "1234" + repeat('x', 10) + "67890\r\nnext\r\n";
    const std::string thirty = repeat('y', 30);
    const std::string long_line = "1234" + repeat('y', 300) + "67890";
    KeyScript lengthened = {key::f4, "c", key::enter, "x", key::enter, thirty.c_str(), key::f10};
    for (int i = 0; i < 10; ++i) {
        lengthened.push_back(key::enter);
    }
    lengthened.push_back(key::escape); // closes END OF TEXT
    auto t = after(text, lengthened);
    ASSERT_EQ(t->text(), long_line + "\r\nnext\r\n");
    // Editing its start and leaving it keeps the whole line.
    const KeyScript edited = lengthened + KeyScript{"#", key::down};
    t = after(text, edited);
    EXPECT_EQ(t->text(), std::string("#").append(long_line, 1) + "\r\nnext\r\n");
    t = after(text, edited + find_keys(ignoring_case, "67890")); // at the line's end
    EXPECT_EQ(t->ed.window().top_line_number, 1);
    EXPECT_EQ(t->cursor_column(), 74);
    EXPECT_EQ(t->ed.window().horizontal_offset, 230);
    t = after(text, edited + find_keys(ignoring_case, "67890") + KeyScript{key::escape});
    EXPECT_EQ(t->ed.window().horizontal_offset, 0);
    EXPECT_EQ(t->row(1, 68, 12), "2      1    ");
}

TEST_F(SearchTest, PrepareSearchText) {
    struct Case {
        std::string field; // padded with blanks to 40
        std::string prepared;
    };
    const Case cases[] = {
        {"abc   ", "abc"},
        {"  a b", "  a b"},
        {"", " "},
        {std::string("a\0b", 3), "a b"},
        {"\x1A"
         "c",
         " c"},
        {repeat('z', 40), repeat('z', 40)},
    };
    for (const Case& c : cases) {
        SearchField field = blank_search_field();
        std::copy(c.field.begin(), c.field.end(), field.begin());
        SearchField prepared{};
        const uint8_t length = prepare_search_text(field, prepared);
        EXPECT_EQ(std::string(prepared.data(), length), c.prepared) << c.field;
    }
}

const uint16_t ctrl_f3 = key::ctrl_function(3);

// Find next from the cursor: each occurrence in turn, the cursor on its first character, then once
// more from the first line with a note on the top row.
TEST_F(SearchTest, FindNextGoesOnFromTheCursor) {
    s.load_text("one fish\r\ntwo fish\r\nred\r\nFISH\r\n");
    find(ignoring_case, "fish").press(key::enter).run(); // stops on line 1, column 1
    struct Step {
        int line;
        int column; // from 1, as the status row shows it
        int row;
        bool wrapped; // the top row tells that the search went on from the first line
    };
    const Step steps[] = {
        {1, 5, 2, false}, {2, 5, 3, false}, {4, 1, 5, false}, {1, 5, 2, true}, {2, 5, 3, false},
    };
    for (const Step& step : steps) {
        s.press(ctrl_f3).run();
        EXPECT_EQ(s.ed.window().cursor_line_number, step.line);
        EXPECT_EQ(s.ed.cursor.column + 1, step.column);
        EXPECT_EQ(s.cursor_row(), step.row);
        EXPECT_EQ(s.cursor_column(), step.column - 1);
        EXPECT_EQ(s.row(0, 1, 9) == "Not found", step.wrapped);
        EXPECT_EQ(s.row(0, 2, 8) == " F1 Help", !step.wrapped);
    }
    // Editing goes on at the occurrence.
    s.type("W").run();
    EXPECT_EQ(s.row(3, 0, 8), "two Wish");
}

TEST_F(SearchTest, FindNextKeepsTheModeAndSaysWhenThereIsNothing) {
    s.load_text("Fish fish\r\n");
    s.press(ctrl_f3).run(); // nothing searched yet
    EXPECT_EQ(s.row(0, 1, 38), "Find next looks for the text of the la");
    EXPECT_EQ(s.ed.window().cursor_line_number, 1);

    find(exact, "fish").press(key::escape).run();
    s.press(ctrl_f3).run();
    EXPECT_EQ(s.cursor_column(), 5);
    s.press(ctrl_f3).run(); // the one occurrence again, from the first line
    EXPECT_EQ(s.cursor_column(), 5);
    EXPECT_EQ(s.row(0, 1, 9), "Not found");

    find(ignoring_case, "cat").press(key::escape).run(); // END OF TEXT, closed
    s.press(key::end).press(ctrl_f3).run();
    EXPECT_EQ(message(s), "END OF TEXT");
    EXPECT_EQ(s.cursor_column(), 9); // where it was
}

} // namespace
} // namespace tarn
