/*
 * Splits one line of source into tokens for display, starting from the state the line above left
 * and returning the state for the line below. A LineLexer first finishes a stretch left open
 * above, then settles what the line's beginning says, then walks the rest token by token, and
 * packs what remains open into the new state. The steps pass a position along: each takes a place
 * in the line and returns the place after what it consumed. Tokens are written just inside the
 * caller's window, but the state depends on the whole line, so lines must be lexed in order, each
 * with its predecessor's state.
 */
#include "text/code_lexer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "pc/cp437.h"

namespace tarn {

namespace {

namespace rule = delimited_rule;
namespace shape = language_rule;

// The largest size_t, so it also compares greater than any place in a line; the "no close from
// here on" marks below rely on that.
constexpr size_t none = static_cast<size_t>(-1);
// What at() gives beyond the line's end: no character.
constexpr uint32_t no_character = 0xFFFFFFFF;
constexpr uint32_t blank = ' ';
constexpr uint32_t backslash = '\\';
constexpr uint32_t form_feed = 0x0C; // a page break in old sources, not a stray character
// The longest delimiter a C++ raw string may have, and the longest escape of a Rust character.
constexpr size_t raw_delimiter_max = 16;
constexpr size_t character_escape_max = 12;
// The most '#' of a Markdown heading, and how far a Markdown block may stand indented.
constexpr size_t heading_level_max = 6;
constexpr size_t block_indent_max = 3;
constexpr size_t fence_length_min = 3;

// The tests for digits and letters take what at() gives as it stands: no_character lies outside
// their ranges, so a look past the line's end answers no.
bool is_digit(uint32_t c) {
    return c >= '0' && c <= '9';
}
bool is_letter(uint32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_alphanumeric(uint32_t c) {
    return is_letter(c) || is_digit(c);
}
// Folds ASCII letters and passes everything else through, no_character included.
uint32_t lower(uint32_t c) {
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}
// A control character shows as a symbol of code page 437 and is no character of any language.
bool is_control(uint32_t c) {
    return (c < 0x20 && c != form_feed) || c == 0x7F;
}
// Characters from 80h on are letters of some alphabet (é in code page 437 as in Unicode).
bool is_wide(uint32_t c) {
    return c >= 0x80 && c != no_character;
}
bool one_of(std::string_view set, uint32_t c) {
    // The bound comes before the cast: cut down to a char, U+0128 would become 28h and pass for
    // '('.
    return c < 0x80 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

// Gives a filled array as one expression, fit for a member's initializer. Writing {none} there
// would set the first element and leave the others 0, which opens_at() would read as "nothing
// closes from place 0 on".
template <size_t N> constexpr std::array<size_t, N> filled_with(size_t value) {
    std::array<size_t, N> out{};
    out.fill(value);
    return out;
}

// Lexes one line and is then done with. m_start stays as the line above left it, while m_state
// begins as its copy and is changed on the way. The language, the line and the window are borrowed
// and must outlive the object.
template <typename Char> class LineLexer {
  public:
    LineLexer(const Language& language, std::span<const Char> line, LexState start, TokenWindow out)
        : m_language(language),
          m_line(line),
          m_size(line.size()),
          m_start(start),
          m_state(start),
          m_out(out),
          m_in_rule((start.flags & lex_flag::in_rule) != 0) {}

    // Lines of a here-document or a fenced block hold no code, so they return early, past
    // finish(), and the flags of the start state go on unchanged.
    LexState run() {
        // With everything Text at first, the steps below mark just what differs, and a later mark
        // overwrites an earlier one.
        std::fill(m_out.tokens.begin(), m_out.tokens.end(), Token::Text);
        size_t pos = 0;
        switch (m_start.mode) {
        case LexMode::Code:
            break;
        case LexMode::Delimited:
            pos = go_on_delimited();
            break;
        case LexMode::RawString:
            pos = go_on_raw_string();
            break;
        case LexMode::HereDocument:
            here_document_line();
            return m_state;
        case LexMode::FencedBlock:
            fenced_line();
            return m_state;
        }
        // What follows the close of a stretch begun above is not the line's beginning, so the
        // rules for a first token are off there.
        m_first_token = pos == 0;
        // Comes after the open stretch is finished, and from pos, so that the stretch keeps its
        // own token and the rest of the line gets the directive's.
        if ((m_start.flags & lex_flag::directive) != 0) {
            start_directive(pos);
        }
        // An empty line inside an open comment also arrives with pos 0; the mode test keeps it
        // from being taken for a line's beginning.
        if (m_first_token && m_state.mode == LexMode::Code) {
            if (has(shape::make_rules)) {
                pos = make_line_start();
            } else if (has(shape::markdown_blocks)) {
                pos = markdown_line_start();
            }
        }
        code(pos);
        return finish();
    }

  private:
    // Whether the character is of ASCII and of the class.
    bool is(uint32_t c, uint8_t character_class) const {
        // The bound must be tested first, as c is the table's index and may be no_character.
        return c < 128 && (m_language.classes[c] & character_class) != 0;
    }

    // Callers look one or two places ahead without a test of their own, because a place past the
    // end equals no character they compare with. Loops such as while (is_letter(at(end))) end for
    // the same reason.
    uint32_t at(size_t i) const {
        return i < m_size ? static_cast<uint32_t>(m_line[i]) : no_character;
    }
    // True when one of the given rules holds, so several may be joined with | in one question.
    bool has(uint32_t language_rule) const { return (m_language.rules & language_rule) != 0; }
    bool ends_with_backslash() const { return m_size > 0 && at(m_size - 1) == backslash; }

    // Places count from the line's start, the window's tokens from m_out.first. With a window of
    // 40 tokens from place 80, marking 70 to 90 fills tokens 0 to 9. A stretch wholly outside
    // leaves lo >= hi, and without that test the subtraction for hi could wrap below zero.
    void mark(size_t from, size_t to, Token token) {
        const size_t window_end = m_out.first + m_out.tokens.size();
        const size_t lo = std::max(from, m_out.first);
        const size_t hi = std::min(to, window_end);
        if (lo < hi) {
            std::fill(m_out.tokens.begin() + static_cast<ptrdiff_t>(lo - m_out.first),
                      m_out.tokens.begin() + static_cast<ptrdiff_t>(hi - m_out.first), token);
        }
    }
    // A string, with the control characters in it standing out.
    void mark_string(size_t from, size_t to) {
        mark(from, to, Token::String);
        const size_t hi = std::min(to, m_out.first + m_out.tokens.size());
        // Starts no earlier than the window, so i - m_out.first cannot wrap, and a long string out
        // of view costs no walk.
        for (size_t i = std::max(from, m_out.first); i < hi; ++i) {
            if (is_control(at(i))) {
                m_out.tokens[i - m_out.first] = Token::Bad;
            }
        }
    }
    void mark_stretch(size_t from, size_t to, Token token) {
        if (token == Token::String) {
            mark_string(from, to);
        } else {
            mark(from, to, token);
        }
    }

    // Wide characters count as letters whatever the language's table says, so a word may start
    // with é.
    bool word_start(uint32_t c) const { return is(c, character_class::word_start) || is_wide(c); }
    bool word_character(uint32_t c) const { return is(c, character_class::word) || is_wide(c); }
    // Gives pos back when no word character stands there, which makes an empty word of length 0.
    size_t word_end(size_t pos) const {
        while (pos < m_size && word_character(m_line[pos])) {
            ++pos;
        }
        return pos;
    }
    size_t skip_blanks(size_t pos) const {
        while (pos < m_size && at(pos) == blank) {
            ++pos;
        }
        return pos;
    }
    size_t run_of(size_t pos, uint32_t c) const {
        size_t end = pos;
        while (end < m_size && at(end) == c) {
            ++end;
        }
        return end - pos;
    }
    // The sign stands at pos; letters in either case where the language ignores case.
    bool matches(std::string_view sign, size_t pos) const {
        // An empty sign would match at any place up to the line's end. That is why
        // open_delimited() and go_on_delimited() deal with a rule without a close before they
        // scan.
        if (pos + sign.size() > m_size) {
            return false;
        }
        for (size_t i = 0; i < sign.size(); ++i) {
            const uint32_t c = at(pos + i);
            const auto s = static_cast<uint32_t>(static_cast<unsigned char>(sign[i]));
            // Just the text is folded, not the sign, so a language that ignores case must spell
            // its signs in lower case.
            if (c != s && !(m_language.ignores_case && lower(c) == s)) {
                return false;
            }
        }
        return true;
    }

    // ---- Stretches: comments and strings ----

    // Scans for the close of the stretch from `from`; the place after it, or none when the line
    // ends first (m_escaped_end then says whether a backslash ended it).
    size_t scan_to_close(size_t from, const Delimited& stretch, uint8_t& depth) {
        const bool escapes = (stretch.rules & rule::escapes) != 0;
        const bool nests = (stretch.rules & rule::nests) != 0;
        // Each scan resets this, so a caller must read it before the next scan.
        m_escaped_end = false;
        for (size_t p = from; p < m_size;) {
            const uint32_t c = at(p);
            if (escapes && c == backslash) {
                if (p + 1 >= m_size) {
                    m_escaped_end = true;
                    return none;
                }
                // Steps over the escaped character as well, so that a close behind a backslash
                // does not end the stretch.
                p += 2;
            } else if (nests && matches(stretch.open, p)) {
                ++depth;
                p += stretch.open.size();
            } else if (matches(stretch.close, p)) {
                p += stretch.close.size();
                if (--depth == 0) {
                    return p;
                }
            } else {
                ++p;
            }
        }
        return none;
    }

    // Whether the rule's opener stands at pos and may open there.
    bool opens_at(size_t index, size_t pos) {
        // The tests look at the neighbours first and leave the scan of the rest of the line to the
        // end. A true answer consumes nothing; open_delimited() does the marking.
        const Delimited& stretch = m_language.delimited[index];
        if (!matches(stretch.open, pos)) {
            return false;
        }
        const size_t body = pos + stretch.open.size();
        const uint16_t rules = stretch.rules;
        // The line's start counts as a break, hence the test of pos before looking back.
        if ((rules & rule::after_word_break) != 0 && pos > 0 && word_character(at(pos - 1))) {
            return false;
        }
        if ((rules & rule::before_word_break) != 0 && word_character(at(body))) {
            return false;
        }
        // With '#' as the opener, "a #b" opens a stretch and "a#b" does not.
        if ((rules & rule::after_blank) != 0 && pos > 0 && !one_of(" ;&|()", at(pos - 1))) {
            return false;
        }
        // With '*' as the opener, "*b*" may open, while the '*' in "a * b" stays a plain sign.
        if ((rules & rule::tight) != 0 && (body >= m_size || at(body) == blank)) {
            return false;
        }
        if ((rules & rule::one_character) != 0) {
            if (at(body) == backslash) {
                const size_t limit = std::min(m_size, body + character_escape_max);
                for (size_t p = body + 2; p < limit; ++p) {
                    if (matches(stretch.close, p)) {
                        return true;
                    }
                }
                return false;
            }
            // Exactly one character must stand before the close: 'a' opens, while '' and 'abc' do
            // not. A quote refused here can still become a lifetime in token().
            return body < m_size && !matches(stretch.close, body) &&
                   matches(stretch.close, body + 1);
        }
        if ((rules & rule::closes_on_line) != 0) {
            // Once a scan found no close to the line's end, no opener behind it finds one: the
            // line is scanned once for each rule, however many openers it holds.
            if (m_unclosed_from[index] <= body) {
                return false;
            }
            // This depth is a throwaway; open_delimited() scans again with its own.
            uint8_t depth = 1;
            if (scan_to_close(body, stretch, depth) == none) {
                m_unclosed_from[index] = body;
                return false;
            }
        }
        return true;
    }

    // The delimited rule that opens at pos, or none.
    size_t delimited_at(size_t pos) {
        // The class test turns most places away cheaply. It also means that a rule is tried only
        // if the language's table gives its first character the opener class, in both cases where
        // case is ignored.
        const uint32_t c = at(pos);
        if (!is(c, character_class::opener)) {
            return none;
        }
        const std::span<const Delimited> rules = m_language.delimited;
        // The first rule that opens wins, so an opener that begins with another one must stand
        // before it: """ before ".
        for (size_t i = 0; i < rules.size(); ++i) {
            const auto first = static_cast<uint32_t>(static_cast<unsigned char>(rules[i].open[0]));
            if ((c == first || (m_language.ignores_case && lower(c) == first)) &&
                opens_at(i, pos)) {
                return i;
            }
        }
        return none;
    }

    // The stretch of rule `index` opens at pos (its token shown from mark_from, where a prefix
    // stands before it); the place after it.
    size_t open_delimited(size_t pos, size_t index, size_t mark_from) {
        const Delimited& stretch = m_language.delimited[index];
        const size_t body = pos + stretch.open.size();
        // No close means that the stretch runs to the line's end, as a line comment does. It is
        // never scanned for, so the depth left in the state is 0.
        if (stretch.close.empty()) {
            mark_stretch(mark_from, m_size, stretch.token);
            if ((stretch.rules & rule::backslash_continues) != 0 && ends_with_backslash()) {
                leave_open(index, 0);
            }
            return m_size;
        }
        uint8_t depth = 1;
        const size_t end = scan_to_close(body, stretch, depth);
        if (end != none) {
            mark_stretch(mark_from, end, stretch.token);
            return end;
        }
        mark_stretch(mark_from, m_size, stretch.token);
        // A stretch that spans lines stays open however the line ends. One that needs a backslash
        // stays open only if the scan stopped at it, and the scan notices that just for rules that
        // also have escapes.
        if ((stretch.rules & rule::spans_lines) != 0 ||
            ((stretch.rules & rule::backslash_continues) != 0 && m_escaped_end)) {
            leave_open(index, depth);
        } else if ((stretch.rules & rule::bad_unclosed) != 0) {
            // Comes after the stretch is marked, so that the opener alone stands out and the text
            // behind it keeps its token.
            mark(pos, body, Token::Bad);
        }
        return m_size;
    }

    // The state keeps the rule's index, not the rule, so it has a meaning only for the same
    // language with its rules in the same order.
    void leave_open(size_t index, uint8_t depth) {
        m_state.mode = LexMode::Delimited;
        m_state.rule = static_cast<uint8_t>(index);
        m_state.depth = depth;
    }

    // Clears rule, depth and word too, so that plain code leaves the same values whatever stretch
    // ended before it. The flags are left to finish().
    void close_state() {
        m_state.mode = LexMode::Code;
        m_state.rule = 0;
        m_state.depth = 0;
        m_state.word = 0;
    }

    // The line starts inside a stretch of the line above.
    size_t go_on_delimited() {
        const Delimited& stretch = m_language.delimited[m_start.rule];
        if (stretch.close.empty()) {
            mark_stretch(0, m_size, stretch.token); // a line comment a backslash carried on
            if (!ends_with_backslash()) {
                close_state();
            }
            return m_size;
        }
        // The count goes on from the line above: with depth 1 at the start, a line holding one
        // more opener and no close leaves 2.
        uint8_t depth = m_start.depth;
        const size_t end = scan_to_close(0, stretch, depth);
        if (end != none) {
            mark_stretch(0, end, stretch.token);
            close_state();
            return end;
        }
        mark_stretch(0, m_size, stretch.token);
        m_state.depth = depth;
        // A string carried on by a backslash needs one at the end of each further line; without it
        // the string is given up here and the next line is code.
        if ((stretch.rules & rule::spans_lines) == 0 && !m_escaped_end) {
            close_state();
        }
        return m_size;
    }

    // ---- Raw strings ----

    size_t raw_close(size_t from, RawForm form, size_t length, uint32_t hash) const {
        // Escapes mean nothing in a raw string, so every place is tried. The delimiter is known by
        // its length and hash, all that the state can carry to later lines. For R"ab(x)ab" the
        // length is 2: with ')' at p the closing quote is at p + 3, and p + 4 is returned.
        for (size_t p = from; p < m_size; ++p) {
            if (form == RawForm::Delimiter) {
                // Finding the quote first also proves that the length characters before it lie
                // within the line, as subspan() requires.
                if (at(p) == ')' && at(p + 1 + length) == '"' &&
                    word_hash(m_line.subspan(p + 1, length)) == hash) {
                    return p + 2 + length;
                }
            } else if (at(p) == '"' && run_of(p + 1, '#') >= length) {
                return p + 1 + length;
            }
        }
        return none;
    }

    // A raw string of the form whose prefix runs from mark_from to pos; none when none opens.
    size_t open_raw_string(size_t mark_from, size_t pos, RawForm form) {
        // Nothing is marked and no state is changed until the opener is known to be whole, so a
        // caller that gets none may try another reading of the same place.
        size_t length = 0;
        size_t body = 0;
        uint32_t hash = 0;
        if (form == RawForm::Delimiter) {
            if (at(pos) != '"') {
                return none;
            }
            size_t d = pos + 1;
            while (d < m_size && d - pos - 1 <= raw_delimiter_max && !one_of("( )\\\"", at(d))) {
                ++d;
            }
            if (at(d) != '(') {
                return none;
            }
            length = d - pos - 1;
            hash = word_hash(m_line.subspan(pos + 1, length));
            body = d + 1;
        } else {
            const size_t hashes = run_of(pos, '#');
            // Without the quote this is something else, such as Rust's r#type, and the word is
            // then read as a word.
            if (at(pos + hashes) != '"') {
                return none;
            }
            // The state holds up to 255: a string opened with more closes at 255 or more.
            length = std::min<size_t>(hashes, UINT8_MAX);
            body = pos + hashes + 1;
        }
        const size_t end = raw_close(body, form, length, hash);
        mark_string(mark_from, end == none ? m_size : end);
        if (end != none) {
            return end;
        }
        // In this mode the fields carry other things than for a delimited stretch: rule holds the
        // form, depth the length of the delimiter or the number of '#', and word the hash.
        // go_on_raw_string() reads them back the same way.
        m_state.mode = LexMode::RawString;
        m_state.rule = static_cast<uint8_t>(form);
        m_state.depth = static_cast<uint8_t>(length);
        m_state.word = hash;
        return m_size;
    }

    size_t go_on_raw_string() {
        const size_t end =
            raw_close(0, static_cast<RawForm>(m_start.rule), m_start.depth, m_start.word);
        mark_string(0, end == none ? m_size : end);
        if (end == none) {
            // m_state is still the copy of the start state, so the string stays open as it was.
            return m_size;
        }
        close_state();
        return end;
    }

    // ---- Words, numbers and the signs of one language ----

    // The token of the word's table, Text when no table holds it.
    Token look_up(size_t from, size_t to) const {
        const size_t length = to - from;
        // A longer word is in no table, and it would also overrun the buffer below.
        if (length > longest_table_word || m_language.words.empty()) {
            return Token::Text;
        }
        std::array<char, longest_table_word> spelled{};
        std::string_view word;
        if constexpr (std::is_same_v<Char, uint8_t>) {
            // Bytes are looked up as they stand where case counts: one from 80h on matches no
            // word of a table.
            if (!m_language.ignores_case) {
                word = std::string_view(reinterpret_cast<const char*>(&m_line[from]), length);
            }
        }
        // Still empty when the bytes could not be used as they stand: for code points, or where
        // case is ignored. The word is then spelled out in ASCII, and a character from 80h on
        // settles it as Text.
        if (word.empty()) {
            for (size_t i = 0; i < length; ++i) {
                const uint32_t c =
                    m_language.ignores_case ? lower(m_line[from + i]) : m_line[from + i];
                if (c >= 0x80) {
                    return Token::Text;
                }
                spelled[i] = static_cast<char>(c);
            }
            word = std::string_view(spelled.data(), length);
        }
        // The first table that holds the word gives the token, so the order of the tables decides
        // for a word in two of them.
        for (const WordTable& table : m_language.words) {
            if (table.holds(word)) {
                return table.token;
            }
        }
        return Token::Text;
    }

    // The word is folded whether or not the language ignores case, so first_words must be in lower
    // case, and sorted for the binary search.
    bool is_first_word(size_t from, size_t to) const {
        std::array<char, longest_table_word> spelled{};
        if (to - from > longest_table_word) {
            return false;
        }
        for (size_t i = from; i < to; ++i) {
            spelled[i - from] = static_cast<char>(lower(at(i)));
        }
        return std::binary_search(m_language.first_words.begin(), m_language.first_words.end(),
                                  std::string_view(spelled.data(), to - from));
    }

    // A string whose prefix is the word from pos to end; the place after it, or none.
    size_t prefixed_string(size_t pos, size_t end) {
        for (const StringPrefix& prefix : m_language.string_prefixes) {
            if (prefix.letters.size() != end - pos) {
                continue;
            }
            bool same = true;
            for (size_t i = 0; same && i < prefix.letters.size(); ++i) {
                // The text is folded and the prefix is not, so prefixes must be listed in lower
                // case.
                same = lower(at(pos + i)) == static_cast<unsigned char>(prefix.letters[i]);
            }
            if (!same) {
                continue;
            }
            if (prefix.raw != RawForm::None) {
                if (const size_t after = open_raw_string(pos, end, prefix.raw); after != none) {
                    return after;
                }
                continue;
            }
            const size_t index = delimited_at(end);
            // The sign behind the prefix may open something else, such as a comment at '#', so
            // only a string rule is accepted. Marking from pos gives the prefix the string's
            // token.
            if (index != none && m_language.delimited[index].token == Token::String) {
                return open_delimited(end, index, pos);
            }
        }
        return none;
    }

    size_t word(size_t pos) {
        // The caller has already found that a word may start at pos, so the search for its end
        // begins one further.
        size_t end = word_end(pos + 1);
        const uint32_t next = at(end);
        if (!m_language.string_prefixes.empty() && (next == '"' || next == '\'' || next == '#')) {
            if (const size_t after = prefixed_string(pos, end); after != none) {
                m_operand = true;
                return after;
            }
        }
        Token token = look_up(pos, end);
        // "name!" is a macro call with its '!' taken in, but in "a!=b" the sign belongs to the
        // comparison.
        if (has(shape::macro_calls) && at(end) == '!' && at(end + 1) != '=') {
            token = Token::Preprocessor;
            ++end;
        } else if (has(shape::labels) && m_first_token && at(end) == ':') {
            token = Token::Target;
            ++end;
        } else if (has(shape::strict) && token == Token::Text) {
            token = Token::Bad;
        }
        // After a keyword such as return a '/' may begin a regular expression; after another word
        // it divides.
        m_operand = token != Token::Keyword;
        // On a directive's line the words keep the token that start_directive() gave to the whole
        // line.
        if (token != Token::Text && !m_directive) {
            mark(pos, end, token);
        }
        return end;
    }

    // ".5" starts a number and ".x" does not; a sign of the number_start class needs a letter or a
    // digit behind it.
    bool number_starts_at(size_t pos) const {
        const uint32_t c = at(pos);
        return is_digit(c) || (c == '.' && is_digit(at(pos + 1))) ||
               (is(c, character_class::number_start) && is_alphanumeric(at(pos + 1)));
    }

    size_t number(size_t pos) {
        size_t end = pos + 1;
        const bool hexadecimal = at(pos) == '0' && lower(at(pos + 1)) == 'x';
        while (end < m_size) {
            const uint32_t c = at(end);
            const uint32_t before = lower(at(end - 1));
            // In "1e+5" the sign belongs to the number. In "0xe+5" the e is a digit, so the number
            // ends before '+', while the p of "0x1p+3" takes a sign in either base.
            const bool exponent_sign =
                (c == '+' || c == '-') && ((before == 'e' && !hexadecimal) || before == 'p');
            const bool separator =
                c == '\'' && has(shape::digit_separators) && is_alphanumeric(at(end + 1));
            // Two points or a name behind the point end the number: "1..5" gives 1 and leaves the
            // range, and "1.max" leaves the call. "1.5" goes on.
            const bool point = c == '.' && at(end + 1) != '.' && !word_start(at(end + 1));
            if (is_alphanumeric(c) || c == '_' || exponent_sign || separator || point) {
                ++end;
            } else {
                break;
            }
        }
        if (!m_directive) {
            mark(pos, end, Token::Number);
        }
        m_operand = true;
        return end;
    }

    // The place after the bracket that closes the one at pos, or the line's end.
    size_t bracket_end(size_t pos, uint32_t open, uint32_t close) const {
        // Inner pairs are counted, so "${a:-${b}}" ends at its second brace. pos may stand a
        // little before the opening bracket, as it does for "#[", provided that no closing one
        // comes in between.
        int depth = 0;
        for (size_t p = pos; p < m_size; ++p) {
            if (at(p) == open) {
                ++depth;
            } else if (at(p) == close && --depth == 0) {
                return p + 1;
            }
        }
        return m_size;
    }

    // $name, ${...}, $( and the like; the place after it.
    size_t expansion(size_t pos) {
        const uint32_t next = at(pos + 1);
        size_t end = pos + 1;
        // In a Makefile "$(CC)" is one token up to its own bracket, with expansions inside it
        // included, and any other single character behind '$' is a name, as in "$@".
        if (has(shape::make_expansions)) {
            if (next == '(' || next == '{') {
                end = bracket_end(pos + 1, next, next == '(' ? ')' : '}');
            } else if (next != no_character && next != blank) {
                end = pos + 2;
            }
        } else if (next == '{') {
            end = bracket_end(pos + 1, '{', '}');
        } else if (next == '(') {
            end = at(pos + 2) == '(' ? pos + 3 : pos + 2; // what follows is code again
        } else if (word_start(next)) {
            end = pos + 1;
            while (end < m_size && (is_alphanumeric(at(end)) || at(end) == '_')) {
                ++end;
            }
        } else if (is_digit(next) || one_of("@*#?$!-", next)) {
            end = pos + 2;
        }
        // A '$' with nothing to expand behind it keeps the token it had.
        if (end > pos + 1) {
            mark(pos, end, Token::Preprocessor);
        }
        m_operand = true;
        return end;
    }

    // <<WORD, <<-WORD, <<'WORD' or <<"WORD": the lines from the next up to WORD are the
    // document's. The place after it.
    size_t here_document(size_t pos) {
        size_t p = pos + 2;
        const bool indented = at(p) == '-';
        if (indented) {
            ++p;
        }
        p = skip_blanks(p);
        uint32_t quote = 0;
        if (at(p) == '\'' || at(p) == '"') {
            quote = at(p++);
        } else if (at(p) == backslash) {
            ++p;
        }
        const size_t word_from = p;
        while (p < m_size &&
               (quote != 0 ? at(p) != quote : at(p) != blank && !one_of(";|&<>()'\"", at(p)))) {
            ++p;
        }
        // A quoted word may begin with anything, an unquoted one only as a word does: the 2 of "1
        // << 2" fails this, and just the two signs are consumed.
        if (p == word_from || (quote == 0 && !word_start(at(word_from)))) {
            return pos + 2; // a shift, as in $((1 << 2))
        }
        const uint32_t hash = word_hash(m_line.subspan(word_from, p - word_from));
        if (quote != 0 && at(p) == quote) {
            ++p;
        }
        mark(word_from, p, Token::Keyword);
        // The rest of this line is still code, so the word is set aside here and finish() changes
        // the mode.
        if (!m_here_document_waits) {
            m_here_document_waits = true;
            m_here_document_indented = indented;
            m_here_document_hash = hash;
        }
        return p;
    }

    void here_document_line() {
        const size_t from = m_start.depth != 0 ? skip_blanks(0) : 0;
        // The whole rest of the line must be the word; one more character changes the hash and the
        // line stays text. Leading blanks are passed over just for the <<- form, which the state
        // marks with depth 1.
        if (from < m_size && word_hash(m_line.subspan(from)) == m_start.word) {
            mark(0, m_size, Token::Keyword);
            close_state();
        } else {
            mark_string(0, m_size);
        }
    }

    // A regular expression at pos where one may stand; the place after it, or none.
    size_t regular_expression(size_t pos) {
        // An earlier '/' found no close up to the line's end, so the scan is not repeated for a
        // later one.
        if (m_no_expression_from <= pos) {
            return none;
        }
        bool in_class = false;
        size_t p = pos + 1;
        for (; p < m_size; ++p) {
            const uint32_t c = at(p);
            if (c == backslash) {
                // A backslash at the line's end carries p to m_size + 1, which is why the test
                // after the loop is >= and not ==.
                ++p;
            } else if (c == '[') {
                in_class = true;
            } else if (c == ']') {
                // A '/' within brackets does not close: "/[/]+/g" is one expression that ends
                // behind its flag g.
                in_class = false;
            } else if (c == '/' && !in_class) {
                break;
            }
        }
        if (p >= m_size) {
            m_no_expression_from = pos;
            return none;
        }
        size_t end = p + 1;
        while (is_letter(at(end))) {
            ++end;
        }
        mark_string(pos, end);
        m_operand = true;
        return end;
    }

    // ---- The line's own shape ----

    void start_directive(size_t pos) {
        m_directive = true;
        // The whole rest is marked at once; comments and strings found later overwrite their part,
        // while words and numbers hold back their own tokens.
        mark(pos, m_size, Token::Preprocessor);
    }

    // '#' first on the line: the directive's words are the preprocessor's; #include's <name>
    // is a string.
    size_t directive(size_t pos) {
        // In "# include <a.h>" the name runs from 2 to 9 and the '<' stands at 10, so 10 to 15
        // becomes a string. For other lines the place after the name is returned and code() reads
        // the rest, a quoted file name among it.
        start_directive(pos);
        const size_t name = skip_blanks(pos + 1);
        const size_t name_end = word_end(name);
        const std::string_view includes[] = {"include", "include_next", "import"};
        const bool includes_file =
            std::any_of(std::begin(includes), std::end(includes), [&](std::string_view w) {
                // The lengths are compared too, or "include" would also match the beginning of
                // "include_next".
                return w.size() == name_end - name && matches(w, name);
            });
        const size_t p = skip_blanks(name_end);
        if (!includes_file || at(p) != '<') {
            return name_end;
        }
        size_t close = p + 1;
        while (close < m_size && at(close) != '>') {
            ++close;
        }
        // Without a '>' close is already m_size, and one more would lie past the line.
        const size_t end = std::min(close + 1, m_size);
        mark_string(p, end);
        return end;
    }

    // From here on token() looks for expansions and nothing else, as the text is the shell's.
    void start_recipe(size_t from) {
        m_recipe = true;
        mark(from, m_size, Token::Recipe);
    }

    // A Makefile line: a recipe line of the rule above, a directive, an assignment or a target.
    size_t make_line_start() {
        // Lines carried on by a backslash are settled first: their beginning is the middle of
        // something, and an indent or a ':' there says nothing about a new rule.
        if ((m_start.flags & lex_flag::recipe_goes_on) != 0) {
            start_recipe(0);
            return 0;
        }
        if ((m_start.flags & lex_flag::line_goes_on) != 0) {
            return 0;
        }
        const size_t s = skip_blanks(0);
        if (s == m_size) {
            return m_size;
        }
        // An indent makes a recipe line just while a rule is open; elsewhere an indented line is
        // read like any other.
        if (s > 0 && m_in_rule) {
            start_recipe(s);
            return s;
        }
        if (at(s) == '#') {
            return s; // a comment, which keeps the rule open
        }
        size_t w = s;
        while (w < m_size && (is_letter(at(w)) || at(w) == '-' || at(w) == '_')) {
            ++w;
        }
        // A first word directly followed by ':' or '=' is a target or a variable of that name. A
        // real one leaves m_in_rule alone, so it does not end the rule around it.
        if (w > s && (w == m_size || !one_of(":=", at(w))) && is_first_word(s, w)) {
            mark(s, w, Token::Keyword);
            return w;
        }
        // The first ':' or '=' outside an expansion says what the line is.
        size_t p = s;
        int depth = 0;
        for (; p < m_size; ++p) {
            const uint32_t c = at(p);
            // Keeps the ':' and '=' of "$(SRC:.c=.o)" from being taken for the line's own.
            if (c == '$' && (at(p + 1) == '(' || at(p + 1) == '{')) {
                ++depth;
                ++p;
            } else if ((c == ')' || c == '}') && depth > 0) {
                --depth;
            } else if (depth == 0 && (c == ':' || c == '=' || c == '#')) {
                break;
            }
        }
        if (p == m_size || at(p) == '#') {
            return s;
        }
        if (at(p) == '=' || at(p + 1) == '=' || (at(p + 1) == ':' && at(p + 2) == '=')) {
            size_t name_end = p;
            // Walks back over the operator's other signs and blanks: in "CFLAGS += -O2" the '=' is
            // at 8 and the name ends at 6. An assignment also ends the rule, so indented lines
            // after it are no recipe.
            while (name_end > s && one_of("?+!: ", at(name_end - 1))) {
                --name_end;
            }
            mark(s, name_end, Token::Type);
            m_in_rule = false;
            return p;
        }
        mark(s, p, Token::Target);
        m_in_rule = true;
        // In "all: a; cmd" the recipe starts on the rule's own line, behind the ';'.
        for (size_t q = p + 1; q < m_size; ++q) {
            if (at(q) == ';') {
                start_recipe(q + 1);
                return q + 1;
            }
        }
        return p + 1;
    }

    // A Markdown line: a fence, a heading, a quote, a rule or a list item; the place where its
    // text starts.
    size_t markdown_line_start() {
        const size_t s = skip_blanks(0);
        // A blank line or one indented by more than three has no block sign; code() then reads its
        // text.
        if (s == m_size || s > block_indent_max) {
            return s;
        }
        const uint32_t c = at(s);
        const size_t run = run_of(s, c);
        const bool only_signs = [&] {
            for (size_t p = s; p < m_size; ++p) {
                if (at(p) != c && at(p) != blank) {
                    return false;
                }
            }
            return true;
        }();
        // The state keeps the fence's sign in word and its length in depth, capped because depth
        // is a byte. fenced_line() compares the closing fence with both.
        if ((c == '`' || c == '~') && run >= fence_length_min) {
            mark(0, m_size, Token::Preprocessor);
            m_state.mode = LexMode::FencedBlock;
            m_state.word = c;
            m_state.depth = static_cast<uint8_t>(std::min<size_t>(run, 255));
            return m_size;
        }
        // "# a" is a heading; "#a" and a run of seven '#' are not.
        if (c == '#' && run <= heading_level_max && (s + run == m_size || at(s + run) == blank)) {
            mark(s, m_size, Token::Keyword);
            return m_size;
        }
        if (c == '>') {
            mark(s, m_size, Token::Comment);
            return m_size;
        }
        // Must come before the list items, since "- - -" also begins like one. The signs may have
        // blanks between them, so they are counted over the line and not as a run.
        if ((one_of("-*_", c) && only_signs && run_of_signs(s, c) >= 3) ||
            (c == '=' && only_signs)) {
            mark(s, m_size, c == '=' ? Token::Keyword : Token::Preprocessor);
            return m_size;
        }
        if (one_of("-*+", c) && at(s + 1) == blank) {
            mark(s, s + 1, Token::Preprocessor);
            return s + 1;
        }
        size_t d = s;
        while (is_digit(at(d))) {
            ++d;
        }
        // "12. text" marks the first three characters and leaves the text to code(); "1.5" has no
        // blank behind the point and is no item.
        if (d > s && one_of(".)", at(d)) && (d + 1 == m_size || at(d + 1) == blank)) {
            mark(s, d + 1, Token::Preprocessor);
            return d + 1;
        }
        return s;
    }

    // Counts the sign wherever it stands from `from` on; the caller has already made sure that
    // nothing but blanks lies between.
    size_t run_of_signs(size_t from, uint32_t c) const {
        size_t count = 0;
        for (size_t p = from; p < m_size; ++p) {
            count += at(p) == c ? 1 : 0;
        }
        return count;
    }

    void fenced_line() {
        const size_t s = skip_blanks(0);
        const size_t run = run_of(s, m_start.word);
        // A fence of four signs is closed by four or more of the same sign with only blanks
        // behind; three of them inside it are text.
        if (s <= block_indent_max && run >= m_start.depth && skip_blanks(s + run) == m_size) {
            mark(0, m_size, Token::Preprocessor);
            close_state();
        } else {
            mark_string(0, m_size);
        }
    }

    // ---- The tokens of code ----

    void code(size_t pos) {
        // Every token must end past the place where it starts, or this loop would not end. Blanks
        // do not clear m_first_token, so an indented '#' still opens a directive.
        while (pos < m_size) {
            const uint32_t c = at(pos);
            if (c == blank) {
                ++pos;
                continue;
            }
            pos = token(pos, c);
            m_first_token = false;
        }
    }

    // The token that starts at pos; the place after it.
    size_t token(size_t pos, uint32_t c) {
        // The order of these tests is part of the rules: a sign goes to the first that accepts it,
        // and each branch returns.
        if (m_recipe) {
            return c == '$' ? expansion(pos) : pos + 1;
        }
        // A shortcut for characters that the language's table declares to start nothing; they skip
        // all the tests below.
        if (is(c, character_class::plain)) {
            m_operand = c == ')' || c == ']';
            return pos + 1;
        }
        if (m_first_token) {
            if (c == '#' && has(shape::preprocessor_lines)) {
                return directive(pos);
            }
            if (c == '@' && has(shape::decorators) && word_start(at(pos + 1))) {
                size_t end = pos + 1;
                while (end < m_size && (word_character(at(end)) || at(end) == '.')) {
                    ++end;
                }
                mark(pos, end, Token::Preprocessor);
                return end;
            }
        }
        if (c == backslash && has(shape::backslash_escapes)) {
            // Steps over the escaped character so that a quote behind a backslash opens no string;
            // the backslash may be the line's last character.
            return std::min(pos + 2, m_size);
        }
        if (const size_t index = delimited_at(pos); index != none) {
            const size_t end = open_delimited(pos, index, pos);
            const Token token = m_language.delimited[index].token;
            if (token == Token::String && has(shape::keys) && end < m_size &&
                at(skip_blanks(end)) == ':') {
                // A string with a ':' behind it, blanks allowed between, is a key, so its token is
                // marked over the string's.
                mark(pos, end, Token::Type);
            }
            m_operand = token == Token::String;
            return end;
        }
        if (c == '<' && at(pos + 1) == '<' && at(pos + 2) != '<' && has(shape::here_documents)) {
            return here_document(pos);
        }
        if (c == '$' && has(shape::shell_expansions | shape::make_expansions)) {
            return expansion(pos);
        }
        if (has(shape::numbers) && number_starts_at(pos)) {
            return number(pos);
        }
        if (word_start(c)) {
            return word(pos);
        }
        // Comes after the delimited rules: where the language has one for quoted characters, 'a'
        // is already taken and 'a without a close arrives here.
        if (c == '\'' && has(shape::lifetimes) && word_start(at(pos + 1))) {
            const size_t end = word_end(pos + 1);
            mark(pos, end, Token::Type);
            return end;
        }
        if (c == '#' && has(shape::attributes) &&
            (at(pos + 1) == '[' || (at(pos + 1) == '!' && at(pos + 2) == '['))) {
            const size_t end = bracket_end(pos, '[', ']');
            mark(pos, end, Token::Preprocessor);
            return end;
        }
        // After an operand the '/' divides, as in "a / b"; after a sign such as '=' it may start
        // an expression. If none closes on the line, it falls through as a plain sign.
        if (c == '/' && has(shape::regular_expressions) && !m_operand) {
            if (const size_t end = regular_expression(pos); end != none) {
                return end;
            }
        }
        if (is_control(c) || (has(shape::strict) && !is(c, character_class::punctuation))) {
            mark(pos, pos + 1, Token::Bad);
        }
        // A closing bracket ends an operand, so a '/' behind it divides; any other sign leaves an
        // operand to be expected.
        m_operand = c == ')' || c == ']';
        return pos + 1;
    }

    LexState finish() {
        if (m_state.mode == LexMode::Code && m_here_document_waits) {
            m_state.mode = LexMode::HereDocument;
            // The fields are filled as here_document_line() reads them: depth says whether blanks
            // may precede the closing word, word holds its hash.
            m_state.depth = m_here_document_indented ? 1 : 0;
            m_state.word = m_here_document_hash;
        }
        // Built anew from zero, so that a flag of the line above lasts only if this line gives a
        // reason for it.
        uint8_t flags = 0;
        // A directive goes on behind a backslash, and also when a stretch is still open, so that
        // what follows the close on a later line is still the directive's.
        if (m_directive && (ends_with_backslash() || m_state.mode != LexMode::Code)) {
            flags |= lex_flag::directive;
        }
        if (has(shape::make_rules)) {
            if (m_in_rule) {
                flags |= lex_flag::in_rule;
            }
            if (m_state.mode == LexMode::Code && ends_with_backslash()) {
                // The two flags differ because a carried recipe is marked as recipe from its first
                // character, while any other carried line is read as code.
                flags |= m_recipe ? lex_flag::recipe_goes_on : lex_flag::line_goes_on;
            }
        }
        m_state.flags = flags;
        return m_state;
    }

    const Language& m_language;
    std::span<const Char> m_line;
    size_t m_size;
    LexState m_start;
    LexState m_state;
    TokenWindow m_out;
    // Starts from the state, as a rule's recipe may run over many lines; make_line_start() changes
    // it at a target or an assignment.
    bool m_in_rule;
    bool m_first_token = true;  // no token of code has been seen on the line yet
    bool m_directive = false;   // the line is a preprocessor directive
    bool m_recipe = false;      // the line is a recipe line of a Makefile rule
    bool m_operand = false;     // an operand stands last: a '/' divides
    bool m_escaped_end = false; // the last scan ended at a backslash at the line's end
    // For each delimited rule that must close on its line: the place from which none does.
    std::array<size_t, max_delimited_rules> m_unclosed_from =
        filled_with<max_delimited_rules>(none);
    size_t m_no_expression_from = none; // from here on no regular expression closes
    bool m_here_document_waits = false; // a here-document starts on the next line
    bool m_here_document_indented = false;
    uint32_t m_here_document_hash = 0;
};

} // namespace

// Stands in for the word itself in the state, which has room for a number only. The byte 82h and
// the code point U+00E9 are both é and hash alike; the unsigned products simply wrap.
template <typename Char> uint32_t word_hash(std::span<const Char> word) {
    // FNV-1a over the characters and the length. A byte from 80h on counts as the code point of
    // its glyph, so that a state is the same for a text of bytes and one of code points.
    uint32_t hash = 2166136261u;
    for (const Char c : word) {
        uint32_t point = static_cast<uint32_t>(c);
        if constexpr (std::is_same_v<Char, uint8_t>) {
            point = c < 0x80 ? point : pc::cp437_unicode[c];
        }
        hash = (hash ^ point) * 16777619u;
    }
    return (hash ^ static_cast<uint32_t>(word.size())) * 16777619u;
}

// The window decides what is written, not what is returned: no step reads a token back, so an
// empty window gives the same state and serves for lines out of view.
template <typename Char>
LexState lex_line(const Language& language, std::span<const Char> line, LexState start,
                  TokenWindow out) {
    return LineLexer<Char>(language, line, start, out).run();
}

// The templates are defined in this source file, so other files can link only to the character
// types named here: bytes and code points.
template uint32_t word_hash<uint8_t>(std::span<const uint8_t>);
template uint32_t word_hash<char32_t>(std::span<const char32_t>);
template LexState lex_line<uint8_t>(const Language&, std::span<const uint8_t>, LexState,
                                    TokenWindow);
template LexState lex_line<char32_t>(const Language&, std::span<const char32_t>, LexState,
                                     TokenWindow);

} // namespace tarn
