// A language of code as the text window colours it: the kinds of token a line is made of, and
// the record that says, as data, how a language writes them: its word tables, its comments and
// strings, and the few rules of its own shape (a preprocessor line, a here-document, a Makefile
// rule) that it switches on. The lexer reads these records; nothing else knows one language
// from another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarn {

// The kinds of token, each shown in a colour of its own.
enum class Token : uint8_t {
    Text,         // what no rule names: names, operators, punctuation, prose
    Keyword,      // the language's reserved words; a Markdown heading
    Type,         // types and the language's built-in names; a variable being assigned
    Comment,      // comments; a quoted block or a link's address in Markdown
    String,       // strings and characters; a here-document; code in Markdown
    Number,       // numbers
    Preprocessor, // preprocessor lines, decorators, attributes, macros and expansions ($x)
    Target,       // a Makefile target; a label of assembly
    Recipe,       // the commands of a Makefile rule
    Bad,          // a character that cannot stand where it is; a string left open
};
inline constexpr size_t token_kinds = 10;

// A stretch that fixed marks open and close: a comment or a string.
struct Delimited {
    std::string_view open;
    std::string_view close; // empty: the stretch runs to the line's end
    Token token;
    uint16_t rules = 0; // bits of delimited_rule
};

namespace delimited_rule {
inline constexpr uint16_t escapes = 1 << 0;             // a backslash takes the character after it
inline constexpr uint16_t spans_lines = 1 << 1;         // goes on over line ends until it closes
inline constexpr uint16_t backslash_continues = 1 << 2; // a backslash ending the line carries it on
inline constexpr uint16_t nests = 1 << 3;               // an opener inside opens one level more
inline constexpr uint16_t after_word_break = 1 << 4;    // the opener follows no word character
inline constexpr uint16_t before_word_break = 1 << 5;   // no word character follows the opener
inline constexpr uint16_t after_blank = 1 << 6;    // the opener starts the line or follows a blank
                                                   // or one of ;&|() (the shell's comment)
inline constexpr uint16_t bad_unclosed = 1 << 7;   // left open at the line's end: a bad opener
inline constexpr uint16_t closes_on_line = 1 << 8; // only where its close follows on the line
inline constexpr uint16_t tight = 1 << 9;          // only where a non-blank follows the opener
inline constexpr uint16_t one_character = 1 << 10; // holds one character or one escape: Rust's
                                                   // 'a' beside the lifetime 'a
} // namespace delimited_rule

// Words of one kind, sorted (in lower case where the language ignores case) for a binary search.
struct WordTable {
    std::span<const std::string_view> words;
    Token token;
};

// A string whose backslashes are plain characters and whose close the opening names.
enum class RawForm : uint8_t {
    None,
    Delimiter, // R"name( ... )name": C++
    Hashes,    // r#" ... "#: as many hashes close it as opened it (Rust)
};

// Letters written straight before a string's quote that belong to the string (r"", u8"", b'').
struct StringPrefix {
    std::string_view letters; // lower case; matched in either case
    RawForm raw = RawForm::None;
};

// The rules of a language's own shape, switched on by bits.
namespace language_rule {
inline constexpr uint32_t numbers = 1 << 0;            // digits start a number
inline constexpr uint32_t preprocessor_lines = 1 << 1; // '#' first on a line starts a directive
                                                       // that a backslash ending it carries on
inline constexpr uint32_t here_documents = 1 << 2;     // <<WORD: the lines up to WORD
inline constexpr uint32_t shell_expansions = 1 << 3;   // $name, ${...}, $( and $1 to $9
inline constexpr uint32_t make_expansions = 1 << 4;    // $(...), ${...} and $x
inline constexpr uint32_t make_rules = 1 << 5;         // targets, assignments and the recipe lines
                                                       // that an indentation starts after a target
inline constexpr uint32_t markdown_blocks = 1 << 6;    // headings, quotes, lists and fenced code
inline constexpr uint32_t decorators = 1 << 7;         // @name first on a line
inline constexpr uint32_t attributes = 1 << 8;         // #[...] and #![...]
inline constexpr uint32_t macro_calls = 1 << 9;        // name! (a Rust macro)
inline constexpr uint32_t lifetimes = 1 << 10;         // 'name where no character literal is
inline constexpr uint32_t regular_expressions = 1 << 11; // /.../ where no operand stands before
inline constexpr uint32_t labels = 1 << 12;              // name: first on a line
inline constexpr uint32_t keys = 1 << 13;                // a string before a colon is a key
inline constexpr uint32_t strict = 1 << 14; // a character that makes no token is bad (JSON)
inline constexpr uint32_t backslash_escapes = 1 << 15; // a backslash in code takes the next
                                                       // character as it is
inline constexpr uint32_t digit_separators = 1 << 16;  // 1'000'000
} // namespace language_rule

struct Language {
    std::string_view name;
    std::span<const std::string_view> file_names;   // "*.c" by extension, or a whole name
    std::span<const std::string_view> interpreters; // what a first line's #! may run
    std::span<const WordTable> words;
    std::span<const Delimited> delimited; // tried in order at each place where a token starts
    std::span<const StringPrefix> string_prefixes = {};
    std::span<const std::string_view> first_words = {}; // keywords only as a line's first word
    std::string_view word_starts = {};     // beyond letters, '_' and characters from 80h on
    std::string_view word_characters = {}; // beyond those and digits
    std::string_view number_starts = {};   // signs that start a number before a digit: $FF
    std::string_view punctuation = {};     // what a strict language allows between tokens
    bool ignores_case = false;             // in its words and comment openers
    uint32_t rules = 0;                    // bits of language_rule
};

} // namespace tarn
