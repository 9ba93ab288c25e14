/*
 * Starts the editor on small source files and compares the characters and colours of its screen
 * cells with pictures drawn in text. A picture serves twice: file_of turns its rows into the file
 * to load, and the same rows are then expected on the screen, beside a second picture that gives
 * each cell a colour letter. Where files are loaded, CodeScenario writes them to a temporary
 * directory, makes that the current one and starts the editor there. Other tests go on to queue
 * keys, run them and compare again, following the colours through typing, saving and switching
 * them off and on.
 */
#include "text/code_colours.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "support/temp_dir.h"
#include "text/text_files.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::CursorPlace;
using testing::Scenario;
using testing::Shade;
namespace key = pc::key;

// The colours of the tokens over the window's blue: text, keyword, type, comment, string,
// number, preprocessor, target, recipe and bad. A blank between tokens, and the blanks behind a
// line, take the colour of the token before them.
const std::vector<Shade> code_legend = {{'.', 0x17}, {'k', 0x1F}, {'y', 0x1A}, {'c', 0x13},
                                        {'s', 0x1E}, {'n', 0x1D}, {'p', 0x1B}, {'g', 0x1E},
                                        {'r', 0x12}, {'b', 0x1C}};
// Where the cursor stands after a start, before any key: the first text cell of the main window.
// The secondary window's text starts at row 14.
constexpr CursorPlace cursor_home{.row = 2, .column = 0};

// The file a picture shows: its rows without the margin, their '|' and the blanks they end with.
// A • of the picture is the control code 07h that shows as it.
std::string file_of(std::string_view picture) {
    // The picture opens with a line break and ends with the blanks before its closing delimiter,
    // so the first and last pieces of this split are not rows of the file.
    std::vector<std::string_view> lines;
    // The test is <= so that a picture ending in a line break still yields its empty last piece.
    // At the end find gives npos, min turns that into the size, and start becomes size + 1, which
    // stops the loop. Even an empty picture yields one piece, so lines.back() below is valid.
    for (size_t start = 0; start <= picture.size();) {
        const size_t end = std::min(picture.find('\n', start), picture.size());
        lines.push_back(picture.substr(start, end - start));
        start = end + 1;
    }
    // The last piece is only the blanks before the closing delimiter, so its length is the
    // indentation to cut from each row. Moving that delimiter alone shifts the file's text; a row
    // shorter than the margin makes substr throw.
    const size_t margin = lines.back().size();
    std::string file;
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        std::string_view row = lines[i].substr(margin);
        // Only the last bar is cut, so a bar inside the code of a row stays part of the file.
        row = row.substr(0, row.rfind('|'));
        // For a blank row find_last_not_of gives npos, and npos + 1 is 0, so the row becomes an
        // empty line. Cutting the blanks matters for continued lines: the backslash after "((x) +"
        // in hello.c has to be the last character of its line for the next line to go on as
        // preprocessor text.
        file += std::string(row.substr(0, row.find_last_not_of(' ') + 1)) + "\n";
    }
    // The bullet takes several bytes in a UTF-8 source but one cell on the screen. Replacing it by
    // a single byte keeps the file's columns in step with the colour letters; near the end of the
    // file compare looks at fewer bytes and simply doesn't match.
    constexpr std::string_view bullet = "•";
    std::string with_codes;
    for (size_t at = 0; at < file.size();) {
        const bool code = file.compare(at, bullet.size(), bullet) == 0;
        with_codes += code ? '\x07' : file[at];
        at += code ? bullet.size() : 1;
    }
    return with_codes;
}

// An editor in a directory of its own, started on the files written there (with a switch
// before them where one is given).
struct CodeScenario {
    // Both views are used while the constructor runs, which writes the text to disk before the
    // editor starts.
    struct File {
        std::string_view name;
        std::string_view text;
    };
    // Needs at least one file, since names[0] is read unconditionally when there are switches. All
    // the files given are written, but at most the first two are named to the editor: the first
    // goes to the main window, the second to the secondary one.
    explicit CodeScenario(std::initializer_list<File> files, std::string_view switches = {},
                          uint8_t video_mode = pc::colour_text_mode)
        : s(pc::default_memory_kb, video_mode) {
        // Has to come before the start, because the files are passed to the editor by bare name
        // and must be found in the temporary directory.
        EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        std::vector<std::string_view> names;
        for (const File& file : files) {
            dir.write(file.name, file.text);
            names.push_back(file.name);
        }
        // With a switch only the first file is opened, even if more were written.
        if (!switches.empty()) {
            s.start({switches, names[0]});
        } else if (names.size() == 1) {
            s.start({names[0]});
        } else {
            s.start({names[0], names[1]});
        }
    }
    // Declared before the Scenario, so it is constructed first and destroyed last: the directory
    // outlives the editor that works in it.
    test::TempDir dir;
    Scenario s;
};

