// A program's output read line by line: line ends, the terminal's controls left out, lines that
// a carriage return starts again, and the bound on a line's length; every case read whole and
// byte by byte, as the relay may hand it over in any pieces.
#include "pc/program_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

struct Lines : ProgramOutput {
    std::vector<std::string> lines;
    void take_line(std::string_view line) override { lines.emplace_back(line); }
};

TEST(ProgramOutput, LinesWithoutTheTerminalsControls) {
    struct Case {
        std::string_view name;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"line feeds, and a last line without one", "a\nb\r\nc", {"a", "b", "c"}},
        {"a program's own CR LF through the terminal's", "a\r\r\nb\n", {"a", "b"}},
        {"an empty line", "\n\n", {"", ""}},
        {"a count written over itself", "50%\r60%\rdone\n", {"done"}},
        {"colours",
         "\x1B[01m\x1B[Khello.c:4:17:\x1B[m\x1B[K \x1B[01;31merror\x1B[0m\n",
         {"hello.c:4:17: error"}},
        {"a link, ended by ESC \\ and by BEL",
         "\x1B]8;;file:///a.c\x1B\\a.c\x1B]8;;\x1B\\:3: x\x1B]0;title\x07\n",
         {"a.c:3: x"}},
        {"a character set and a two-byte control",
         "\x1B(Bab\x1B"
         "7c\n",
         {"abc"}},
        {"backspace takes the character before, a UTF-8 one whole",
         "ab\bc \xC3\xA9\b!\n",
         {"ac !"}},
        {"other controls show nothing; a tab stays",
         "a\x01\x7F"
         "b\tc\n",
         {"ab\tc"}},
        {"a sequence cut off by CAN",
         "a\x1B[1\x18"
         "b\n",
         {"ab"}},
        {"a long line is cut",
         std::string(2000, 'x') + "\ny\n",
         {std::string(ProgramOutput::max_line_bytes, 'x'), "y"}},
    };
    for (const Case& c : cases) {
        Lines whole;
        whole.write(c.bytes);
        whole.end();
        EXPECT_EQ(whole.lines, c.lines) << c.name;
        Lines bytes;
        for (const char b : c.bytes) {
            bytes.write(std::string_view(&b, 1));
        }
        bytes.end();
        EXPECT_EQ(bytes.lines, c.lines) << c.name << ", byte by byte";
    }
}

} // namespace
} // namespace pc
