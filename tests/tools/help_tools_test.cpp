// The help screen, the ASCII tables and the key-code viewer of the Help menu, driven through the
// menu on the test host.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/alt_character_groups.h"
#include "key_script.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;

std::vector<std::string> screen_rows(const Scenario& s) {
    std::vector<std::string> rows;
    for (int row = 0; row < 25; ++row) {
        rows.push_back(s.row(row));
    }
    return rows;
}

// The editor with a text and the cursor inside it, then the keys. The test host ends a run where
// the script runs out, so each stage of a tool is a scenario of its own.
struct Editing {
    explicit Editing(const KeyScript& keys) {
        s.start();
        s.load_text("first line\r\nsecond line\r\n");
        s.press(key::down).press(key::right, 3);
        push_keys(s, keys).run();
    }
    // The tool has closed: the screen, the cursor and the text are as they were.
    void expect_screen_back() const {
        EXPECT_EQ(screen_rows(s), screen_rows(Editing({}).s));
        EXPECT_EQ(s.cursor_row(), 3);
        EXPECT_EQ(s.cursor_column(), 3);
        EXPECT_EQ(s.text(), "first line\r\nsecond line\r\n"); // no key of the tool reached it
    }
    Scenario s;
};

TEST(HelpScreen, ShowsTheKeysThenTheAboutTextAndClosesAtTheSecondKey) {
    const Editing help({key::f1, "p"});
    const Scenario& s = help.s;
    // The single frame on rows 0-22, the title over its top line from column 4.
    EXPECT_EQ(s.row(0, 0, 4), "\xDA\xC4\xC4\xC4");
    EXPECT_EQ(s.row(0, 4, 17), "\xC4\xC4\xC4\xC4\xC4PROGRAM HELP");
    EXPECT_EQ(s.row(0, 43, 17), "\x11 Press any key \x10");
    EXPECT_EQ(s.row(0, 79, 1), "\xBF");
    EXPECT_EQ(s.row(22, 0, 2), "\xC0\xC4");
    EXPECT_EQ(s.row(22, 79, 1), "\xD9");
    EXPECT_EQ(s.row(3, 0, 37), "\xB3       Previous word \x16 CTRL+LEFT    ");
    EXPECT_EQ(s.row(18, 4, 6), "1 2 3 ");
    EXPECT_EQ(s.attribute(3, 10), 0x0F);
    EXPECT_EQ(s.attribute(3, 1), 0x07); // cleared, not written
    EXPECT_EQ(s.row(23, 0, 2), "  ");   // the text window below the popup

    const Editing about({key::f1, "p", key::escape});
    const Scenario& a = about.s;
    EXPECT_EQ(a.row(0, 4, 17), "\xC4\xC4\xC4\xC4\xC4PROGRAM HELP"); // the frame and title stay
    EXPECT_EQ(a.row(22, 79, 1), "\xD9");
    EXPECT_EQ(a.row(2).find("TARN 1.0"), 36u);
    EXPECT_EQ(a.row(3, 1, 78).find("CTRL"), std::string::npos);
    for (const int empty : {5, 7, 10, 13, 15, 16}) {
        EXPECT_EQ(a.row(empty, 1, 78), std::string(78, ' ')) << empty;
    }

    Editing({key::f1, "p", key::escape, "x"}).expect_screen_back();
}

// Rows 18 to 21: under each key of the Alt+key row, what it types in each group, with the key that
// chooses the group at the end of the line.
TEST(HelpScreen, SpecialCharacterRowsAgreeWithTheGroups) {
    const Editing help({key::f1, "p"});
    const Scenario& s = help.s;
    constexpr std::string_view keys = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
    const std::string_view group_keys[3] = {"F5", "F6", "F8"};
    for (int group = 0; group < 3; ++group) {
        const SpecialCharacterTable& table = special_character_tables[group];
        for (int k = 0; k < special_keys_per_group; ++k) {
            // The key row skips the 0 key.
            const int place = k < 9 ? k : k + 1;
            EXPECT_EQ(s.row(18, 4 + 2 * k, 1)[0], keys[place]);
            EXPECT_EQ(static_cast<uint8_t>(s.row(19 + group, 4 + 2 * k, 1)[0]), table[k].character)
                << "group " << group + 1 << " key " << keys[place];
        }
        EXPECT_EQ(s.row(19 + group, 4 + 2 * special_keys_per_group, 2), group_keys[group]);
    }
}

// The cell of a code: its row and column follow from the table's layout.
struct CellCase {
    int code;
    int row;
    int column;
    std::string cell;
};

