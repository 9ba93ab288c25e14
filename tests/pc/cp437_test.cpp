/*
 * Checks the code page 437 tables both ways: the literal operator and cp437_from_unicode turn
 * characters into bytes, cp437_utf8 turns a byte into text.
 */
#include "pc/cp437.h"

#include <gtest/gtest.h>

using namespace pc;

TEST(Cp437, EncoderGivesTheBytesOfTheGlyphs) {
    EXPECT_EQ("╔═╗"_cp437, "\xC9\xCD\xBB");
    EXPECT_EQ("a\nb"_cp437, "a\nb");
    EXPECT_EQ("↑↓⌂"_cp437, "\x18\x19\x7F");
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
    for (int byte = 1; byte < 256; ++byte) {
        if (byte < 0x20 || byte >= 0x7F) {
            EXPECT_EQ(cp437_from_unicode(cp437_unicode[byte]), byte) << "byte " << byte;
        }
    }
    // The table's own character for 0xE1 is ß, so the loop above does not reach this second one.
    EXPECT_EQ(cp437_from_unicode(U'β'), 0xE1);
    EXPECT_EQ(cp437_from_unicode(U'€'), std::nullopt);
}

TEST(Cp437, Utf8OfBlanksAndBoxes) {
    EXPECT_EQ(cp437_utf8(0x00), " ");
    EXPECT_EQ(cp437_utf8(0xFF), " ");
    EXPECT_EQ(cp437_utf8('A'), "A");
    EXPECT_EQ(cp437_utf8(0xC9), "╔");
    EXPECT_EQ(cp437_utf8(0x01), "☺");
}