// A file of each language, with the cases that are easy to get wrong: a comment opener inside a
// string, escaped quotes, the two kinds of Pascal comment inside each other, a Makefile rule and
// its recipe, a here-document, strings and comments over several lines, a string left open.
struct LanguageCase {
    // The name is all that tells the editor the language: an extension, or the whole name for the
    // Makefile.
    const char* file;
    // Both the source of the file's text, through file_of, and the characters expected on the
    // screen.
    const char* rows;
    // One letter of code_legend for each cell of the rows. In hello.c "return n; // ends" starts
    // with seven k, six for the word and one for the blank behind it, then three dots for "n;" and
    // its blank, then c to the end of the row.
    const char* attributes;
};

// clang-format off
const LanguageCase language_cases[] = {
    {"hello.c",
     R"~(
         #include <stdio.h>                      |
         #define TWICE(x) ((x) + \               |
             (x)) /* in the macro */             |
         /* a comment "with quotes"              |
            on two lines */ int n = 0x1F;        |
         char *s = "a /* not one */ \"q\"";      |
         char c = '\''; long k = 1'000;          |
         char *b = "x•y"; auto r = R"x(a )" b)x";|
         puts("open                              |
         return n; // ends \                     |
             here too                            |
         )~",
     R"~(
         pppppppppsssssssssssssssssssssssssssssss|
         pppppppppppppppppppppppppppppppppppppppp|
         pppppppppccccccccccccccccccccccccccccccc|
         cccccccccccccccccccccccccccccccccccccccc|
         cccccccccccccccccccyyyy....nnnn.........|
         yyyyy.....sssssssssssssssssssssss.......|
         yyyyy....ssss..yyyyy....nnnnn...........|
         yyyyy.....ssbss..kkkkk....sssssssssssss.|
         .....bssssssssssssssssssssssssssssssssss|
         kkkkkkk...cccccccccccccccccccccccccccccc|
         cccccccccccccccccccccccccccccccccccccccc|
         )~"},
    {"tool.py",
     R"~(
         #!/usr/bin/env python3          |
         @cache                          |
         def f(x: int) -> str:           |
             """A # docstring            |
             on two lines"""             |
             s = 'it\'s' + rb"\d"  # note|
             return len(s) + 0x1F        |
         bad = "open                     |
         )~",
     R"~(
         cccccccccccccccccccccccccccccccc|
         pppppppppppppppppppppppppppppppp|
         kkkk.....yyy.....yyy............|
         ....ssssssssssssssssssssssssssss|
         ssssssssssssssssssssssssssssssss|
         ........ssssssss..sssssssscccccc|
         ....kkkkkkkyyy......nnnnnnnnnnnn|
         ......bsssssssssssssssssssssssss|
         )~"},
    {"run.sh",
     R"~(
         # set up                                 |
         if [ "$1" = x ]; then echo ${HOME}#no; fi|
         cat <<-END > out                         |
             $x "inside                           |
             END                                  |
         echo 'two                                |
         lines' a#b $((1 << 2))                   |
         )~",
     R"~(
         ccccccccccccccccccccccccccccccccccccccccc|
         kkk..sssss.......kkkkkyyyyyppppppp.....kk|
         .......kkkk..............................|
         sssssssssssssssssssssssssssssssssssssssss|
         kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk|
         yyyyyssssssssssssssssssssssssssssssssssss|
         sssssss....ppp...........................|
         )~"},
    {"Makefile",
     R"~(
         # build                     |
         CC ?= cc                    |
         CFLAGS := -O2 $(EXTRA)      |
         all: tarn docs # default    |
             $(CC) -o $@ $^ \        |
                 -lm                 |
         ifeq ($(CC),gcc)            |
         tarn.o: tarn.c ; $(CC) -c $<|
         )~",
     R"~(
         cccccccccccccccccccccccccccc|
         yyy.........................|
         yyyyyyy.......pppppppppppppp|
         ggg............ccccccccccccc|
         ....ppppprrrrpprpprrrrrrrrrr|
         rrrrrrrrrrrrrrrrrrrrrrrrrrrr|
         kkkkk.ppppp.................|
         gggggg..........rppppprrrrpp|
         )~"},
    {"hello.pas",
     R"~(
         {$R+} program Hello;                     |
         { outer (* inner *) comment }            |
         (* a { b } c *) var N: Integer;          |
         begin                                    |
           WriteLn('It''s ', N, #13, $FF); // done|
           S := 'open                             |
         end.                                     |
         )~",
     R"~(
         ppppppkkkkkkkk...........................|
         ccccccccccccccccccccccccccccccccccccccccc|
         cccccccccccccccckkkk...yyyyyyy...........|
         kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk|
         ..........ssssssss.....nnn..nnn...ccccccc|
         .......bsssssssssssssssssssssssssssssssss|
         kkk......................................|
         )~"},
    {"game.bas",
     R"~(
         10 REM a "remark"               |
         20 PRINT "HI"; CHR$(65): GOTO 10|
         30 X = &H1F + 1.5E3 ' note      |
         40 REMAINDER = 5                |
         )~",
     R"~(
         nnnccccccccccccccccccccccccccccc|
         nnnkkkkkkssss..yyyy.nn...kkkkknn|
         nnn....nnnnn..nnnnnncccccccccccc|
         nnn............nnnnnnnnnnnnnnnnn|
         )~"},
    {"boot.asm",
     R"~(
         .model small                   |
         start:  mov ax, 0B800h  ; video|
         msg     db 'Hi$', 0            |
         %define COUNT 10               |
                 jmp short start        |
         )~",
     R"~(
         ppppppp........................|
         sssssssskkkkyy..nnnnnnnnccccccc|
         ........pppsssss..nnnnnnnnnnnnn|
         pppppppp......nnnnnnnnnnnnnnnnn|
         ........kkkkyyyyyy.............|
         )~"},
    {"README.md",
     R"~(
         # Colours                                              |
         Some *emphasis*, **strong**, `code` and [a link](x.md).|
         snake_case stays, 2 * 3 too                            |
         > a quote                                              |
         - an item                                              |
         ```c                                                   |
         int x; /* as it is */                                  |
         ```                                                    |
         )~",
     R"~(
         kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk|
         .....yyyyyyyyyy..yyyyyyyyyy..sssssss...........ccccccc.|
         .......................................................|
         ccccccccccccccccccccccccccccccccccccccccccccccccccccccc|
         pp.....................................................|
         ppppppppppppppppppppppppppppppppppppppppppppppppppppppp|
         sssssssssssssssssssssssssssssssssssssssssssssssssssssss|
         ppppppppppppppppppppppppppppppppppppppppppppppppppppppp|
         )~"},
    {"data.json",
     R"~(
         {"name": "tarn", "size": -1.5e3,   |
          "ok": true, "list": [null, False],|
          "open: "x                         |
         )~",
     R"~(
         .yyyyyy..ssssss..yyyyyy..nnnnnn....|
         .yyyy..kkkk..yyyyyy...kkkk..bbbbb..|
         .ssssssssbbbbbbbbbbbbbbbbbbbbbbbbbb|
         )~"},
    {"main.js",
     R"~(
         const re = /"[^/]*"/g, half = total / 2 / n;|
         let t = `multi ${x}                         |
         line`; // done                              |
         if (x) return /ab+c/.test(s);               |
         )~",
     R"~(
         kkkkkk.....ssssssssss.................nn....|
         kkkk....ssssssssssssssssssssssssssssssssssss|
         sssss..ccccccccccccccccccccccccccccccccccccc|
         kkk....kkkkkkkssssss........................|
         )~"},
    {"lib.rs",
     R"~(
         #[derive(Debug)]                     |
         fn first<'a>(s: &'a str) -> char {   |
             let c = 'x'; let e = '\n';       |
             println!("{}", r#"raw "q""#);    |
             /* a /* nested */ one */ 1_000u32|
         }                                    |
         )~",
     R"~(
         ppppppppppppppppppppppppppppppppppppp|
         kkk......yy......yyyyyy.....yyyyy....|
         ....kkkk....sss..kkkk....ssss........|
         ....pppppppp.ssss..ssssssssssss......|
         ....cccccccccccccccccccccccccnnnnnnnn|
         .....................................|
         )~"},
    {"main.go",
     R"~(
         package main                      |
         import "fmt"                      |
         func main() {                     |
             var r rune = '\''             |
             s := `raw                     |
         string` // done                   |
             fmt.Println(len(s), 0x1F, nil)|
         )~",
     R"~(
         kkkkkkkk..........................|
         kkkkkkksssssssssssssssssssssssssss|
         kkkkk.............................|
         ....kkkk..yyyyy..sssssssssssssssss|
         .........sssssssssssssssssssssssss|
         sssssssscccccccccccccccccccccccccc|
         ................yyy.....nnnn..kkk.|
         )~"},
};
// clang-format on

