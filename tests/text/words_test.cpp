/*
 * Checks how part of a line is marked with two presses of Alt+F10, stored, and put into another
 * line with F8. The signs for the marks exist on the screen only, and a pair of marks fills a
 * words buffer that outlasts the line it came from. F8 changes the line being edited, and the text
 * itself follows when the cursor leaves that line, which is why many tests press Down before
 * reading it. The column limits for short and long lines are tested separately.
 */
#include "text/words.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "scenario.h"
#include "text/line_buffer.h"

namespace tarn {
namespace {

using testing::marked_words;
using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

class WordsTest : public ::testing::Test {
  protected:
    WordsTest() {
        s.start();
        s.load_text("abcdefghijklmnop\r\nnext\r\n");
    }
    Scenario s;
};

// The sign replaces the character on the screen: at offset 4 "def" reads "d<f". The second
// scenario runs all its keys in one script, so its first sign is gone by the end, with the letter
// and its ordinary colour back, and only the ">" at offset 8 remains.
TEST_F(WordsTest, TheSignsShowUnderTheCursorUntilAKey) {
    s.press(key::right, 4).press(key::alt_function(10)).run();
    EXPECT_EQ(s.row(2, 3, 3), "d<f");
    EXPECT_EQ(s.attribute(2, 4), 0x0F);
    EXPECT_EQ(s.cursor_column(), 4);
    Scenario t;
    t.start();
    t.load_text("abcdefghijklmnop\r\n");
    t.press(key::right, 4).press(key::alt_function(10)).press(key::right, 4);
    t.press(key::alt_function(10)).run();
    EXPECT_EQ(t.row(2, 0, 10), "abcdefgh>j"); // the first sign went with the key after it
    EXPECT_EQ(t.attribute(2, 8), 0x0F);
    EXPECT_EQ(t.attribute(2, 4), t.attribute(2, 3));
}

// A pair is complete only when the second mark lies to the right of the first, and both end
// columns belong to the words. The two failed attempts leave the first mark at column 5, so the
// later one at column 9 still gives "efghi".
TEST_F(WordsTest, ColumnsFiveToNineAreStoredAndASecondMarkNotToTheRightDoesNothing) {
    s.press(key::right, 4).press(key::alt_function(10)); // column 5
    s.press(key::alt_function(10));                      // on column 5 itself
    s.press(key::left).press(key::alt_function(10));     // left of it
    s.run();
    EXPECT_EQ(s.ed.words_mark.state, WordsMarkState::FirstColumn);
    EXPECT_EQ(marked_words(s), "");
    s.press(key::right, 5).press(key::alt_function(10)).press(key::home).run(); // column 9
    EXPECT_EQ(marked_words(s), "efghi");
    EXPECT_EQ(s.ed.words_mark.state, WordsMarkState::None);
    EXPECT_EQ(s.text(), "abcdefghijklmnop\r\nnext\r\n");
}

TEST_F(WordsTest, InsertWordsOverwritesOrPushesTheLineRightAndKeepsTheCursor) {
    struct Case {
        uint8_t insert_mode;
        const char* line;
    };
    // The words go in at offset 2 of "next". Overwriting replaces "xt" and runs on past the old
    // end, while inserting pushes "xt" behind the words.
    const Case cases[] = {
        {0, "neefghi"},
        {1, "neefghixt"},
    };
    for (const Case& c : cases) {
        Scenario t;
        t.start();
        t.load_text("abcdefghijklmnop\r\nnext\r\n");
        t.ed.line_buffer.insert_mode = c.insert_mode;
        t.press(key::right, 4).press(key::alt_function(10)).press(key::right, 4);
        t.press(key::alt_function(10)).press(key::down).press(key::home).press(key::right, 2);
        t.press(key::f8).run();
        EXPECT_EQ(t.row(3, 0, 10), std::string(c.line) + repeat(' ', 10 - strlen(c.line)))
            << int(c.insert_mode);
        EXPECT_EQ(t.cursor_column(), 2) << int(c.insert_mode);
        EXPECT_EQ(t.ed.window().change_flags, 3);
        // Leaving the line writes it into the text, and only then does text() show the change.
        t.press(key::down).run();
        EXPECT_EQ(t.text(), "abcdefghijklmnop\r\n" + std::string(c.line) + "\r\n")
            << int(c.insert_mode);
    }
}

TEST(WordsLimit, InsertModeKeepsWhatTheWordsPushPastColumn254) {
    Scenario s;
    s.start();
    s.load_text("abcde\r\n" + repeat('z', 254) + "\r\n");
    s.press(key::alt_function(10)).press(key::right, 4).press(key::alt_function(10));
    s.press(key::down).press(key::home).press(key::insert).press(key::f8).press(key::down).run();
    // The line grows to 259 characters. Although it is then longer than 254, none of the pushed
    // characters is cut off.
    EXPECT_EQ(s.text(), "abcde\r\nabcde" + repeat('z', 254) + "\r\n");
}

TEST(WordsLimit, WordsMustEndInColumn254AtTheLatest) {
    struct Case {
        int column; // counted from 1
        bool fits;
    };
    // Five characters from column 250 end in 250 + 5 - 1 = 254 and fit. From column 251 they would
    // end in 255 and are refused.
    const Case cases[] = {{250, true}, {251, false}};
    for (const Case& c : cases) {
        Scenario s;
        s.start();
        s.load_text("abcde\r\n");
        s.press(key::alt_function(10)).press(key::right, 4).press(key::alt_function(10));
        s.press(key::down).press(key::home).press(key::right, c.column - 1).press(key::f8).run();
        if (c.fits) {
            // The column lies beyond the screen's width, so the offset of the scrolled window has
            // to be added to the cursor's screen column.
            EXPECT_EQ(s.ed.window().horizontal_offset + s.cursor_column(), 249);
            s.press(key::down).run();
            // The target line was empty, so the gap before the words is filled with 249 spaces.
            EXPECT_EQ(s.text(), "abcde\r\n" + repeat(' ', 249) + "abcde\r\n");
        } else {
            EXPECT_EQ(s.row(12, 30, 16), "    LINE TOO BIG");
            // A refusal comes before anything is touched: the line is not loaded for editing and
            // no change is flagged.
            EXPECT_FALSE(s.ed.window().line_loaded);
            EXPECT_EQ(s.ed.window().change_flags, 0);
        }
    }
}

TEST(WordsLimit, ALongerLineTakesWordsAnywhereAndOnlyTheWordsBufferSetsALimit) {
    // On a line of more than 254 characters the words go in at any column, also beyond its end.
    const std::string line = repeat('z', 300);
    for (const int column : {250, 301}) { // counted from 1
        Scenario s;
        s.start();
        s.load_text("abcde\r\n" + line + "\r\n");
        s.press(key::alt_function(10)).press(key::right, 4).press(key::alt_function(10));
        s.press(key::down).press(key::home).press(key::right, column - 1).press(key::f8).run();
        EXPECT_EQ(s.ed.cursor.column, column - 1);
        s.press(key::down).run();
        std::string changed = line;
        // At column 250 this overwrites five characters and the length stays 300. At column 301
        // the position equals the length, so nothing is replaced and the words are appended,
        // giving 305.
        changed.replace(column - 1, 5, "abcde");
        EXPECT_EQ(s.text(), "abcde\r\n" + changed + "\r\n") << column;
    }
    // Words of more characters than the words buffer holds are refused: the first mark and the
    // words stored before stay.
    Scenario s;
    s.start();
    s.load_text("abcde\r\n" + line + "\r\n");
    // Stores "abcde" first, so that the refused pair on the long line has earlier words it could
    // have destroyed.
    s.press(key::alt_function(10)).press(key::right, 4).press(key::alt_function(10));
    s.press(key::down).press(key::home).press(key::alt_function(10)).press(key::end);
    s.press(key::alt_function(10)).run();
    EXPECT_EQ(s.row(12, 30, 16), "    LINE TOO BIG");
    EXPECT_EQ(marked_words(s), "abcde");
    EXPECT_EQ(s.ed.words_mark.state, WordsMarkState::FirstColumn);
}

TEST_F(WordsTest, AMarkIsGoneOnceItsLineLeavesTheBuffer) {
    // Committed: leaving an edited line.
    s.press(key::right, 2).press(key::alt_function(10)).press(key::down).run();
    EXPECT_EQ(s.ed.words_mark.state, WordsMarkState::None);
    // Discarded by Undo: the next mark on another line is a first mark, not the end of one.
    s.press(key::up).press(key::alt_function(10)).press(key::home).run();
    discard_line(s.ed);
    // Had the discarded line's mark survived, this one, to its right, would have completed a pair
    // and stored words. Instead it counts as a first mark, with words_start counted from 0.
    s.press(key::down).press(key::right, 3).press(key::alt_function(10)).press(key::home).run();
    EXPECT_EQ(s.ed.words_mark.state, WordsMarkState::FirstColumn);
    EXPECT_EQ(s.ed.words_mark.words_start, 3);
    EXPECT_EQ(marked_words(s), "");
}

} // namespace
} // namespace tarn
