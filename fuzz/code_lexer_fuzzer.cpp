// The lexer of code on any text: the first byte of an input chooses the language, the rest is the
// text, lexed line by line from the top as the text window does. Every line lexes to the same
// tokens and states as code page 437 bytes and as code points (the glyphs from 80h on), a window of
// 80 columns anywhere on a line holds the tokens the whole line has there, and a line's tokens
// are tokens.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz_check.h"
#include "pc/cp437.h"
#include "text/code_languages.h"
#include "text/code_lexer.h"

namespace {

constexpr size_t window_columns = 80;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tarn;
    if (size == 0) {
        return 0;
    }
    const std::span<const Language> languages = code_languages();
    const Language& language = languages[data[0] % languages.size()];
    const std::span<const uint8_t> text(data + 1, size - 1);
    LexState state;
    std::vector<Token> whole;
    std::vector<Token> points_tokens;
    std::vector<char32_t> points;
    for (size_t start = 0; start <= text.size();) {
        const auto end = static_cast<size_t>(
            std::find(text.begin() + static_cast<ptrdiff_t>(start), text.end(), '\n') -
            text.begin());
        const std::span<const uint8_t> line = text.subspan(start, end - start);
        whole.assign(line.size(), Token::Bad);
        const LexState next = lex_line(language, line, state, TokenWindow{0, whole});
        fuzzing::check(std::all_of(whole.begin(), whole.end(),
                                   [](Token t) { return static_cast<size_t>(t) < token_kinds; }),
                       "every character gets a token");

        // A text of code points holds ASCII and the control characters as themselves.
        points.clear();
        for (const uint8_t byte : line) {
            points.push_back(byte < 0x80 ? char32_t{byte} : char32_t{pc::cp437_unicode[byte]});
        }
        points_tokens.assign(line.size(), Token::Bad);
        const LexState points_next =
            lex_line<char32_t>(language, points, state, TokenWindow{0, points_tokens});
        fuzzing::check(points_next == next && points_tokens == whole,
                       "code points lex as their bytes do");

        const size_t first = line.size() / 3;
        std::vector<Token> window(window_columns, Token::Bad);
        fuzzing::check(lex_line(language, line, state, TokenWindow{first, window}) == next,
                       "a window does not change the state");
        for (size_t i = 0; i < window.size(); ++i) {
            const Token expected = first + i < whole.size() ? whole[first + i] : Token::Text;
            fuzzing::check(window[i] == expected, "a window holds the tokens of its columns");
        }
        state = next;
        start = end + 1;
    }
    return 0;
}