TEST(CodeColours, EachLanguageColoursItsTokens) {
    // Each case gets a fresh editor and directory, so no state of one language reaches the next.
    for (const LanguageCase& c : language_cases) {
        SCOPED_TRACE(c.file);
        const std::string text = file_of(c.rows);
        CodeScenario code({{c.file, text}});
        // The cursor's place is given in numbers here, not drawn with a caret as in the typing
        // test below. The Makefile picture has a caret as text, in "$^", and its colour row counts
        // a cell for it.
        EXPECT_SCREEN(code.s, {.row = 2,
                               .rows = c.rows,
                               .attributes = c.attributes,
                               .legend = code_legend,
                               .cursor = cursor_home});
    }
}

// Checks that an edit recolours the lines below when it changes whether a comment is still open at
// the end of its line, and that they are left undrawn when it doesn't.
TEST(CodeColours, ACommentOpenedAndClosedRecoloursTheLinesBelow) {
    CodeScenario code({{"lines.c", "int a;\nint b;\nint c;\n"}});
    Scenario& s = code.s;
    // A key that leaves the state at the line's end as it was redraws its own row only: a mark
    // on the row below stays.
    s.pc.video.write_cell(s.pc.video.cell_offset(3, 79), 'M', 0x17);
    // Insert comes first because typing otherwise replaces the character under the cursor: the
    // opener typed later would overwrite "in" instead of pushing "int a;" to the right.
    s.press(key::insert).type("x").run();
    EXPECT_EQ(s.row(3, 79, 1), "M");
    const auto expect_rows = [&](const char* rows, const char* attributes) {
        EXPECT_SCREEN(s, {.row = 2, .rows = rows, .attributes = attributes, .legend = code_legend});
    };
    // Typing the opener makes the lines below a comment, before the line is written back and
    // after.
    s.press(key::backspace).type("/*").run();
    // The mark is gone because the opener left a comment open at the end of the first line, so the
    // row below had to be drawn again.
    EXPECT_NE(s.row(3, 79, 1), "M");
    for (int i = 0; i < 2; ++i) {
        expect_rows(R"(
            /*^int a;|
            int b;  |
            int c;  |
            )",
                    R"(
            cccccccc|
            cccccccc|
            cccccccc|
            )");
        // Leaving the line writes it back. The cursor returns to the same column, so the same
        // picture holds for both passes.
        s.press(key::down).press(key::up).run();
    }
    // Closing it on the second line gives the third its colours back, and taking the opener
    // away the first two theirs.
    s.press(key::down).press(key::end).type(" */").run();
    // The third line gets four y for "int" and its blank, then dots, because the comment now ends
    // on the line above it.
    expect_rows(R"(
        /*int a; |
        int b; */^|
        int c;   |
        )",
                R"(
        ccccccccc|
        ccccccccc|
        yyyy.....|
        )");
    // Home and two deletes remove exactly the two characters of the opener.
    s.press(key::up).press(key::home).press(key::del, 2).run();
    // The closer left on the second line has no opener any more and shows as plain text, not in
    // the colour of a bad token.
    expect_rows(R"(
        ^int a;   |
        int b; */|
        int c;   |
        )",
                R"(
        yyyy.....|
        yyyy.....|
        yyyy.....|
        )");
}

