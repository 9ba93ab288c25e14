// The Graf menu: the marked block as text in the edit buffer, the edit buffer into the canvas,
// and the Graf file saved and loaded in a fresh current directory.
#include <gtest/gtest.h>

#include <string>

#include "graf/graf_block_text.h"
#include "graf_scenario.h"
#include "support/temp_dir.h"
#include "text/edit_buffer.h"

namespace tarn {
namespace {

using testing::GrafTest;
using testing::KeyScript;
namespace key = pc::key;

std::string held_text(Editor& ed) {
    const std::vector<uint8_t> bytes = edit_buffer_text(ed);
    return std::string(bytes.begin(), bytes.end());
}

void store(Editor& ed, std::string_view text) {
    ASSERT_TRUE(store_in_edit_buffer(
        ed, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size())));
}

TEST(GrafBlockText, DataBlockLinesOfSixteenBytes) {
    Canvas canvas = blank_canvas();
    canvas[1] = static_cast<uint8_t>(0xB3); // the first cell's attribute
    canvas[2] = static_cast<uint8_t>(0xA0);
    struct Case {
        MarkedBlock block;
        std::string text;
    };
    const std::string eight = "20H,07H,20H,07H,20H,07H,20H,07H,20H,07H,20H,07H,20H,07H,20H,07H";
    const Case cases[] = {
        {{24, 79, 24, 79}, "DB 20H,07H\r\n"},
        {{0, 0, 0, 1}, "DB 20H,0B3H,0A0H,07H\r\n"},
        {{5, 0, 5, 7}, "DB " + eight + "\r\n"}, // no "DB " after a full last line
        {{5, 0, 6, 3}, "DB " + eight + "\r\n"},
        {{5, 0, 5, 8}, "DB " + eight + "\r\nDB 20H,07H\r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(data_block_text(canvas, c.block), c.text);
    }
}

TEST(GrafBlockText, InsertTextFromTheTopLeft) {
    struct Case {
        std::string text;
        int cell; // the first cell checked
        std::string characters;
    };
    const Case cases[] = {
        {"AB\r\nC", 0, "AB "},
        {"AB\r\nC", 80, "C  "},
        {std::string(100, 'x'), 79, "xx"},
        {std::string(100, 'x'), 99, "x "},
        {std::string(300, 'w'), 299, "w "}, // a long line of the editor's text
        // A line that wraps: the next line starts below the row where it started.
        {std::string(85, 'y') + "\r\nz", 80, "zyyyy "},
        {"\r\n", 0, " "},
        // Only the LF of a CR LF is passed over: a byte after a lone CR is not lost, and a CR
        // at the end of the text reads nothing beyond it.
        {"A\rB", 80, "B "},
        {"AB\r", 0, "AB "},
    };
    for (const Case& c : cases) {
        Canvas canvas = blank_canvas();
        canvas[1] = 0x4F;
        insert_text_into_canvas(
            canvas, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(c.text.data()),
                                             c.text.size()));
        std::string got;
        for (size_t i = 0; i < c.characters.size(); ++i) {
            got += static_cast<char>(canvas[(c.cell + i) * 2]);
        }
        EXPECT_EQ(got, c.characters) << c.text.size();
        EXPECT_EQ(canvas[1], 0x4F); // attributes stay
    }
    // Lines beyond the last row are left out.
    std::string many;
    for (int i = 0; i < 30; ++i) {
        many += 'L';
        many += std::to_string(i % 10);
        many += "\r\n";
    }
    Canvas canvas = blank_canvas();
    insert_text_into_canvas(
        canvas,
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(many.data()), many.size()));
    EXPECT_EQ(canvas[24 * 160 + 2], '4');
}

TEST_F(GrafTest, AsciiBlockAsksForEnter) {
    put_text(4, 10, "abc");
    put_text(5, 10, "de");
    s.ed.graf.block = MarkedBlock{4, 10, 5, 12};
    store(s.ed, "old");
    graf({key::f2, "a", key::escape});
    EXPECT_EQ(held_text(s.ed), "old");
    graf({key::f2, "a", key::enter});
    EXPECT_EQ(held_text(s.ed), "abc\r\nde \r\n");
    EXPECT_SCREEN(s, {.row = 21, .column = 2, .rows = "CURSOR|"}); // the box is back
}

