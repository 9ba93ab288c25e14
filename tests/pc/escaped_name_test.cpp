// Names written to the terminal: no byte of them acts on it.
#include "pc/escaped_name.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(EscapedName, ControlsAndBrokenBytesAreWrittenOut) {
    const struct {
        std::string_view name;
        std::string_view shown;
    } cases[] = {
        {"notes.txt", "notes.txt"},
        {"caf\xC3\xA9 \xE2\x94\x80.txt", "caf\xC3\xA9 \xE2\x94\x80.txt"}, // UTF-8 stands
        {"\x1B[31mred", "\\x1b[31mred"},
        {"a\nb\tc\rd\x7F", "a\\x0ab\\x09c\\x0dd\\x7f"},
        {"back\\slash", "back\\\\slash"},
        {"c1 \xC2\x9B"
         "2J",
         "c1 \\xc2\\x9b2J"},                        // CSI as one character
        {"latin1 \xE9t\xE9", "latin1 \\xe9t\\xe9"}, // bytes that are no UTF-8
        {"cut \xE2\x94", "cut \\xe2\\x94"},         // a character cut short
        {std::string_view("nul\0x", 5), "nul\\x00x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escaped_name(c.name), c.shown);
    }
}

} // namespace
} // namespace pc
