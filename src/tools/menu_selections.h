// The selections of the six pull-down menus: the item each one selects when it opens next. They
// last for the whole run; the Main, Edit and Search menus set theirs back to the first item.
#pragma once

#include <array>
#include <cstdint>

namespace tarn {

enum class PullDown : uint8_t { Help, Main, Edit, Search, Print, Run };
inline constexpr int pull_down_count = 6;

struct MenuSelections {
    std::array<uint8_t, pull_down_count> items = {1, 1, 1, 1, 1, 1}; // 1 to the item count

    uint8_t& of(PullDown menu) { return items[static_cast<int>(menu)]; }
};

} // namespace tarn