TEST_F(GrafTest, TheMenuKeepsItsSelection) {
    graf({key::f2, key::down, key::down, key::escape});
    EXPECT_EQ(s.ed.graf.menu_selection, 1);
    graf({key::f2, key::up, key::enter, key::escape});
    EXPECT_EQ(s.ed.graf.menu_selection, 5); // Save, cancelled
    EXPECT_SCREEN(s, {.rows = "     |"});
    // A script that stops inside a popup ends the test's use of Graf.
    graf({key::f2});
    // The menu's frame and hot letters in bold (b), the selection in reverse (r).
    EXPECT_SCREEN(s, {.rows = R"(
        ╒════Graf Menu═════╕|
        │                  │|
        │   Ascii Block    │|
        │                  │|
        │   Data Block     │|
        │                  │|
        │   Insert Block   │|
        │                  │|
        │   Load           │|
        │                  │|
        │   Save           │|
        └──────────────────┘|
        )",
                      .attributes = R"(
        bbbbbbbbbbbbbbbbbbbb|
        bnnnnnnnnnnnnnnnnnnb|
        bnnnbnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnb|
        bnnnbnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnb|
        bnnnbnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnb|
        bnnnbnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnb|
        bnnnrrrrrrrrrrrrnnnb|
        bbbbbbbbbbbbbbbbbbbb|
        )",
                      .legend = {{'b', 0x0F}, {'n', 0x07}, {'r', 0x70}},
                      .cursor = testing::hidden_cursor});
    EXPECT_SCREEN(s, {.row = 20,
                      .rows = testing::symbol_box,
                      .attributes = testing::symbol_box_colours,
                      .legend = {{'b', 0x0F}}}); // the symbol box stays
}

TEST_F(GrafTest, DataBlockAndInsertBlockGoThroughTheEditBuffer) {
    s.ed.graf.block = MarkedBlock{0, 0, 0, 8};
    graf({key::f2, "d", key::enter});
    EXPECT_EQ(held_text(s.ed).substr(0, 11), "DB 20H,07H,");
    EXPECT_EQ(s.ed.edit_buffer.length, 80);
    // The text comes back into the canvas as characters.
    graf({key::f2, "i"});
    EXPECT_EQ(canvas_row(0, 0, 11), "DB 20H,07H,");
    EXPECT_EQ(canvas_row(1, 0, 10), "DB 20H,07H");
    EXPECT_EQ(s.ed.edit_buffer.length, 80);
}

TEST_F(GrafTest, InsertBlockWithAnEmptyEditBuffer) {
    graf({key::right, key::f2, "i", "x"});
    EXPECT_EQ(canvas_row(0), std::string(80, ' '));
    EXPECT_EQ(s.cursor_column(), 1); // the cursor does not move
    graf({key::f2, "i"});
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║   EMPTY EDIT BUFFER   ║|
                          ║                       ║|
                          )"});
}

TEST_F(GrafTest, AsciiBlockWithoutMemory) {
    testing::Scenario small(40);
    small.start();
    small.ed.graf.block = MarkedBlock{0, 0, 24, 79};
    static_cast<void>(small.pc.memory.allocate(small.pc.memory.largest_free_paras()));
    small.press(key::f3).type("g").press(key::f2).type("a").press(key::enter).run();
    EXPECT_SCREEN(small, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║     OUT OF MEMORY     ║|
                          ║                       ║|
                          )"});
    EXPECT_EQ(small.ed.edit_buffer.length, 0);
}

class GrafFile : public GrafTest {
  protected:
    GrafFile() { EXPECT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0); }
    test::TempDir dir;
};

