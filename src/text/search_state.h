// The search records: the search and replacement texts as the Find and Change dialogs edit them,
// the search mode, and the two texts as prepared for the search that runs. They keep their values
// for the whole run, so that the next dialog proposes them again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "text/text_character.h"

namespace tarn {

inline constexpr uint8_t search_field_length = 40;
using SearchField = std::array<char, search_field_length>;

// The selections of the search-mode chooser.
inline constexpr uint8_t search_ignoring_case = 1; // "A=a ": letters compared regardless of case
inline constexpr uint8_t search_exact = 2;         // "A<>a": bytes compared as they are

// Beside a field: the character code page 437 lacks at each of its places, 0 where the field's
// byte is the character (see FormField::beyond).
using FieldCharacters = std::array<char32_t, search_field_length>;

constexpr SearchField blank_search_field() {
    SearchField field{};
    field.fill(' ');
    return field;
}

struct SearchState {
    SearchField search_text = blank_search_field();          // edited in place by the dialogs
    SearchField replacement_text = blank_search_field();     // edited in place by Change
    SearchField prepared_search = blank_search_field();      // the search text the engine compares
    SearchField prepared_replacement = blank_search_field(); // what Change writes into the text
    uint8_t search_length = 1;                               // of the prepared search text, 1 to 40
    uint8_t replacement_length = 1;       // of the prepared replacement text, 1 to 40
    FieldCharacters search_beyond{};      // beside search_text
    FieldCharacters replacement_beyond{}; // beside replacement_text
    // The prepared texts as the text's characters (a wide one with its second column).
    std::vector<Character> search_characters;
    std::vector<Character> replacement_characters;
    uint8_t search_mode = search_ignoring_case;
    bool change_mode = false; // Change runs, not Find
    bool prepared = false;    // a Find or Change has prepared a search text
};

} // namespace tarn
