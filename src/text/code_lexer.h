// The lexer of code: one line's characters and the state at its start give the token of each
// character and the state at the line's end, after the rules of a language record. The state
// carries what spans lines (a block comment, a string that goes on, a here-document, a fenced
// block, a directive or a Makefile rule) and is small and comparable, so that a line whose state
// at its end did not change leaves the lines below as they were. Pure functions, for a text of
// code page 437 bytes as for one of Unicode code points.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "text/code_language.h"

namespace tarn {

// What is open where a line starts.
enum class LexMode : uint8_t {
    Code,
    Delimited,    // a comment or a string of the language's delimited rule number `rule`
    RawString,    // a raw string of form `rule` (a RawForm)
    HereDocument, // the lines of a here-document, up to its end word
    FencedBlock,  // the lines of a fenced block of Markdown
};

namespace lex_flag {
inline constexpr uint8_t directive = 1 << 0;      // the line goes on with the directive above it
inline constexpr uint8_t in_rule = 1 << 1;        // a Makefile target stands above: indented lines
                                                  // are its recipe
inline constexpr uint8_t recipe_goes_on = 1 << 2; // the recipe line above ended in a backslash
inline constexpr uint8_t line_goes_on = 1 << 3;   // another Makefile line did
} // namespace lex_flag

struct LexState {
    LexMode mode = LexMode::Code;
    uint8_t rule = 0;  // which delimited rule or raw form is open
    uint8_t flags = 0; // bits of lex_flag
    uint8_t depth = 0; // a nested comment's levels; a raw string's hashes or the length of its
                       // delimiter; a fence's length; 1 for a here-document whose end word may
                       // stand indented
    uint32_t word = 0; // the hash of a here-document's end word or of a raw string's delimiter;
                       // a fence's character

    friend bool operator==(const LexState&, const LexState&) = default;
};

// Where the tokens go: tokens[i] is the token of the line's character first + i. Places beyond
// the line's end get Token::Text. The lexer only writes what falls inside the window, so a row
// of 80 columns costs 80 tokens however long its line is.
struct TokenWindow {
    size_t first = 0;
    std::span<Token> tokens = {};
};

// The tokens of a line of the language and the state at its end. Char is uint8_t (code page
// 437) or char32_t; every sign a rule looks for is ASCII.
template <typename Char>
LexState lex_line(const Language& language, std::span<const Char> line, LexState start,
                  TokenWindow out = {});

// The hash of a here-document's end word or a raw string's delimiter, as the state keeps it: the
// same for code page 437 bytes as for the code points of their glyphs.
template <typename Char> uint32_t word_hash(std::span<const Char> word);

} // namespace tarn