TEST_F(GrafFile, SaveThenLoadGivesTheCanvasBack) {
    s.ed.graf.colour = 0x1E;
    graf({"AB", key::f2, "s", "pic.grf", key::enter, key::escape});
    const std::string saved = dir.read("pic.grf"); // the name as typed
    ASSERT_EQ(saved.size(), 4000u);
    EXPECT_EQ(saved.substr(0, 6), std::string("\xB3\x1E\xC4\x1E \x07", 6));

    graf({key::ctrl_function(5), key::enter, key::right, key::f2, "l", key::enter});
    EXPECT_SCREEN(testing::canvas_of(s), {.rows = "│─|"});
    EXPECT_EQ(colour(0, 0), 0x1E);
    EXPECT_EQ(s.cursor_column(), 0);
    EXPECT_EQ(file_name_text(s.ed.graf.file_name), "pic.grf");
}

TEST_F(GrafFile, LoadReplacesOnlyTheCellsTheFileHolds) {
    dir.write("row.grf", std::string(160, 'r'));
    dir.write("big.grf", std::string(4001, 'b'));
    put_text(1, 0, "kept");
    graf({key::down, key::f2, "l", "big.grf", key::enter, " ", key::down, key::f2, "l",
          key::escape});
    EXPECT_EQ(canvas_row(0, 0, 2), "  ");
    EXPECT_EQ(s.cursor_row(), 0); // also after a failed read and a cancelled prompt
    graf({key::down, key::f2, "l", "row.grf", key::enter});
    EXPECT_EQ(canvas_row(0), std::string(80, 'r'));
    EXPECT_EQ(colour(0, 0), 'r');
    EXPECT_EQ(canvas_row(1, 0, 4), "kept");
    EXPECT_EQ(s.cursor_row(), 0);
    graf({key::f2, "l", "big.grf", key::enter});
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║      FILE TOO BIG     ║|
                          ║                       ║|
                          )"});
}

TEST_F(GrafFile, ErrorsOfLoadAndSaveAreShown) {
    struct Case {
        KeyScript keys;
        std::string message;
    };
    const Case cases[] = {
        {{key::f2, "l", "none.grf", key::enter}, "║    CAN'T OPEN FILE    ║|"},
        {{key::f2, "s", "nodir/x.grf", key::enter}, "║     PATH NOT FOUND    ║|"},
    };
    for (const Case& c : cases) {
        testing::Scenario fresh;
        EXPECT_EQ(fresh.pc.files.set_current_directory(dir.path().string()), 0);
        fresh.start();
        fresh.press(key::f3).type("g");
        push_keys(fresh, c.keys).run();
        EXPECT_SCREEN(fresh, {.row = 12, .column = 27, .rows = c.message});
    }
}

// A read or a write that stops half-way loses no picture: the canvas stays as it was after a
// failed Load, and the Graf file stays as it was after a failed Save.
TEST_F(GrafFile, AFaultHalfWayKeepsThePictureAndTheFile) {
    dir.write("PIC.GRF", std::string(4000, 'p'));
    put_text(0, 0, "mine");
    s.host.fail_file_operations(1, pc::FileOperation::Read, pc::FileFault::ShortTransfer);
    graf({key::f2, "l", "pic.grf", key::enter});
    EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║      READ FAULT       ║|
                          ║                       ║|
                          )"});
    EXPECT_EQ(canvas_row(0, 0, 5), "mine ");
    EXPECT_EQ(canvas_row(24, 76, 4), "    ");

    testing::Scenario other;
    EXPECT_EQ(other.pc.files.set_current_directory(dir.path().string()), 0);
    other.start();
    other.host.fail_file_operations(1, pc::FileOperation::Write, pc::FileFault::ShortTransfer);
    other.press(key::f3).type("g");
    push_keys(other, {key::f2, "s", "pic.grf", key::enter}).run();
    EXPECT_SCREEN(other, {.row = 11, .column = 27, .rows = R"(
                          ║                       ║|
                          ║      WRITE FAULT      ║|
                          ║                       ║|
                          )"});
    EXPECT_EQ(dir.read("PIC.GRF"), std::string(4000, 'p'));
}

} // namespace
} // namespace tarn
