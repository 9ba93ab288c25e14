#include "text/code_lexer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pc/cp437.h"
#include "text/code_languages.h"
#include "text/line_states.h"

namespace tarn {
namespace {

const Language& language(std::string_view name) {
    for (const Language& l : code_languages()) {
        if (l.name == name) {
            return l;
        }
    }
    ADD_FAILURE() << "no language " << name;
    return code_languages()[0];
}

// The tokens of one line as letters: a blank for text, then keyword, type, comment, string,
// number, preprocessor, target, recipe and bad.
template <typename Char>
std::string letters(const Language& lang, std::span<const Char> line, LexState& state) {
    std::vector<Token> tokens(line.size());
    state = lex_line(lang, line, state, TokenWindow{0, tokens});
    std::string out;
    for (const Token token : tokens) {
        out += " kycsnpgrb"[static_cast<size_t>(token)];
    }
    return out;
}

// The tokens of the lines of a text, lexed from the top, one line of letters for each line.
std::string tokens_of(const Language& lang, std::string_view text) {
    std::string out;
    LexState state;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        const std::span bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
        std::string row = letters(lang, bytes, state);
        out += row.substr(0, row.find_last_not_of(' ') + 1) + "\n";
        start = end + 1;
    }
    return out;
}

TEST(CodeLexer, ALanguageIsFoundByNameOrByTheFirstLine) {
    struct Case {
        const char* file_name;
        const char* first_line;
        const char* language; // "" for none
    };
    const Case cases[] = {
        {"main.c", "", "C"},
        {"C:\\SRC\\MAIN.C", "", "C"}, // a DOS name, its extension in upper case
        {"/home/me/x.Hpp", "", "C"},
        {"GAME.BAS", "", "BASIC"},
        {"makefile", "", "Makefile"},
        {"MAKEFILE", "", "Makefile"},
        {"sub/rules.mk", "", "Makefile"},
        {".bashrc", "", "Shell"},
        {"notes.txt", "", ""},
        {"", "", ""},
        {"file.", "", ""},
        {"script", "#!/bin/sh", "Shell"},
        {"tool", "#!/usr/bin/env python3.12", "Python"},
        {"tool", "#!/usr/bin/env -S LANG=C node --no-warnings", "JavaScript"},
        {"build", "#! /usr/bin/make -f", "Makefile"},
        {"report", "#!/usr/bin/perl -w", ""},
        {"x.py", "#!/bin/sh", "Python"}, // the name decides first
        {"readme", "# A title", ""},
    };
    for (const Case& c : cases) {
        const Language* found = language_for_file(c.file_name, c.first_line);
        EXPECT_EQ(found != nullptr ? found->name : "", c.language) << c.file_name;
    }
}

TEST(CodeLexer, EveryWordOfATableIsItsToken) {
    for (const Language& lang : code_languages()) {
        const auto expect_word = [&](std::string word, Token token) {
            LexState state;
            const std::span bytes(reinterpret_cast<const uint8_t*>(word.data()), word.size());
            EXPECT_EQ(letters(lang, bytes, state),
                      std::string(word.size(), " kycsnpgrb"[static_cast<size_t>(token)]))
                << lang.name << ": " << word;
        };
        for (const WordTable& table : lang.words) {
            for (const std::string_view word : table.words) {
                expect_word(std::string(word), table.token);
                if (lang.ignores_case) {
                    std::string upper(word);
                    for (char& c : upper) {
                        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                    }
                    expect_word(upper, table.token);
                }
            }
        }
        for (const std::string_view word : lang.first_words) {
            expect_word(std::string(word), Token::Keyword);
        }
    }
}

TEST(CodeLexer, StatesGoOnOverLines) {
    struct Case {
        const char* language;
        const char* text;
        const char* tokens;
    };
    const Case cases[] = {
        // A here-document ends at its word alone, indented only after <<-.
        {"Shell", "cat <<END\nENDING\n  END\nEND\nls -l\n", //
         "      kkk\nssssss\nsssss\nkkk\n\n"},
        {"Shell", "cat <<-'E' | wc\n  E\nls\n", "        kk\nkkk\n\n"},
        // A raw string's delimiter must be whole to close it.
        {"C", "R\"ab(x\n)a\" )ab\" int\n", "ssssss\nssssssss yyy\n"},
        {"Rust", "r##\"a \"# b\nc\"## x\n", "ssssssssss\nssss\n"},
        // Rust comments nest; C's do not.
        {"Rust", "/* a /* b */\nc */ d */ fn\n", "cccccccccccc\ncccc      kk\n"},
        {"C", "/* a /* b */\nc */ int\n", "cccccccccccc\n     yyy\n"},
        // A backslash at the line's end carries a string on; without it the string is left open.
        {"Python", "s = 'a\\\nb' + 1\nt = 'c\n2\n", //
         "    sss\nss   n\n    bs\nn\n"},
        {"C", "#define A \\\n  1 // c\nint\n", "ppppppppppp\nppppcccc\nyyy\n"},
        // A fence closes only with as many signs as opened it.
        {"Markdown", "````\n```\n````\n# h\n", "pppp\nsss\npppp\nkkk\n"},
        // A Makefile recipe goes on after a backslash and ends at the next rule.
        {"Makefile", "a: b\n    x \\\ny\nc = d\n    e\n", //
         "g\n    rrr\nr\ny\n\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens_of(language(c.language), c.text), c.tokens)
            << c.language << ": " << c.text;
    }
}

TEST(CodeLexer, CodePointsLexAsTheirBytesDo) {
    // Lines with letters beyond ASCII and a control character, as code page 437 bytes and as
    // code points (ASCII and the control characters as themselves, the rest as their glyphs):
    // each gets the same tokens and states.
    struct Case {
        const char* language;
        const char* text;
    };
    const Case cases[] = {
        {"C", "char* caf\x82 = \"\x82t\x82\x07\"; /* \x9B\n \x82 */ int \x82;"},
        {"Python", "def \x82t\x82(): return '\x82' # \x82"},
        {"Pascal", "{ \x82 } var \x82: Integer; S := '\x82'"},
        {"Markdown", "# \x82\n*\x82* `\x82`"},
        {"Rust", "let \x82 = '\x82'; // \x82"},
    };
    for (const Case& c : cases) {
        const Language& lang = language(c.language);
        LexState bytes_state;
        LexState points_state;
        const std::string_view text = c.text;
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find('\n', start), text.size());
            std::vector<uint8_t> bytes(text.begin() + start, text.begin() + end);
            std::vector<char32_t> points;
            points.reserve(bytes.size());
            for (const uint8_t byte : bytes) {
                points.push_back(byte < 0x80 ? char32_t{byte} : char32_t{pc::cp437_unicode[byte]});
            }
            EXPECT_EQ(letters<uint8_t>(lang, bytes, bytes_state),
                      letters<char32_t>(lang, points, points_state))
                << c.language << ": " << c.text;
            EXPECT_EQ(bytes_state, points_state) << c.language;
            start = end + 1;
        }
    }
}

