// What standard error is told about the emergency copies.
#include "terminal/emergency_copy_report.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

TEST(EmergencyCopyReport, NamesEachCopyAndEachTextLost) {
    const std::vector<EmergencyCopy> copies = {
        {"/work/notes.txt", "/work/notes.txt.save", 0},
        {"/elsewhere/side.txt", "/home/u/.local/state/tarn/%2Felsewhere%2Fside.txt.save", 0},
        {"", "/work/TARN.save.1", 0},
        {"/work/sub/\x1B[31mred", "", ENOSPC},
    };
    EXPECT_EQ(emergency_copy_report(copies, "/work"),
              "tarn: emergency copy of notes.txt written to notes.txt.save\n"
              "tarn: emergency copy of /elsewhere/side.txt written to "
              "/home/u/.local/state/tarn/%2Felsewhere%2Fside.txt.save\n"
              "tarn: emergency copy of the text without a name written to TARN.save.1\n"
              "tarn: no emergency copy of sub/\\x1b[31mred could be written (No space left on "
              "device): its changes are lost\n");
    EXPECT_FALSE(every_copy_written(copies));
    EXPECT_TRUE(every_copy_written({copies[0], copies[1]}));
    // A current directory that is gone, or the root, shortens nothing; nor does a mere prefix.
    EXPECT_EQ(emergency_copy_report({copies[0]}, ""),
              "tarn: emergency copy of /work/notes.txt written to /work/notes.txt.save\n");
    EXPECT_EQ(emergency_copy_report({copies[0]}, "/wo"),
              "tarn: emergency copy of /work/notes.txt written to /work/notes.txt.save\n");
}

} // namespace
} // namespace pc
