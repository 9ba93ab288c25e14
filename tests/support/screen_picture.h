// Screens as pictures: a test writes the cells it expects as rows of UTF-8 text through the code
// page 437 table, with an optional grid of attribute letters and the cursor, and compares them
// with a region of the screen. A failure prints the screen and the picture side by side.
//
//     EXPECT_SCREEN(s, {.row = 2,
//                       .rows = R"(
//                           ╔Save Main File═══╗|
//                           ║^NOTES.TXT       ║|
//                           )",
//                       .attributes = R"(
//                           nnnnnnnnnnnnnnnnnnn|
//                           nrrrrrrrrrnnnnnnnnn|
//                           )",
//                       .legend = {{'n', 0x07}, {'r', 0x70}}});
//
// One row a line, each ended by '|' so that trailing blanks show; all rows of a picture are as
// wide. In a text of several lines, the first line (what follows R"( ) is left out, and the last
// holds only the blanks before )": as many are taken off the front of every row, so that the
// picture can stand indented with the code. A text without a line break is one row. A cell of
// 00h, which the screen shows as a blank, is written ␀; FFh is the table's no-break space. A
// character code page 437 lacks is a cell of the screen's Unicode plane (a wide one, two cells).
//
// A '^' stands just before the cell the cursor is on and takes no cell itself (a '^' before the
// '|' puts the cursor just right of the region). Where the cursor is given apart, or the picture
// has a caret to show, .cursor holds its place and every '^' is a caret like any other cell. A
// picture with neither leaves the cursor unchecked.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pc/video_memory.h"

namespace tarn::testing {

// The attribute that a letter of an attribute grid stands for.
struct Shade {
    char letter = ' ';
    uint8_t attribute = 0;
};

// The cursor given apart from the rows: a cell of the screen, or hidden below it.
struct CursorPlace {
    int row = 0;
    int column = 0;
    bool hidden = false; // the cursor is on row 25, whatever its column
};

inline constexpr CursorPlace hidden_cursor{.row = 25, .column = 0, .hidden = true};

// The texts are views: one that a test builds for the call lives as long as the call.
struct Picture {
    int row = 0; // the screen cell of the picture's top-left corner
    int column = 0;
    std::string_view rows;            // the characters
    std::string_view attributes = {}; // one legend letter a cell; none: unchecked
    std::vector<Shade> legend = {};
    std::optional<CursorPlace> cursor = {};
};

// Adds a failure at the file and line when the region of the screen differs from the picture,
// or the picture itself is malformed (a character no cell shows, rows of unequal width,
// a row that does not reach the margin, a region off the screen, a letter missing from the
// legend).
void expect_screen(const pc::Screen& screen, const char* file, int line, const Picture& picture);

// The picture form of code page 437 bytes (their glyphs in UTF-8, ␀ for 00h), for pictures made
// from a test's own texts.
std::string picture_text(std::string_view cp437);

// A picture text of count copies of one row (written with its '|'), for blank or uniform regions.
std::string repeated_rows(int count, std::string_view row);

} // namespace tarn::testing

// EXPECT_SCREEN(screen or scenario, {picture}): the picture may hold commas and braces.
#define EXPECT_SCREEN(screen, ...)                                                                 \
    ::tarn::testing::expect_screen(screen, __FILE__, __LINE__, __VA_ARGS__)