TEST(CodeLexer, AWindowGetsTheTokensOfItsColumns) {
    // A long line seen through windows of 80 columns, as the text window scrolled right shows
    // it: each holds the tokens the whole line has there, and text behind the line's end.
    std::string line;
    for (int i = 0; line.size() < 300; ++i) {
        line += "int n" + std::to_string(i) + " = 0x" + std::to_string(i) + "; /* c */ \"s\" ";
    }
    const std::span bytes(reinterpret_cast<const uint8_t*>(line.data()), line.size());
    const Language& c = language("C");
    std::vector<Token> whole(line.size());
    const LexState end = lex_line(c, bytes, LexState{}, TokenWindow{0, whole});
    for (const size_t first : {size_t{0}, size_t{7}, size_t{150}, size_t{260}}) {
        std::vector<Token> window(80, Token::Bad);
        EXPECT_EQ(lex_line(c, bytes, LexState{}, TokenWindow{first, window}), end);
        for (size_t i = 0; i < window.size(); ++i) {
            const Token expected = first + i < whole.size() ? whole[first + i] : Token::Text;
            EXPECT_EQ(window[i], expected) << "column " << first + i;
        }
    }
}

TEST(LineStates, AChangeDropsTheStatesFromItsLineOn) {
    // Lines start at 0, 10, 20 and 30.
    const auto four_lines = [] {
        LineStates states;
        for (uint32_t place = 10; place <= 30; place += 10) {
            states.add(LineStart{place, LexState{}});
        }
        return states;
    };
    struct Case {
        uint32_t changed_at;
        size_t known;
    };
    // A change at a line's start keeps that line's place no longer, but the lines above it.
    const Case cases[] = {{35, 4}, {30, 3}, {25, 3}, {11, 2}, {10, 1}, {0, 1}};
    for (const Case& c : cases) {
        LineStates states = four_lines();
        states.text_changed_at(c.changed_at);
        EXPECT_EQ(states.known(), c.known) << c.changed_at;
    }
    LineStates states = four_lines();
    states.text_changed_from(1);
    EXPECT_EQ(states.known(), 2);
    states.text_changed_from(5);
    EXPECT_EQ(states.known(), 2);
    states.clear();
    EXPECT_EQ(states.known(), 1);
}

} // namespace
} // namespace tarn
