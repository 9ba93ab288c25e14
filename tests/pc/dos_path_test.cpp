#include "pc/dos_path.h"

#include <gtest/gtest.h>

#include "pc/dos_errors.h"
#include "support/temp_dir.h"

using namespace pc;

namespace {

struct DosPath : testing::Test {
    test::TempDir dir;
    std::string root = dir.path().string();

    void SetUp() override {
        dir.write("Work/Notes.TXT", "n");
        dir.write("Work/Sub/deep.c", "d");
        dir.write("Makefile", "m");
        dir.write("data", "x");
        dir.write("caf\u00E9.txt", "c");
    }
    // A host path made relative to the test's directory, or the error code as text.
    std::string shown(const HostPath& path) const {
        if (!path.ok()) {
            return "error " + std::to_string(path.error);
        }
        return path.path.starts_with(root) ? path.path.substr(root.size()) : path.path;
    }
};

// The test's directory written as DOS writes it: drive C:, backslashes, upper case.
std::string written_as_dos(const std::string& host_path) {
    std::string name = "C:";
    for (const char c : host_path) {
        name += c == '/' ? '\\' : fold_case(c);
    }
    return name;
}

} // namespace

TEST_F(DosPath, ExistingNamesResolveWithoutRegardToCase) {
    struct Case {
        std::string name;
        std::string expected;
    };
    const Case cases[] = {
        {"WORK\\NOTES.TXT", "/Work/Notes.TXT"},
        {"work/sub/../notes.txt", "/Work/Notes.TXT"},
        {".\\Work\\Sub\\DEEP.C", "/Work/Sub/deep.c"},
        {written_as_dos(root) + "\\MAKEFILE", "/Makefile"},
        {"MAKEFILE.", "/Makefile"}, // a final dot only says "no extension"
        {"c:makefile", "/Makefile"},
        {"WORK\\", "/Work"},
        {"D:MAKEFILE", "error 15"},
        {"NOPE\\NOTES.TXT", "error 3"},
        {"DATA\\NOTES.TXT", "error 3"}, // a file is no directory
        {"WORK\\NOPE.TXT", "error 2"},
        {"\\", "/"},
        {"CAF\x82.TXT", "/caf\u00E9.txt"}, // code page 437 names meet UTF-8 host names
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(resolve_existing(c.name, root, nullptr)), c.expected) << c.name;
    }
}

TEST_F(DosPath, NewNamesKeepTheirCaseInTheResolvedDirectory) {
    struct Case {
        const char* name;
        const char* expected;
    };
    static constexpr Case cases[] = {
        {"work\\New.Txt", "/Work/New.Txt"},
        {"WORK\\NOTES.TXT", "/Work/Notes.TXT"}, // an existing file is the one replaced
        {"NEWFILE.", "/NEWFILE"},
        {"R\x82SUM\x82.TXT", "/R\u00E9SUM\u00E9.TXT"},
        {"NOPE\\NEW.TXT", "error 3"},
        {"WORK\\", "error 5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(resolve_for_create(c.name, root, nullptr)), c.expected) << c.name;
    }
}

TEST(DosPathForm, HostNamesHaveADosFormOnlyWhenEveryCharacterHasAByte) {
    EXPECT_EQ(dos_form("caf\u00E9.txt"), "caf\x82.txt");
    EXPECT_EQ(dos_form("\u2554\u2550.txt"), "\xC9\xCD.txt"); // box-drawing glyphs
    EXPECT_EQ(dos_form("\u65E5.txt"), std::nullopt);         // no such glyph
    EXPECT_EQ(dos_form("\xFF.txt"), std::nullopt);           // no UTF-8
    EXPECT_EQ(dos_form("\u03BC"), std::nullopt); // only a look-alike of the byte's glyph
    EXPECT_EQ(host_form("caf\x82"), "caf\u00E9");
}

TEST(DosPathForm, CurrentDirectoryHasNoLeadingBackslash) {
    EXPECT_EQ(dos_directory_form("/home/Ann/src"), "home\\Ann\\src");
    EXPECT_EQ(dos_directory_form("/"), "");
}
