#include "terminal/size_request.h"

#include <gtest/gtest.h>

#include "terminal_model.h"

using namespace pc;
using pc::test::TerminalModel;

namespace {

// The request as a window of that size shows it, row by row, without trailing blanks.
std::vector<std::string> shown(int columns, int rows) {
    TerminalCapabilities capabilities;
    capabilities.columns = columns;
    capabilities.rows = rows;
    TerminalState state;
    TerminalModel model(rows, columns);
    model.apply(render_too_small(capabilities, state));
    EXPECT_FALSE(model.cursor_visible());
    std::vector<std::string> lines;
    for (int row = 0; row < rows; ++row) {
        std::string line = model.row_text(row);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

} // namespace

TEST(SizeRequest, FitsTheWindow) {
    using Lines = std::vector<std::string>;
    EXPECT_EQ(shown(79, 30),
              Lines{"TARN needs a terminal of 80 x 25; please enlarge this one (79 x 30)."});
    EXPECT_EQ(shown(60, 20),
              (Lines{"TARN needs a terminal of 80 x 25; please enlarge this one", "(60 x 20)."}));
    EXPECT_EQ(shown(20, 10), (Lines{"TARN needs a", "terminal of 80 x 25;", "please enlarge this",
                                    "one (20 x 10)."}));
    // Where the sentence does not fit, the short form does; where that is too wide, its start.
    EXPECT_EQ(shown(20, 3), Lines{"TARN needs 80 x 25"});
    EXPECT_EQ(shown(10, 3), (Lines{"TARN needs", "80 x 25"}));
    EXPECT_EQ(shown(8, 1), Lines{"TARN nee"});
}
