#include "pc/dos_wildcards.h"

#include <gtest/gtest.h>

using namespace pc;

TEST(DosWildcards, MatchNameAndExtensionApart) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    static constexpr Case cases[] = {
        {"*.*", "NOTES.TXT", true},
        {"*.*", "Makefile", true}, // no extension: "*" matches the empty one
        {"*.*", "..", true},
        {"*", "Makefile", true},
        {"*", "notes.txt", false}, // a pattern without a dot has an empty extension
        {"*.", "Makefile", true},
        {"*.", "notes.txt", false},
        {"*.C", "main.c", true}, // letters in either case
        {"*.C", "main.cpp", false},
        {"*.C", "two.dots.c", true}, // the extension is what follows the last dot
        {"A*B.C", "AXYZ.C", true},   // DOS ignores what follows "*" within a part
        {"FOO?", "FOO", true},       // "?" also stands for nothing at the end of the part
        {"FOO?", "FOOD", true},
        {"FOO?", "FOODS", false},
        {"F?O", "FO", false},
        {"????????.???", "longername.c", false}, // parts are not cut to 8 and 3
        {"*.TXT", "verylongname.txt", true},
        {"NOTES.TXT", "notes.txt", true},
        {"NOTES", "notes.txt", false},
        {"*.*", ".profile", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matches_pattern(c.pattern, c.name), c.matches)
            << c.pattern << " against " << c.name;
    }
}
