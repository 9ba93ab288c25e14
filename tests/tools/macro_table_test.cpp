/*
 * Starts the editor on macro files of different lengths and looks at the first and last byte of
 * its table. A missing file leaves zeros, a short one fills only the front, and one byte more than
 * 320 is refused with an error box.
 */
#include "tools/macro_table.h"

#include <gtest/gtest.h>

#include "scenario.h"
#include "support/temp_dir.h"

namespace tarn {
namespace {

TEST(MacroFile, ReadAtStartUpUnlessMacrosAreOff) {
    struct Case {
        size_t bytes; // 0: no file
        bool macros_enabled;
        bool message;
        bool read;
    };
    const Case cases[] = {
        {0, true, false, false},  {100, true, false, true},   {320, true, false, true},
        {321, true, true, false}, {320, false, false, false},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.bytes) {
            // A nonzero fill tells bytes that were read from the table's initial zeros.
            dir.write("TARN.MCR", std::string(c.bytes, '\x07'));
        }
        testing::Scenario s;
        ASSERT_EQ(s.pc.files.set_current_directory(dir.path().string()), 0);
        if (c.message) {
            // The error box waits for a key and the script has none, so start() ends with the
            // exception.
            EXPECT_THROW(s.start(), pc::ScriptEnded);
            EXPECT_SCREEN(s, {.row = 11, .column = 27, .rows = R"(
                                  ║                       ║|
                                  ║     BAD MACRO FILE    ║|
                                  ║                       ║|
                                  )"});
            continue;
        }
        if (c.macros_enabled) {
            s.start();
        } else {
            s.start({"/K"});
        }
        EXPECT_EQ(s.ed.macros.bytes[0], c.read ? 7 : 0) << c.bytes;
        // A file of 100 bytes reaches bytes 0 to 99 only.
        EXPECT_EQ(s.ed.macros.bytes[319], c.read && c.bytes == 320 ? 7 : 0) << c.bytes;
    }
}

} // namespace
} // namespace tarn
