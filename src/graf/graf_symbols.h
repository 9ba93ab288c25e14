// The symbol sets: what each of the 52 letters types in Graf. Set 0 holds box-drawing and
// shading characters, set 1 accented letters and currency signs, set 2 Greek, mathematical and
// control-code glyphs, and set 3 the letters themselves (typing there stores every key as it
// comes). F4 steps through them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarn {

struct GrafEditor;

inline constexpr int symbol_set_count = 4;
inline constexpr uint8_t letters_set = 3;
inline constexpr std::string_view symbol_letters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// Position k of a set belongs to the k-th letter of symbol_letters.
using SymbolSet = std::array<uint8_t, 52>;
extern const std::array<SymbolSet, symbol_set_count> symbol_sets;

// The symbol that a letter (A-Z or a-z) types in the set.
uint8_t symbol_for_letter(uint8_t set, uint8_t letter);

// F4: the next set (after set 3 set 0); the symbol line follows.
void next_symbol_set(GrafEditor& ed);

} // namespace tarn
