// The PC's text screen as it holds it: (character, attribute) cells row after row, the cell at
// (row, column) at byte offset (row * columns + column) * 2, beside them a plane of the Unicode
// characters of cells that code page 437 cannot show, and the hardware cursor. A text mode
// has at least the 25 rows of 80 columns of the PC's first adapters, and as many more as the
// display shows, up to largest_screen, as the later adapters' modes had (80 x 43, 80 x 50,
// 132 x 43). Both hosts present this record as it stands.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace pc {

// The rows and columns of a text mode.
struct ScreenSize {
    int rows = 25;
    int columns = 80;
    bool operator==(const ScreenSize&) const = default;
};

// The 80 x 25 screen, the smallest text mode: every screen record of the program is made for it.
inline constexpr ScreenSize standard_screen{25, 80};
// The largest text mode: a display that shows more keeps the rest blank. The rows fit a byte with
// room for the row below the last one, where the cursor is not seen.
inline constexpr ScreenSize largest_screen{250, 500};

// The text mode for a display of this size: at least the standard screen, at most the largest.
constexpr ScreenSize text_mode_size(ScreenSize display) {
    return {std::clamp(display.rows, standard_screen.rows, largest_screen.rows),
            std::clamp(display.columns, standard_screen.columns, largest_screen.columns)};
}

// A set of screen rows: the rows that writes to video memory touched since the screen was last
// shown.
class RowSet {
  public:
    constexpr RowSet() = default;
    // Every row of any mode.
    static constexpr RowSet all() {
        RowSet set;
        set.m_words.fill(~uint64_t{0});
        return set;
    }
    static constexpr RowSet single(int row) {
        RowSet set;
        set.add(row);
        return set;
    }
    // The rows from first to last, both included.
    static constexpr RowSet between(int first, int last) {
        RowSet set;
        first = std::max(first, 0);
        last = std::min(last, word_bits * word_count - 1);
        for (int word = first / word_bits; first <= last && word <= last / word_bits; ++word) {
            const int from = word == first / word_bits ? first % word_bits : 0;
            const int to = word == last / word_bits ? last % word_bits : word_bits - 1;
            set.m_words[static_cast<size_t>(word)] =
                (~uint64_t{0} >> (word_bits - 1 - to)) & (~uint64_t{0} << from);
        }
        return set;
    }

    constexpr void add(int row) {
        m_words[static_cast<size_t>(row / word_bits)] |= uint64_t{1} << (row % word_bits);
    }
    constexpr RowSet& operator|=(const RowSet& other) {
        for (size_t i = 0; i < word_count; ++i) {
            m_words[i] |= other.m_words[i];
        }
        return *this;
    }
    constexpr bool operator==(const RowSet&) const = default;
    constexpr bool empty() const {
        uint64_t any = 0;
        for (const uint64_t word : m_words) {
            any |= word;
        }
        return any == 0;
    }
    constexpr bool contains(int row) const {
        return ((m_words[static_cast<size_t>(row / word_bits)] >> (row % word_bits)) & 1) != 0;
    }
    // The first row of the set from `row` on, below `end`; `end` when there is none.
    int next(int row, int end) const {
        if (row >= end) {
            return end;
        }
        int word = row / word_bits;
        const int last_word = (end - 1) / word_bits;
        uint64_t left = m_words[static_cast<size_t>(word)] & (~uint64_t{0} << (row % word_bits));
        while (left == 0) {
            if (++word > last_word) {
                return end;
            }
            left = m_words[static_cast<size_t>(word)];
        }
        return std::min(end, word * word_bits + __builtin_ctzll(left));
    }

  private:
    static constexpr int word_bits = 64;
    static constexpr int word_count = (largest_screen.rows + word_bits) / word_bits;
    std::array<uint64_t, word_count> m_words{};
};

// The hardware text cursor: its place and its shape in scan lines. A place off the screen (the
// row below the last, for one) hides it.
struct Cursor {
    uint8_t row = 0;
    uint16_t column = 0;
    uint8_t start_line = 6; // first scan line of the cursor shape
    uint8_t end_line = 7;   // last scan line of the cursor shape

    // A shape of four scan lines or more is shown as a block, a thinner one as an underline.
    bool block_shape() const { return end_line >= start_line + 3; }
    bool operator==(const Cursor&) const = default;
};

// Video modes the PC knows: 3 is colour text (segment B800h), 7 the monochrome adapter's text
// (segment B000h).
inline constexpr uint8_t colour_text_mode = 3;
inline constexpr uint8_t monochrome_text_mode = 7;

// What a host shows: the cells of the mode's size, the cursor and the adapter's kind.
struct Screen {
    explicit Screen(ScreenSize size_ = standard_screen)
        : size(size_), cells(static_cast<size_t>(size_.rows * size_.columns * 2)) {}

    ScreenSize size;
    std::vector<uint8_t> cells; // character, attribute, character, attribute...
    // The Unicode plane, one character a cell (see pc/character_cells.h): what a cell shows in
    // place of its code page 437 byte where it is not 0. Empty while every cell is 0.
    std::vector<char32_t> unicode;
    Cursor cursor{};
    uint8_t mode = colour_text_mode; // monochrome_text_mode selects the monochrome attribute set

    int rows() const { return size.rows; }
    int columns() const { return size.columns; }
    int row_bytes() const { return size.columns * 2; }
    int bytes() const { return static_cast<int>(cells.size()); }
    // Byte offset of the cell at (row, column).
    uint32_t offset(int row, int column) const {
        return static_cast<uint32_t>((row * size.columns + column) * 2);
    }
    uint8_t character(int row, int column) const { return cells[offset(row, column)]; }
    char32_t unicode_at(int row, int column) const {
        return unicode.empty() ? 0 : unicode[static_cast<size_t>(row * size.columns + column)];
    }
    uint8_t attribute(int row, int column) const { return cells[offset(row, column) + 1]; }
    bool monochrome() const { return mode == monochrome_text_mode; }
    bool cursor_visible() const { return cursor.row < rows() && cursor.column < columns(); }
};

} // namespace pc
