/*
 * Checks the fields of the status row by changing editor state, calling the matching show function
 * and reading the cells back from the screen. The text size is the exception: loading a text
 * redraws it.
 */
#include "text/status_row.h"

#include <gtest/gtest.h>

#include <utility>

#include "scenario.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;

TEST(StatusRow, NumericFieldsAreGroupedAndCleared) {
    Scenario s;
    s.start();
    // 998 characters plus CR LF make 1,000 bytes, and the field shows one more; an empty text
    // therefore shows 1.
    s.load_text(repeat('x', 998) + "\r\n");
    EXPECT_EQ(s.row(1, 27, 6), "1,001 ");
    s.load_text("");
    EXPECT_EQ(s.row(1, 27, 6), "1     ");
    s.ed.window().cursor_line_number = 12345;
    show_line_number(s.ed);
    EXPECT_EQ(s.row(1, 68, 7), "12,345 ");
    EXPECT_EQ(s.attribute(1, 68), 0x30);
    s.ed.window().horizontal_offset = 174;
    // The shown column is offset plus cursor column plus one: 174 + 79 + 1 = 254.
    s.pc.video.set_cursor(2, 79);
    show_column(s.ed);
    EXPECT_EQ(s.row(1, 75, 5), "254  ");
    // The column of a long line in the field's five places, without a ",".
    for (const auto& [offset, shown] : {std::pair{921, "1001 "}, std::pair{65456, "65536"}}) {
        // The cursor stays at column 79, so 65456 gives 65536, one more than 16 bits can hold.
        s.ed.window().horizontal_offset = static_cast<uint16_t>(offset);
        show_column(s.ed);
        EXPECT_EQ(s.row(1, 75, 5), shown);
        EXPECT_EQ(s.row(1, 74, 1), " ");
    }
}

TEST(StatusRow, InsertIndicatorAndDisplayName) {
    Scenario s;
    s.start();
    s.ed.line_buffer.insert_mode = 1;
    show_insert_indicator(s.ed);
    EXPECT_EQ(s.row(1, 0, 1), "I");
    EXPECT_EQ(s.attribute(1, 0), 0x0F);
    s.ed.line_buffer.insert_mode = 0;
    show_insert_indicator(s.ed);
    EXPECT_EQ(s.row(1, 0, 1), " ");
    EXPECT_EQ(s.attribute(1, 0), 0x30);
    const std::string name = "NOTES.TXT   ";
    std::copy(name.begin(), name.end(), s.ed.window(Window::Main).display_name.begin());
    show_file_name(s.ed);
    EXPECT_EQ(s.row(1, 46, 12), name);
}

} // namespace
} // namespace tarn