TEST(CodeColours, ATextSavedUnderANameOfCodeTakesItsColours) {
    test::TempDir dir;
    Scenario s;
    ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
    s.start();
    // Down leaves the line, so the typed text is in the editor's text before the save.
    s.type("int x;").press(key::down).run();
    EXPECT_SCREEN(s, {.row = 2, .rows = "int x;|", .attributes = "......|", .legend = code_legend});
    set_file_name(s.ed.window(Window::Main).file_name, "new.c");
    save_main_file(s.ed);
    // Compared straight after the save with no key run in between, so the save itself has to bring
    // the new colours to the screen.
    EXPECT_SCREEN(s, {.row = 2, .rows = "int x;|", .attributes = "yyyy..|", .legend = code_legend});
}

TEST(CodeColours, MonochromeShowsOnlyBrightAndNormalText) {
    const char* const rows = R"(
        #include <x.h>               |
        int main() { return 0; } // c|
        )";
    // Preprocessor words and keywords are bright; types, strings, numbers and comments are normal.
    // So "#include" and its blank give nine bright cells, and "return" with its blank gives seven.
    const char* const attributes = R"(
        #########nnnnnnnnnnnnnnnnnnnn|
        nnnnnnnnnnnnn#######nnnnnnnnn|
        )";
    const std::string text = file_of(rows);
    // The /C switch on a colour display, and a monochrome display.
    CodeScenario switched({{"mono.c", text}}, "/C");
    CodeScenario monochrome({{"mono.c", text}}, {}, pc::monochrome_text_mode);
    // Both editors must show the same picture, whether monochrome was asked for by the switch or
    // comes from the display. Pointers are used so that neither scenario is copied.
    for (const CodeScenario* code : {&switched, &monochrome}) {
        EXPECT_SCREEN(code->s, {.row = 2,
                                .rows = rows,
                                .attributes = attributes,
                                .legend = {{'n', 0x07}, {'#', 0x0F}},
                                .cursor = cursor_home});
    }
}