TEST(AsciiTables, TableOneThenTableTwoThenTheScreenComesBack) {
    const Editing first({key::f1, "a"});
    const Scenario& s = first.s;
    EXPECT_EQ(s.row(0, 1, 69),
              "          ASCII CHARACTERS - TABLE I        \x11 Press any key to Exit \x10");
    EXPECT_EQ(s.row(1, 1, 77), "\xDA\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4"
                               "\xD2\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.row(2, 1, 11), "\xB3 1\xB3\x30\x31\xB3 \x01 \xBA"); // 30h 31h: the digits 01
    EXPECT_EQ(s.row(20, 1, 11), "\xC0\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC4\xD0");
    EXPECT_EQ(s.row(20, 77, 1), "\xD9");
    EXPECT_EQ(s.attribute(2, 5), 0x0F);
    // clang-format off
    const CellCase table_one[] = {
        {1,   2,  2, " 1\xB3" "01\xB3 \x01 "},
        {8,   9,  2, " 8\xB3" "08\xB3 BS"},
        {9,   10, 2, " 9\xB3" "09\xB3TAB"},
        {10,  11, 2, "10\xB3" "0A\xB3 LF"},
        {13,  14, 2, "13\xB3" "0D\xB3 CR"},
        {18,  19, 2, "18\xB3" "12\xB3 \x12 "},
        {19,  2,  12, " 19\xB3" "13\xB3 \x13 "},
        {26,  9,  12, " 26\xB3" "1A\xB3" "EOF"},
        {74,  3,  45, " 74\xB3" "4A\xB3 J "},
        {109, 2,  67, "109\xB3" "6D\xB3 m "},
        {126, 19, 67, "126\xB3" "7E\xB3 ~ "},
    };
    // clang-format on
    for (const CellCase& c : table_one) {
        EXPECT_EQ(s.row(c.row, c.column, static_cast<int>(c.cell.size())), c.cell) << c.code;
    }
    EXPECT_EQ(s.row(19, 75, 4), "~ \xB3 "); // table I ends at column 77

    const Editing second({key::f1, "a", "x"});
    const Scenario& t = second.s;
    EXPECT_EQ(t.row(0, 1, 69),
              "          ASCII CHARACTERS - TABLE II       \x11 Press any key to Exit \x10");
    EXPECT_EQ(t.row(1, 1, 11), "\xDA\xC4\xC4\xC4\xC2\xC4\xC4\xC2\xC4\xC4\xC4");
    EXPECT_EQ(t.row(1, 78, 1), "\xBF");
    EXPECT_EQ(t.row(21, 1, 12), "\xC0\xC4\xC4\xC4\xC1\xC4\xC4\xC1\xC4\xC4\xC4\xD0");
    EXPECT_EQ(t.row(21, 78, 1), "\xD9");
    // clang-format off
    const CellCase table_two[] = {
        {126, 2,  2,  "126\xB3" "7E\xB3 ~ "},
        {127, 3,  2,  "127\xB3" "7F\xB3 \x7F "},
        {144, 20, 2,  "144\xB3" "90\xB3 \x90 "},
        {145, 2,  13, "145\xB3" "91\xB3 \x91 "},
        {240, 2,  68, "240\xB3" "F0\xB3 \xF0 "},
        {254, 16, 68, "254\xB3" "FE\xB3 \xFE "},
        // The places after the last code are empty cells; 255 is not shown.
        {255, 17, 68, "   \xB3  \xB3   "},
        {258, 20, 68, "   \xB3  \xB3   "},
    };
    // clang-format on
    for (const CellCase& c : table_two) {
        EXPECT_EQ(t.row(c.row, c.column, static_cast<int>(c.cell.size())), c.cell) << c.code;
    }
    EXPECT_EQ(t.row(20, 67, 12), "\xBA   \xB3  \xB3   \xB3");

    Editing({key::f1, "a", "x", "x"}).expect_screen_back();
}

TEST(KeyCodes, ShowTheScanCodeAndTheAsciiCodeOfOneKey) {
    struct Case {
        uint16_t key;
        const char* scan;
        const char* ascii;
    };
    // clang-format off
    const Case cases[] = {
        {key::f1,     "3B H", "0 H"},
        {0x1E41,      "1E H", "41 H"}, // Shift+A
        {key::up,     "48 H", "0 H"},  // a grey key as the standard read gives it
        {key::escape, "1 H",  "1B H"}, // examined, not taken as a cancel
        {key::enter,  "1C H", "D H"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scan);
        const Editing asking({key::f1, "k"});
        const Scenario& s = asking.s;
        EXPECT_EQ(s.row(1, 1, 18), "\xD5\xCDKey Codes Help:\xCD");
        EXPECT_EQ(s.attribute(1, 3), 0x0F);
        EXPECT_EQ(s.row(3, 3, 17), "Press desired key");
        EXPECT_EQ(s.row(10, 1, 2), "\xC0\xC4");
        EXPECT_EQ(s.row(10, 52, 1), "\xD9");
        EXPECT_EQ(s.row(6, 9, 40), std::string(40, ' '));

        const Editing shown({key::f1, "k", c.key});
        const Scenario& v = shown.s;
        const std::string scan = std::string("Scan Code: ") + c.scan;
        const std::string ascii = std::string("Ascii Code: ") + c.ascii;
        EXPECT_EQ(v.row(6, 9, static_cast<int>(scan.size()) + 1), scan + " ");
        EXPECT_EQ(v.row(6, 30, static_cast<int>(ascii.size()) + 1), ascii + " ");
        EXPECT_EQ(v.attribute(6, 30), 0x07);
        EXPECT_EQ(v.row(9, 10, 23), "\x11Press any key to EXIT\x10");
        EXPECT_EQ(v.attribute(9, 10), 0x0F);

        Editing({key::f1, "k", c.key, "a"}).expect_screen_back();
    }
}

} // namespace
} // namespace tarn
