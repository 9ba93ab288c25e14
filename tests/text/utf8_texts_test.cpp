// UTF-8 files of every kind through the whole editor: each character in its cell (two for a wide
// one), an edit in the middle of a line, and a save that differs from the file in that edit alone.
#include <gtest/gtest.h>

#include <string>

#include "key_script.h"
#include "scenario.h"
#include "screen_picture.h"
#include "support/temp_dir.h"
#include "text/text_files.h"

namespace tarn {
namespace {

using testing::push_keys;
using testing::Scenario;
namespace key = pc::key;

class Utf8Texts : public ::testing::Test {
  protected:
    void open(Scenario& s, const std::string& bytes) {
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        dir.write("file.txt", bytes);
        s.start({"file.txt"});
    }
    std::string save(Scenario& s) {
        save_main_file(s.ed);
        return dir.read("file.txt");
    }
    test::TempDir dir;
};

TEST_F(Utf8Texts, EachCharacterIsShownEditedAndSavedAsItself) {
    struct Case {
        const char* what;
        std::string file;
        int rights;         // Right presses before the typing, in insert mode
        const char* typed;  // code page 437 keys
        const char* shown;  // the first text row after the edit, 24 cells
        const char* column; // the column field after it
        std::string saved;
    };
    const Case cases[] = {
        {"an em dash and curly quotes", "a\xE2\x80\x94\xE2\x80\x9Cq\xE2\x80\x9D b\n", 2, "X",
         "a—X“q” b                |", "4  ", "a\xE2\x80\x94X\xE2\x80\x9Cq\xE2\x80\x9D b\n"},
        {"the euro sign",
         "\xE2\x82\xAC"
         "5 or \xE2\x82\xAC"
         "6\n",
         3, "!", "€5 !or €6               |", "5  ",
         "\xE2\x82\xAC"
         "5 !or \xE2\x82\xAC"
         "6\n"},
        {"Greek, in and beyond code page 437", "\xCE\xB1\xCE\xB2\xCE\xB3\xCE\xB4\n", 2, "x",
         "αβxγδ                   |", "4  ", "\xCE\xB1\xCE\xB2x\xCE\xB3\xCE\xB4\n"},
        {"CJK, two columns each", "\xE4\xB8\xAD\xE6\x96\x87 ok\n", 1, "x",
         "中x文 ok                |", "4  ", "\xE4\xB8\xADx\xE6\x96\x87 ok\n"},
        {"an emoji", "ab\xF0\x9F\x99\x82z\n", 3, "y", "ab🙂yz                  |", "6  ",
         "ab\xF0\x9F\x99\x82yz\n"},
        {"a byte-order mark", "\xEF\xBB\xBFw\xC3\xB6rld\n", 2, "-", "wö-rld                  |",
         "4  ", "\xEF\xBB\xBFw\xC3\xB6-rld\n"},
        {"combining marks, a cell each", "e\xCC\x81t\xE2\x83\x9D\n", 2, "_",
         "e\xCC\x81_t\xE2\x83\x9D                   |", "4  ", "e\xCC\x81_t\xE2\x83\x9D\n"},
        {"control bytes",
         "a\x01"
         "b\x1B\x7F\n",
         2, "\x02", "a☺☻b←⌂                  |", "4  ",
         "a\x01\x02"
         "b\x1B\x7F\n"},
        {"the symbols that control bytes show", "\xE2\x98\xBA\xE2\x86\x90\n", 1, "\x01",
         "☺☺←                     |", "3  ", "\xE2\x98\xBA\x01\xE2\x86\x90\n"},
        {"invalid UTF-8 keeps its bytes", "caf\xE9 \xE2\x82\n", 3, "\x82",
         "caféΘ Γé                |", "5  ", "caf\x82\xE9 \xE2\x82\n"},
        {"a DOS file", "DOS \x82t\x82\r\n\x1A", 4, "\x8A", "DOS èété                |", "6  ",
         "DOS \x8A\x82t\x82\r\n\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        open(t, c.file);
        testing::KeyScript keys{key::insert};
        for (int i = 0; i < c.rights; ++i) {
            keys.push_back(key::right);
        }
        push_keys(t, keys).type(c.typed).run();
        EXPECT_SCREEN(t, {.row = 2, .rows = c.shown});
        EXPECT_EQ(t.row(1, 75, 3), c.column);
        EXPECT_EQ(save(t), c.saved);
    }
}

// Characters that code page 437 lacks come whole from the terminal, typed or pasted: a UTF-8 text
// takes them as they are (a wide one in two columns); a DOS text takes a typed one as the sign of
// its own that it looks like, or none with a beep, and leaves out of a paste what it cannot hold,
// with one beep. Esc types its control code, saved as its byte.
TEST_F(Utf8Texts, CharactersBeyondCodePage437GoInAsThemselves) {
    struct Case {
        const char* what;
        std::string file;
        bool pasted; // "€中é☺", a line end and "β" pasted; else € 🙂 β typed, then Esc
        const char* shown; // the first text row after it (nothing: unchecked)
        std::string saved;
        int beeps;
    };
    const Case cases[] = {
        {"typed into a UTF-8 text", "ab\n", false, "€🙂β←ab    |",
         "\xE2\x82\xAC\xF0\x9F\x99\x82\xCE\xB2\x1B"
         "ab\n",
         0},
        {"typed into a DOS text", "ab\r\n\x1A", false, "ß←ab       |",
         "\xE1\x1B"
         "ab\r\n\x1A",
         2},
        {"pasted into a UTF-8 text", "ab\n", true, nullptr,
         "\xE2\x82\xAC\xE4\xB8\xAD\xC3\xA9\xE2\x98\xBA\n\xCE\xB2"
         "ab\n",
         0},
        {"pasted into a DOS text", "ab\r\n\x1A", true, nullptr,
         "\x82\x01\r\n\xE1"
         "ab\r\n\x1A",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        open(t, c.file);
        if (c.pasted) {
            t.host.push_paste("\xE2\x82\xAC\xE4\xB8\xAD\xC3\xA9\xE2\x98\xBA\n\xCE\xB2");
        } else {
            t.press(key::insert);
            for (const char32_t typed : {U'€', U'🙂', U'β'}) {
                t.host.push_character(typed);
            }
            t.press(key::escape);
        }
        t.run();
        if (c.shown != nullptr) {
            EXPECT_SCREEN(t, {.row = 2, .rows = c.shown});
        }
        EXPECT_EQ(t.host.beeps(), c.beeps);
        EXPECT_EQ(save(t), c.saved);
    }
}

// The Find and Change fields take any character: it is found in a UTF-8 text (the column field
// counting a wide character two) and written there by Change; a DOS text has none to find.
TEST_F(Utf8Texts, FindAndChangeTakeAnyCharacter) {
    struct Case {
        const char* what;
        std::string file;
        char32_t found;
        const char* column; // the cursor's at the occurrence Find shows
        std::string saved;  // after a Change of it to "E" and back, for all
    };
    const Case cases[] = {
        {"the euro sign", "5 \xE2\x82\xAC, 6 \xE2\x82\xAC\n", U'€', "3  ", "5 E, 6 E\n"},
        {"behind a wide character", "\xE4\xB8\xAD \xE6\x96\x87!\n", U'文', "4  ",
         "\xE4\xB8\xAD E!\n"},
        {"in a DOS text", "5 \xEE\r\n\x1A", U'€', "1  ", "5 \xEE\r\n\x1A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario t;
        open(t, c.file);
        push_keys(t, {key::f4, "f", key::enter});
        t.host.push_character(c.found);
        push_keys(t, {key::f10}).run(); // waits at the occurrence
        EXPECT_EQ(t.row(1, 75, 3), c.column);
        push_keys(t, {key::enter}).run();
        push_keys(t, {key::ctrl_home, key::f4, "c", key::enter});
        t.host.push_character(c.found);
        push_keys(t, {key::enter, "E", key::f10, "A"}).run();
        EXPECT_EQ(save(t), c.saved);
    }
}

} // namespace
} // namespace tarn