TEST(CodeColours, CtrlF5TurnsThemOffAndOnInBothWindows) {
    CodeScenario code({{"one.c", "int a; // one\n"}, {"two.py", "def f(): pass\n"}});
    Scenario& s = code.s;
    // Checks the two windows together, since the key is pressed in the main one but has to act on
    // both.
    const auto expect_windows = [&](const char* main_row, const char* secondary_row) {
        EXPECT_SCREEN(
            s, {.row = 2, .rows = "int a; // one|", .attributes = main_row, .legend = code_legend});
        EXPECT_SCREEN(s, {.row = 14,
                          .rows = "def f(): pass|",
                          .attributes = secondary_row,
                          .legend = code_legend});
    };
    expect_windows("yyyy...cccccc|", "kkkk.....kkkk|");
    s.press(key::ctrl_function(5)).run();
    expect_windows(".............|", ".............|");
    // Redrawing the secondary window must not leave the cursor there.
    EXPECT_EQ(s.cursor_row(), 2);
    s.press(key::ctrl_function(5)).run();
    expect_windows("yyyy...cccccc|", "kkkk.....kkkk|");
}

TEST(CodeColours, MenusSignsTheDividerAndTheStatusRowLookAsWithout) {
    // With colours and without, every cell that is not the plain text of a window is the same:
    // an open menu, the sign of a mark, the divider and the status row.
    for (const uint16_t shown : {key::f2, key::alt_function(10)}) {
        // Index 0 holds the screen with colours, index 1 the one without.
        std::vector<uint8_t> screens[2];
        for (const bool colours : {true, false}) {
            CodeScenario code(
                {{"one.c", "int a; /* one */\nchar b;\n"}, {"two.py", "def f(): pass\n"}});
            if (!colours) {
                // Only queued here; the run below plays it before the window change and the key
                // under test.
                code.s.press(key::ctrl_function(5));
            }
            code.s.press(key::alt_function(7)).press(shown).run();
            // The cells are copied out because the editor they belong to is gone at the end of
            // this pass.
            const auto cells = code.s.pc.video.cells();
            screens[colours ? 0 : 1].assign(cells.begin(), cells.end());
        }
        // A cell is two bytes, the character and then its attribute, hence the step of 2. The
        // failure message gives the cell's number: on 80 columns index 320 is cell 160, the start
        // of row 2.
        for (size_t cell = 0; cell < screens[0].size(); cell += 2) {
            // Judged on the screen without colours, where window text has the one attribute 0x17;
            // on the coloured screen a keyword would already have another. Characters must agree
            // in every cell, attributes only outside such text.
            const bool plain_text = screens[1][cell + 1] == 0x17;
            EXPECT_EQ(screens[0][cell], screens[1][cell]) << shown << " at " << cell / 2;
            if (!plain_text) {
                EXPECT_EQ(screens[0][cell + 1], screens[1][cell + 1])
                    << shown << " at " << cell / 2;
            }
        }
    }
}

} // namespace
} // namespace tarn
