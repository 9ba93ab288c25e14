// A line diff: the longest common subsequence of two sequences of line numbers (equal numbers
// stand for equal lines), found by the O(ND) difference algorithm in linear space, so that a few
// changes in a long text cost little. Pure functions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarn {

inline constexpr int32_t unmatched_line = -1;

// For each element of b, the index of the element of a that it is matched with, or
// unmatched_line. The matches keep the order of both sequences. The search gives up on the part
// it is in after budget steps (a text rewritten from end to end), leaving that part unmatched.
std::vector<int32_t> diff_lines(std::span<const uint32_t> a, std::span<const uint32_t> b,
                                size_t budget);

} // namespace tarn
