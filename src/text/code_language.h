// A language of code as the text window colours it: the kinds of token a line is made of, and
// the record that says, as data, how a language writes them: its word tables, its comments and
// strings, and the few rules of its own shape (a preprocessor line, a here-document, a Makefile
// rule) that it switches on. The lexer reads these records; nothing else knows one language
// from another.
#pragma once

#include <array>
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

// No word of a table is longer; a longer word is none of them.
inline constexpr size_t longest_table_word = 24;

// Words of one kind, sorted (in lower case where the language ignores case) and each once, with
// a hash index over them made with the table, so that a word is looked up in a step or two.
struct WordTable {
    static constexpr size_t slot_count = 512; // more than twice the words of the largest table

    constexpr WordTable(std::span<const std::string_view> words_, Token token_)
        : words(words_), token(token_) {
        for (size_t i = 0; i < words.size(); ++i) {
            size_t slot = slot_of(words[i]);
            while (slots[slot] != 0) {
                slot = (slot + 1) % slot_count;
            }
            slots[slot] = static_cast<uint16_t>(i + 1);
        }
    }
    // The slot a word's search starts at: from its length and its first and last characters.
    static constexpr size_t slot_of(std::string_view word) {
        const auto first = static_cast<unsigned char>(word.front());
        const auto last = static_cast<unsigned char>(word.back());
        return (first * 31u + last * 131u + word.size() * 17u) % slot_count;
    }
    constexpr bool holds(std::string_view word) const {
        for (size_t slot = slot_of(word); slots[slot] != 0; slot = (slot + 1) % slot_count) {
            if (words[slots[slot] - 1u] == word) {
                return true;
            }
        }
        return false;
    }

    std::span<const std::string_view> words;
    Token token;
    std::array<uint16_t, slot_count> slots = {}; // a word's index + 1; 0 for a free slot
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

// What a character of ASCII may be in a language, as bits.
namespace character_class {
inline constexpr uint8_t word_start = 1 << 0;   // starts a word
inline constexpr uint8_t word = 1 << 1;         // is part of a word
inline constexpr uint8_t number_start = 1 << 2; // starts a number before a digit or letter
inline constexpr uint8_t opener = 1 << 3;       // starts a delimited rule's opener
inline constexpr uint8_t punctuation = 1 << 4;  // may stand between the tokens of a strict text
inline constexpr uint8_t sign = 1 << 5;         // a rule of the language's shape looks for it
inline constexpr uint8_t plain = 1 << 6;        // starts no token of the language: an operator
} // namespace character_class

// The most delimited rules a language has.
inline constexpr size_t max_delimited_rules = 16;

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
    // The class of each ASCII character, worked out from the fields above by classified().
    std::array<uint8_t, 128> classes = {};
};

// The language with the classes of its characters worked out, as the table of languages is made.
constexpr Language classified(Language language) {
    namespace is = character_class;
    const auto set = [&](char c, uint8_t bits) {
        language.classes[static_cast<unsigned char>(c) & 0x7F] |= bits;
    };
    for (char c = 'a'; c <= 'z'; ++c) {
        set(c, is::word_start | is::word);
        set(static_cast<char>(c - 'a' + 'A'), is::word_start | is::word);
    }
    for (char c = '0'; c <= '9'; ++c) {
        set(c, is::word);
    }
    set('_', is::word_start | is::word);
    for (const char c : language.word_starts) {
        set(c, is::word_start | is::word);
    }
    for (const char c : language.word_characters) {
        set(c, is::word);
    }
    for (const char c : language.number_starts) {
        set(c, is::number_start);
    }
    for (const char c : language.punctuation) {
        set(c, is::punctuation);
    }
    for (const Delimited& stretch : language.delimited) {
        const char first = stretch.open[0];
        set(first, is::opener);
        if (language.ignores_case && first >= 'a' && first <= 'z') {
            set(static_cast<char>(first - 'a' + 'A'), is::opener);
        }
    }
    // What the rules of the language's shape look for.
    namespace shape = language_rule;
    const auto starts = [&](uint32_t rules, std::string_view signs) {
        if ((language.rules & rules) != 0) {
            for (const char c : signs) {
                set(c, is::sign);
            }
        }
    };
    starts(shape::numbers, "0123456789.");
    starts(shape::preprocessor_lines | shape::attributes, "#");
    starts(shape::here_documents, "<");
    starts(shape::shell_expansions | shape::make_expansions, "$");
    starts(shape::decorators, "@");
    starts(shape::lifetimes, "'");
    starts(shape::regular_expressions, "/");
    starts(shape::backslash_escapes, "\\");
    for (size_t c = 0x20; c < 0x7F; ++c) {
        const uint8_t bits = language.classes[c];
        const bool strict_bad =
            (language.rules & shape::strict) != 0 && (bits & is::punctuation) == 0;
        if ((bits & (is::word_start | is::number_start | is::opener | is::sign)) == 0 &&
            !strict_bad && c != ' ') {
            language.classes[c] |= is::plain;
        }
    }
    return language;
}

} // namespace tarn
