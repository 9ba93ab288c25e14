#include "text/original_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "text/line_diff.h"
#include "text/text_file_form.h"

using namespace tarn;

namespace {

// The length of the longest common subsequence, by the table of every pair of prefixes.
size_t common_subsequence_length(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    std::vector<std::vector<size_t>> table(a.size() + 1, std::vector<size_t>(b.size() + 1, 0));
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            table[i][j] = a[i - 1] == b[j - 1] ? table[i - 1][j - 1] + 1
                                               : std::max(table[i - 1][j], table[i][j - 1]);
        }
    }
    return table[a.size()][b.size()];
}

std::vector<uint8_t> bytes_of(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

TEST(LineDiff, FindsALongestCommonSubsequenceInOrder) {
    std::mt19937 random(12);
    for (int round = 0; round < 2000; ++round) {
        // Few distinct values, so that many lines are alike, as blank and brace lines are.
        std::uniform_int_distribution<uint32_t> value(0, round % 2 == 0 ? 3 : 12);
        std::uniform_int_distribution<size_t> size(0, 24);
        std::vector<uint32_t> a(size(random));
        std::vector<uint32_t> b(size(random));
        for (uint32_t& v : a) {
            v = value(random);
        }
        for (uint32_t& v : b) {
            v = value(random);
        }
        const std::vector<int32_t> matches = diff_lines(a, b, 1'000'000);
        ASSERT_EQ(matches.size(), b.size());
        int32_t last = -1;
        size_t matched = 0;
        for (size_t j = 0; j < b.size(); ++j) {
            if (matches[j] == unmatched_line) {
                continue;
            }
            ASSERT_GT(matches[j], last) << "round " << round;
            ASSERT_EQ(a[static_cast<size_t>(matches[j])], b[j]) << "round " << round;
            last = matches[j];
            ++matched;
        }
        ASSERT_EQ(matched, common_subsequence_length(a, b)) << "round " << round;
    }
}

TEST(LineDiff, ASpentBudgetLeavesTheMiddleUnmatched) {
    const std::vector<uint32_t> a = {1, 2, 3, 4, 9};
    const std::vector<uint32_t> b = {1, 5, 3, 6, 9};
    EXPECT_EQ(diff_lines(a, b, 0), (std::vector<int32_t>{0, -1, -1, -1, 4}));
    EXPECT_EQ(diff_lines(a, b, 100), (std::vector<int32_t>{0, -1, 2, -1, 4}));
}

TEST(OriginalLines, LinesEndWhereTheTextSays) {
    const std::vector<uint8_t> text = bytes_of("a\r\nb\nc\r\n\r");
    const std::vector<LineSpan> lines = split_lines(text);
    ASSERT_EQ(lines.size(), 4u);
    const uint32_t expected[][3] = {{0, 1, 3}, {3, 4, 5}, {5, 6, 8}, {8, 8, 9}};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].start, expected[i][0]) << i;
        EXPECT_EQ(lines[i].content_end, expected[i][1]) << i;
        EXPECT_EQ(lines[i].end, expected[i][2]) << i;
    }
    EXPECT_TRUE(split_lines({}).empty());
}

// A block moved below the line that followed it: the diff keeps the lines of one text apart by
// the lines around them, so each keeps its own bytes.
TEST(OriginalLines, AMovedBlockKeepsTheBytesOfItsLines) {
    TextFileForm form;
    form.line_ends = LineEnds::CrLf;
    const std::string file = "\tx\r\nA\r\n    x\r\nB\r\n";
    keep_lines_with_tabs(form, bytes_of(file), bytes_of("    x\r\nA\r\n    x\r\nB\r\n"), 4);
    ASSERT_TRUE(form.original_lines);
    EXPECT_TRUE(form.original_lines->indents_with_tabs);
    const auto saved = [&](const std::string& text) {
        const FileBytes bytes = file_from_text(bytes_of(text), form);
        return std::string(bytes.bytes().begin(), bytes.bytes().end());
    };
    EXPECT_EQ(saved("    x\r\nA\r\n    x\r\nB\r\n"), file);
    EXPECT_EQ(saved("    x\r\nB\r\nA\r\n    x\r\n"), "\tx\r\nB\r\nA\r\n    x\r\n");
    // A copy of a line is written as that line; a changed one gets its tabs.
    EXPECT_EQ(saved("    x\r\nA\r\n    x\r\nB\r\n    x\r\n      y\r\n"), file + "\tx\r\n\t  y\r\n");
}
