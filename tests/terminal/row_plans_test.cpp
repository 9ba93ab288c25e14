// The plans of rows: which cells an update writes and how it erases the rest.
#include "terminal/row_plans.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "test_screens.h"

using namespace pc;
using pc::test::filled;
using pc::test::put;

namespace {

// The columns of a plan, as a string of '#' (written) and '.' over the screen's width.
std::string written(const RowPlan& plan) {
    constexpr int width = standard_screen.columns;
    std::string columns(width, '.');
    // The value `from` gives is a written column at or after its first argument, or the width once
    // none is left, so a plan with no cells skips the loop and leaves all dots.
    for (int c = plan.cells.from(0, width); c < width; c = plan.cells.from(c + 1, width)) {
        columns[static_cast<size_t>(c)] = '#';
    }
    return columns;
}

} // namespace

// The same screen stands as the new and the old one, so no cell of row 3 can differ and the
// planner answers false.
TEST(RowPlans, AnUnchangedRowHasNoPlan) {
    const Screen screen = filled(0x17);
    RowPlanner planner(screen, &screen, TerminalCapabilities{});
    RowPlan plan{};
    EXPECT_FALSE(planner.plan(3, plan));
}

// Row 5 holds "    if (next_entry >= index) {" (30 columns) in 17h before each change.
TEST(RowPlans, TheCellsWrittenAndTheErase) {
    // Text put over the old row in 17h from this column on; a case's changes are applied in order.
    struct Change {
        int column;
        std::string text;
    };
    struct Case {
        const char* what;
        bool background_erase;
        int columns;
        std::vector<Change> changes;
        // The first and last columns that differ, even if the erase alone covers them (10 to 29
        // when the line is cut short); with a whole erase they bound the glyphs instead.
        int first;
        int last;
        // The column from which the tail is erased; 80, the screen's width, means no tail erase.
        int erase_from;
        bool erase_whole;
        std::string cells; // '#' for each column written
    };
    // Twenty blanks from column 10 reach column 29, the last one the old text held; the row beyond
    // is already blank in 17h.
    const std::string blanks(20, ' ');
    const auto columns = [](int from, std::string_view marks) {
        std::string all(standard_screen.columns, '.');
        // The marks replace as many dots, so the string keeps its 80 columns as long as they fit
        // behind `from`; empty marks change nothing.
        all.replace(static_cast<size_t>(from), marks.size(), marks);
        return all;
    };
    // clang-format off
    const Case cases[] = {
        {"one cell", true, 80, {{8, "x"}}, 8, 8, 80, false, columns(8, "#")},
        {"two cells apart: the few between them written again in the same run", true, 80,
         {{4, "I"}, {8, "E"}}, 4, 8, 80, false, columns(4, "#####")},
        {"further apart: those between them moved over", true, 80, {{4, "I"}, {10, "X"}},
         4, 10, 80, false, columns(4, "#.....#")},
        {"the line cut short: its blank tail erased", true, 80, {{10, blanks}},
         10, 29, 10, false, columns(0, "")},
        {"the same on a wider terminal (erased cell by cell)", true, 100, {{10, blanks}},
         10, 29, 10, false, columns(0, "")},
        {"without the background erase: blanks written where text stood", false, 80,
         {{10, blanks}}, 10, 29, 80, false, columns(10, "####################")},
        {"a line indented deeper: the row erased whole, its glyphs alone written", true, 80,
         {{0, std::string(12, ' ') + "x = 1;" + std::string(12, ' ')}},
         12, 17, 80, true, columns(12, "######")},
    };
    // clang-format on
    for (const Case& c : cases) {
        Screen before = filled(0x17);
        put(before, 5, 0, "    if (next_entry >= index) {", 0x17);
        // Starting from a copy keeps every difference between the two screens inside the case's
        // changes.
        Screen after = before;
        for (const Change& change : c.changes) {
            put(after, 5, change.column, change.text, 0x17);
        }
        TerminalCapabilities capabilities;
        capabilities.background_erase = c.background_erase;
        // This is the terminal's width alone: the screen keeps its 80 columns, so 100 leaves 20
        // columns beside it.
        capabilities.columns = c.columns;
        RowPlanner planner(after, &before, capabilities);
        RowPlan plan{};
        ASSERT_TRUE(planner.plan(5, plan)) << c.what;
        EXPECT_EQ(plan.row, 5) << c.what;
        EXPECT_EQ(plan.first, c.first) << c.what;
        EXPECT_EQ(plan.last, c.last) << c.what;
        EXPECT_EQ(plan.erase_from, c.erase_from) << c.what;
        EXPECT_EQ(plan.erase_whole, c.erase_whole) << c.what;
        EXPECT_EQ(written(plan), c.cells) << c.what;
    }
}

// Without a screen before it, a row is planned whole: every cell that is not the blank tail.
TEST(RowPlans, WithNothingKnownEveryCellIsWritten) {
    Screen screen = filled(0x17);
    put(screen, 2, 0, "abc", 0x17);
    TerminalCapabilities capabilities;
    // Blanks in 17h can be left to an erase only if it keeps their background.
    capabilities.background_erase = true;
    RowPlanner planner(screen, nullptr, capabilities);
    RowPlan plan{};
    ASSERT_TRUE(planner.plan(2, plan));
    EXPECT_EQ(plan.first, 0);
    EXPECT_EQ(written(plan), "###" + std::string(77, '.'));
    // The tail starts right behind "abc" in columns 0 to 2, so 3 cells are written and the other
    // 77 erased.
    EXPECT_EQ(plan.erase_from, 3);
}
