// The menu record: the items of a menu with their places and their pair-form texts, and the hot
// letter of each item. Menus are constant data; the selection of each menu is kept by its owner,
// so that it survives between uses. The texts are made at compile time from the item's words and
// the place of its hot letter.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/display_state.h"
#include "core/screen_writer.h"

namespace tarn {

struct MenuItem {
    uint8_t row = 0;
    uint8_t column = 0;
    std::string_view text; // (character, attribute) pairs, every item of a menu as wide
};

struct Menu {
    std::span<const MenuItem> items;
    std::string_view hot_letters;        // one upper-case letter per item, in item order
    ColourSet colours = ColourSet::None; // how the items' attributes are drawn
    // The window the menu is drawn in: a click in it off the items does nothing, a click outside
    // it closes the menu. Without one, every click off the items closes it.
    const Popup* window = nullptr;
};

// The selection after the last one is the first, and the one before the first the last; menus
// and list choosers count their selection from 1.
constexpr uint8_t next_selection(uint8_t selection, size_t count) {
    return selection >= count ? 1 : static_cast<uint8_t>(selection + 1);
}
constexpr uint8_t previous_selection(uint8_t selection, size_t count) {
    return selection <= 1 ? static_cast<uint8_t>(count) : static_cast<uint8_t>(selection - 1);
}

// How an item is written in the menu's source: its words and the place of its hot letter.
struct ItemWords {
    std::string_view words;
    uint8_t hot_index = 0; // as a rule the first character
};

inline constexpr char item_attribute = attribute::normal;
inline constexpr char hot_letter_attribute = attribute::bright;

// The pair-form texts of a menu's items, each blank-padded to Cells cells and ended by a zero
// byte, and the string of their hot letters.
template <size_t Cells, size_t Count> struct MenuTexts {
    std::array<std::array<char, Cells * 2 + 1>, Count> texts{};
    std::array<char, Count + 1> hot_letters{};
};

template <size_t Cells, size_t Count>
consteval MenuTexts<Cells, Count> make_menu_texts(const std::array<ItemWords, Count>& items) {
    MenuTexts<Cells, Count> out;
    for (size_t n = 0; n < Count; ++n) {
        const ItemWords& item = items[n];
        if (item.words.size() > Cells || item.hot_index >= item.words.size()) {
            throw "an item is wider than its menu, or its hot letter lies outside it";
        }
        for (size_t i = 0; i < Cells; ++i) {
            out.texts[n][2 * i] = i < item.words.size() ? item.words[i] : ' ';
            out.texts[n][2 * i + 1] = i == item.hot_index ? hot_letter_attribute : item_attribute;
        }
        const char hot = item.words[item.hot_index];
        out.hot_letters[n] = hot >= 'a' && hot <= 'z' ? static_cast<char>(hot - 'a' + 'A') : hot;
    }
    return out;
}

// The items of a menu at one column, from first_row on every second row.
template <size_t Cells, size_t Count>
constexpr std::array<MenuItem, Count> lay_out_items(const MenuTexts<Cells, Count>& texts,
                                                    uint8_t first_row, uint8_t column) {
    std::array<MenuItem, Count> items{};
    for (size_t n = 0; n < Count; ++n) {
        items[n] = MenuItem{static_cast<uint8_t>(first_row + 2 * n), column,
                            std::string_view(texts.texts[n].data(), Cells * 2)};
    }
    return items;
}

template <size_t Cells, size_t Count>
constexpr std::string_view hot_letters_of(const MenuTexts<Cells, Count>& texts) {
    return std::string_view(texts.hot_letters.data(), Count);
}

} // namespace tarn
