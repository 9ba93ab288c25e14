// The check every key table of the program passes when it is built: each entry has a key, and no
// key comes twice (the first entry for a key wins, so a second one would never be reached).
#pragma once

#include <cstddef>

namespace tarn {

// key_of(entry) gives an entry's key; a key of 0 marks an entry left empty.
template <class Table, class KeyOf>
constexpr bool every_key_once(const Table& table, KeyOf key_of) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (key_of(table[i]) == 0) {
            return false;
        }
        for (size_t j = 0; j < i; ++j) {
            if (key_of(table[j]) == key_of(table[i])) {
                return false;
            }
        }
    }
    return true;
}

} // namespace tarn
