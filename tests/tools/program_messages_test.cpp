// The messages of a program's output: the forms that name a place (recorded lines of each
// program, and the real output of the compilers this machine has), the directories make enters,
// the columns a caret line gives, and the texts for the top row.
#include "tools/program_messages.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "tools/message_forms.h"

namespace tarn {
namespace {

// What a program wrote, read as the relay reads it, in a run directory of /work.
std::vector<ProgramMessage> messages_of(std::string_view output,
                                        const std::string& directory = "/work") {
    // The directory given here is what relative names are joined to, so "hello.c" comes back as
    // "/work/hello.c", while "/src/a.c" is already absolute and stays as it is.
    MessageReader reader(directory);
    reader.write(output);
    // The reader is told that the output is over before its messages are taken; RealCompilers
    // keeps the same order.
    reader.end();
    return reader.take_messages();
}

// The place a message should name. The path is the full one after joining, except in
// RealCompilers, which puts its temporary directory in front first.
struct Expected {
    std::string path;
    uint32_t line;
    uint32_t column;
    // Bytes is the default, so a case that leaves the count out also checks that no caret line
    // changed how the column counts.
    ColumnCount count = ColumnCount::Bytes;
};

// EXPECT rather than ASSERT lets one failure report all the fields that differ, with the case's
// name beside each. The message's text is not compared here; RecordedLinesOfEachProgram does that
// itself.
void expect_message(const ProgramMessage& got, const Expected& want, std::string_view name) {
    EXPECT_EQ(got.path, want.path) << name;
    EXPECT_EQ(got.line, want.line) << name;
    EXPECT_EQ(got.column, want.column) << name;
    EXPECT_EQ(got.count, want.count) << name;
}

TEST(MessageForms, TheTableHoldsEachFormOnce) {
    ASSERT_EQ(message_forms.size(), message_form_count);
    for (size_t i = 0; i < message_forms.size(); ++i) {
        // Stopping at j < i compares each pair once and no form with itself: for i = 2, j is 0 and
        // 1.
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(message_forms[i].name, message_forms[j].name);
        }
    }
}

// A line of each program, as it writes it (colours too), and the place it names.
TEST(MessageForms, RecordedLinesOfEachProgram) {
    struct Case {
        std::string_view program;
        std::string_view output;
        Expected first;
        std::string_view text; // of the first message
    };
    // Where a program gives no column, as with make or MSVC, column 1 is expected. A leading "./"
    // is dropped from the path but stays in the text, and a backslash in a name is kept. The text
    // has lost its colour sequences and has plain quotes for curly ones. For rustc the place comes
    // from the arrow line but the text from the error line above it.
    const Case cases[] = {
        {"gcc",
         "hello.c: In function \xE2\x80\x98main\xE2\x80\x99:\n"
         "hello.c:4:17: error: expected \xE2\x80\x98;\xE2\x80\x99 before \xE2\x80\x98}\xE2\x80\x99 "
         "token\n",
         {"/work/hello.c", 4, 17},
         "hello.c:4:17: error: expected ';' before '}' token"},
        {"gcc in colour",
         "\x1B[01m\x1B[Khello.c:4:17:\x1B[m\x1B[K \x1B[01;31m\x1B[Kerror: \x1B[m\x1B[Kx\n",
         {"/work/hello.c", 4, 17},
         "hello.c:4:17: error: x"},
        {"clang",
         "\x1B[1mhello.c:4:10: \x1B[0m\x1B[0;1;31merror: \x1B[0m\x1B[1mexpected ';'\x1B[0m\n",
         {"/work/hello.c", 4, 10},
         "hello.c:4:10: error: expected ';'"},
        {"go",
         "# hello\n./main.go:5:2: undefined: x\n",
         {"/work/main.go", 5, 2},
         "./main.go:5:2: undefined: x"},
        {"go test",
         "    main_test.go:12: got 3, want 4\n",
         {"/work/main_test.go", 12, 1},
         "    main_test.go:12: got 3, want 4"},
        {"make",
         "Makefile:3: *** missing separator.  Stop.\n",
         {"/work/Makefile", 3, 1},
         "Makefile:3: *** missing separator.  Stop."},
        {"javac",
         "Foo.java:1: error: ';' expected\n",
         {"/work/Foo.java", 1, 1},
         "Foo.java:1: error: ';' expected"},
        {"Free Pascal",
         "Compiling h.pas\nh.pas(3,11) Error: Identifier not found \"x\"\n",
         {"/work/h.pas", 3, 11},
         "h.pas(3,11) Error: Identifier not found \"x\""},
        {"MSVC",
         "src\\foo.c(12): error C2143: syntax error\n",
         {"/work/src\\foo.c", 12, 1},
         "src\\foo.c(12): error C2143: syntax error"},
        {"Python",
         "Traceback (most recent call last):\n  File \"/tmp/t.py\", line 4, in <module>\n",
         {"/tmp/t.py", 4, 1},
         "  File \"/tmp/t.py\", line 4, in <module>"},
        {"Python, a name with blanks",
         "  File \"my file.py\", line 1\n",
         {"/work/my file.py", 1, 1},
         "  File \"my file.py\", line 1"},
        {"rustc",
         "error[E0425]: cannot find value `x` in this scope\n --> m.rs:2:13\n",
         {"/work/m.rs", 2, 13},
         "error[E0425]: cannot find value `x` in this scope"},
        {"a line 0 is the file's first line", "a.c:0: note\n", {"/work/a.c", 1, 1}, "a.c:0: note"},
        {"an absolute name",
         "/src/a.c:7:1: warning\n",
         {"/src/a.c", 7, 1},
         "/src/a.c:7:1: warning"},
    };
    for (const Case& c : cases) {
        const std::vector<ProgramMessage> messages = messages_of(c.output);
        // Exactly one message also means that the lines around it, such as "# hello" or "Compiling
        // h.pas", give none. ASSERT is needed because messages[0] must exist below; a failure ends
        // the test, with the later cases not run.
        ASSERT_EQ(messages.size(), 1u) << c.program;
        expect_message(messages[0], c.first, c.program);
        EXPECT_EQ(messages[0].text, c.text) << c.program;
    }
}

TEST(MessageForms, LinesThatNameNoPlace) {
    // These lines come close to a known form, with a name, colons or a number in them, and must
    // still be turned down. 12345678901, for one, does not fit the 32-bit line number, whose
    // largest value is 4294967295.
    for (const std::string_view line : {
             "In file included from main.c:1:",
             "hello.c: In function 'main':",
             "make: *** [Makefile:2: all] Error 1",
             "hello.c:(.text+0x5): undefined reference to `foo'",
             "Time: 12:30 started",
             "http://example.com:8080/path",
             "a.c:12345678901: too long a number",
             "  --> m.rs:2:13 and more",
             "1 error generated.",
         }) {
        EXPECT_TRUE(messages_of(std::string(line) + "\n").empty()) << line;
    }
}

// gcc and clang draw the source line under a message with a caret under the place: the caret's
// column counts as a terminal shows the line, whatever the message's own column counts.
TEST(MessageForms, ACaretGivesTheColumnOnTheScreen) {
    struct Case {
        std::string_view program;
        std::string output;
        Expected first;
    };
    // The expected column is the caret's, counted from where the source text starts. In the clang
    // case 16 blanks stand before the caret, giving 17 although the message says 10. For gcc and
    // rustc the margin up to the bar and one blank is left out. In the range case the caret
    // counts, not the first tilde: 6 blanks and 2 tildes give 9. A caret three lines below rustc's
    // arrow line still belongs to it; one four lines below its message does not.
    const Case cases[] = {
        {"gcc",
         "hello.c:4:17: error: x\n    4 |         return x\n      |                 ^\n",
         {"/work/hello.c", 4, 17, ColumnCount::Screen}},
        {"clang",
         "hello.c:4:10: error: x\n        return x\n                ^\n",
         {"/work/hello.c", 4, 17, ColumnCount::Screen}},
        {"a range",
         "a.c:1:9: error: x\n  a = b + c;\n      ~~^~\n",
         {"/work/a.c", 1, 9, ColumnCount::Screen}},
        {"rustc",
         "error: x\n --> m.rs:2:13\n  |\n2 |     let y = x;\n  |             ^ here\n",
         {"/work/m.rs", 2, 13, ColumnCount::Screen}},
        {"javac",
         "Foo.java:1: error: ';' expected\nclass Foo { int x = 1 }\n                     ^\n",
         {"/work/Foo.java", 1, 22, ColumnCount::Screen}},
        {"no caret: as the message counts",
         "a.c:3:4: error\nnext line\n",
         {"/work/a.c", 3, 4, ColumnCount::Bytes}},
        {"a caret too far down is another's",
         "a.c:3:4: e\n1\n2\n3\n    ^\n",
         {"/work/a.c", 3, 4, ColumnCount::Bytes}},
        {"Python's caret is under its own indentation",
         "  File \"t.py\", line 2\n    x = (\n        ^\n",
         {"/work/t.py", 2, 1, ColumnCount::Bytes}},
    };
    for (const Case& c : cases) {
        const std::vector<ProgramMessage> messages = messages_of(c.output);
        ASSERT_EQ(messages.size(), 1u) << c.program;
        expect_message(messages[0], c.first, c.program);
    }
}

TEST(ProgramMessages, NamesAreTakenFromTheDirectoryMakeEntered) {
    // Entering and leaving nest like a stack: after the leave of "deeper", c.c belongs to
    // /work/sub again. Both ways of quoting the name, and make with or without a level in
    // brackets, have to be understood.
    const std::vector<ProgramMessage> messages = messages_of(
        "make: Entering directory '/work/sub'\n"
        "a.c:1:1: e\n"
        "make[1]: Entering directory `/work/sub/deeper'\n"
        "./b.c:2:1: e\n"
        "make[1]: Leaving directory '/work/sub/deeper'\n"
        "c.c:3:1: e\n"
        "make: Leaving directory '/work/sub'\n"
        "d.c:4:1: e\n"
        "make: Leaving directory '/work'\n" // one leave too many: the run's directory stays
        "e.c:5:1: e\n");
    const std::vector<std::string> paths = {"/work/sub/a.c", "/work/sub/deeper/b.c",
                                            "/work/sub/c.c", "/work/d.c", "/work/e.c"};
    // The loop below indexes messages by the paths, so the sizes must agree first.
    ASSERT_EQ(messages.size(), paths.size());
    for (size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(messages[i].path, paths[i]);
    }
}

// Directories deeper than make ever goes are counted, not kept: their leaves come back to the
// directory kept last.
TEST(ProgramMessages, DirectoriesBeyondTheDepthKeptAreCounted) {
    std::string output;
    // The name is relative, so each entry goes one directory deeper than the last: /work/d,
    // /work/d/d and so on.
    for (int i = 0; i < 100; ++i) {
        output += "make: Entering directory 'd'\n";
    }
    output += "a.c:1:1: e\n";
    // 99 leaves against 100 entries leave one directory open. With 63 kept, the 37 entries beyond
    // them must use up the first 37 leaves; if they were forgotten, the leaves would run past the
    // run's directory and b.c would be named in /work.
    for (int i = 0; i < 99; ++i) {
        output += "make: Leaving directory 'd'\n";
    }
    output += "b.c:1:1: e\n";
    const std::vector<ProgramMessage> messages = messages_of(output);
    ASSERT_EQ(messages.size(), 2u);
    std::string deepest = "/work";
    for (int i = 0; i < 63; ++i) {
        deepest += "/d";
    }
    EXPECT_EQ(messages[0].path, deepest + "/a.c");
    EXPECT_EQ(messages[1].path, "/work/d/b.c");
}

TEST(ProgramMessages, ALongBuildKeepsTheFirstMessages) {
    std::string output;
    // Each message carries its own number as its line, so the line of the last one kept tells
    // which end of the output was dropped.
    for (size_t i = 1; i <= ProgramMessages::max_messages + 50; ++i) {
        output += "a.c:" + std::to_string(i) + ":1: warning: w\n";
    }
    const std::vector<ProgramMessage> messages = messages_of(output);
    ASSERT_EQ(messages.size(), ProgramMessages::max_messages);
    // Had the newest messages been kept instead, this line would be 50 higher.
    EXPECT_EQ(messages.back().line, ProgramMessages::max_messages);
}

TEST(ProgramMessages, TextsForTheTopRow) {
    // The result is in the screen's one-byte characters: é becomes 0x82, curly quotes become plain
    // ones and the tab a blank. The euro sign, three bytes long, gives a single question mark, and
    // so does the byte 0xFF, which is not valid UTF-8.
    EXPECT_EQ(message_text("caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\t\xE2\x82\xAC \xFF."),
              "caf\x82 \"q\" ? ?.");
}

// The output of the compilers this machine has, each run for real on a file with an error: the
// first message names the file, its line and the column where the compiler puts the error.
TEST(ProgramMessages, RealCompilers) {
    struct Compiler {
        std::string_view program; // looked for along PATH
        std::string_view file;
        std::string_view source;
        std::string_view command;
        Expected first; // relative to the directory
    };
    const std::string_view c_source = "int main(void)\n{\n\tint x = 1;\n\treturn x\n}\n";
    const Compiler compilers[] = {
        {"gcc",
         "hello.c",
         c_source,
         "gcc -fdiagnostics-color=always -c hello.c",
         {"hello.c", 4, 17, ColumnCount::Screen}},
        {"clang",
         "hello.c",
         c_source,
         "clang -fcolor-diagnostics -c hello.c",
         {"hello.c", 4, 17, ColumnCount::Screen}},
        {"python3",
         "t.py",
         "def f():\n    return y\n\nf()\n",
         "python3 t.py",
         {"t.py", 4, 1, ColumnCount::Bytes}},
        {"make", "Makefile", "all:\n\ttrue\nbad\n", "make", {"Makefile", 3, 1, ColumnCount::Bytes}},
    };
    for (const Compiler& compiler : compilers) {
        // The shell's own lookup decides whether the program is there; a non-zero status skips the
        // compiler without failing the test.
        const std::string find = "command -v " + std::string(compiler.program) + " >/dev/null";
        if (std::system(find.c_str()) != 0) {
            continue; // not on this machine
        }
        // Made anew on each pass, so that gcc and clang, which both use hello.c, do not share a
        // directory.
        test::TempDir dir;
        dir.write(compiler.file, compiler.source);
        // popen hands over standard output alone, so the error stream, where compilers write their
        // messages, is joined to it. The cd takes place in the child shell and leaves the test's
        // own directory unchanged.
        const std::string command =
            "cd '" + dir.path().string() + "' && " + std::string(compiler.command) + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        MessageReader reader(dir.path().string());
        char buffer[4096];
        size_t got = 0;
        std::string output;
        // A block can end in the middle of a line or of a colour sequence, so the reader has to
        // carry the rest over to the next write. The copy in output is only for the failure
        // report.
        while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            reader.write(std::string_view(buffer, got));
            output.append(buffer, got);
        }
        // The exit status is not looked at, since a compiler that meets the error in its file
        // normally ends with a non-zero one.
        pclose(pipe);
        reader.end();
        const std::vector<ProgramMessage> messages = reader.take_messages();
        // Unlike the recorded cases, a real run may give more than one message, as a Python
        // traceback does with a place for each call; the first is the one compared.
        ASSERT_FALSE(messages.empty()) << compiler.program << " wrote:\n" << output;
        // The table is const and its paths are relative, so a copy receives the full path in this
        // pass's directory.
        Expected want = compiler.first;
        want.path = (dir / want.path).string();
        expect_message(messages[0], want, compiler.program);
    }
}

} // namespace
} // namespace tarn
