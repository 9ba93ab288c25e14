// The help screen, the ASCII tables and the key-code viewer of the Help menu, driven through the
// menu on the test host.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/alt_character_groups.h"
#include "key_script.h"
#include "pc/cp437.h"
#include "scenario.h"

namespace tarn {
namespace {

using testing::KeyScript;
using testing::Scenario;
namespace key = pc::key;
using pc::operator""_cp437;

// Each tool is checked in two ways. A script that stops while a page is up has the cells compared
// with a drawing, and a script one key longer lets the tool close, after which screen, cursor and
// text must match an editor that never opened it. Both go through Editing, which builds a fresh
// Scenario for each script, so the tests share no state and need no order among themselves. A
// script opens the menu with F1 and picks the tool by letter: p for the help, a for the ASCII
// tables, k for the key codes. The special character rows are also held against
// special_character_tables, so a change to a group shows up here.
std::vector<std::string> screen_rows(const Scenario& s) {
    std::vector<std::string> rows;
    rows.reserve(25);
    // Row 24 counts too: the page drawings below stop before it, so the comparison after a tool
    // closes is what covers the bottom line of the screen.
    for (int row = 0; row < 25; ++row) {
        rows.push_back(s.row(row));
    }
    return rows;
}

// The editor with a text and the cursor inside it, then the keys. The test host ends a run where
// the script runs out, so each stage of a tool is a scenario of its own.
struct Editing {
    // Runs the whole script at once, so a finished Editing is a snapshot to look at. An empty
    // script is allowed and gives the untouched editor that expect_screen_back compares with.
    explicit Editing(const KeyScript& keys) {
        s.start();
        s.load_text("first line\r\nsecond line\r\n");
        // One Down and three Rights leave the cursor on screen row 3, column 3, the place
        // expect_screen_back looks for. Change the moves and those two numbers must change with
        // them. A place away from the start of the text also shows a cursor that was reset instead
        // of restored.
        s.press(key::down).press(key::right, 3);
        // The tool's keys go in last, so the tool opens over a loaded text with the cursor already
        // in place; nothing is pushed after this run.
        push_keys(s, keys).run();
    }
    // The tool has closed: the screen, the cursor and the text are as they were.
    void expect_screen_back() const {
        // The reference is a second editor built by the same constructor with no keys, so no
        // drawing of the plain editor has to be kept here. Only the characters of the rows are
        // compared, not their attributes.
        EXPECT_EQ(screen_rows(s), screen_rows(Editing({}).s));
        // The pages are drawn with the cursor hidden, and the rows above say nothing about it, so
        // its place is checked on its own.
        EXPECT_EQ(s.cursor_row(), 3);
        EXPECT_EQ(s.cursor_column(), 3);
        EXPECT_EQ(s.text(), "first line\r\nsecond line\r\n"); // no key of the tool reached it
    }
    // Open to the tests, which read the screen from it after the run. It belongs to its Editing,
    // so a reference to it is good only as long as that object lives.
    Scenario s;
};

TEST(HelpScreen, ShowsTheKeysThenTheAboutTextAndClosesAtTheSecondKey) {
    // F1 and p bring up the first page, and the script ends there, before any key can turn it. The
    // drawing covers rows 0 to 23, the last being the blank row under the frame. The second check
    // takes row 3 alone, for its attributes.
    const Editing help({key::f1, "p"});
    // The single frame on rows 0-22 with the title over its top line, over the text window.
    EXPECT_SCREEN(help.s, {.rows = R"(
        ┌────────PROGRAM HELP──────────────────────◄ Press any key ►───────────────────┐|
        │   ┌───────── CURSOR                                                          │|
        │           Next word ▬ CTRL+RIGHT     ┌─────────────── EDIT                   │|
        │       Previous word ▬ CTRL+LEFT                   Cut line ▬ ALT+F1          │|
        │   Beginning of line ▬ HOME                      Join lines ▬ ALT+F2          │|
        │         End of line ▬ END                         Add line ▬ ALT+F3          │|
        │                                       Auto add line toggle ▬ ALT+F4          │|
        │    ┌───────── MACROS                 Delete to end of line ▬ CTRL+F1         │|
        │              Define ▬ CTRL+F10                 Delete line ▬ CTRL+F4         │|
        │                                                 Mark block ▬ F10             │|
        │   ┌─────────── PAGE                             Mark Words ▬ ALT+F10         │|
        │             Page up ▬ PgUp                    Insert Words ▬ F8              │|
        │           Page down ▬ PgDn                                                   │|
        │         Up one line ▬ CTRL+PgUp                                              │|
        │       Down one line ▬ CTRL+PgDn      ┌─ SPECIAL CHARACTERS                   │|
        │          First line ▬ CTRL+HOME                   To write ▬ ALT+key ─────┐  │|
        │           Last line ▬ CTRL+END                Change group ▬ ALT+F?       │  │|
        │                                                                           │  │|
        │   1 2 3 4 5 6 7 8 9 Q W E R T Y U I O P A S D F G H J K L Z X C V B N M ◄─┘  │|
        │   â ê î ô û £ ₧ ƒ ¥ á é í ó ú ÿ ç Ç ñ Ñ à è ì ò ù Ä É Ö Ü ä ë ï ö ü ¡ ¿ F5   │|
        │   ╔ ╗ ╚ ╝ ═ ║ ░ ▒ ▓ ╦ ╠ ╣ ╩ ╬ █ ▄ ▌ ▐ ▀ ┌ ┐ └ ┘ ─ │ ° ∙ · ┬ ├ ┤ ┴ ┼ « » F6   │|
        │   α ß Γ π Σ σ µ τ Φ Θ Ω δ ∞ φ ε ∩ ≡     ± ≥ ≤ ⌠ ⌡ ÷ ≈ √ ⁿ ² ⌂           F8   │|
        └──────────────────────────────────────────────────────────────────────────────┘|
                                                                                        |
        )",
                           .cursor = testing::hidden_cursor});
    // The keys in bold (b), the rest cleared, not written (n).
    EXPECT_SCREEN(help.s, {.row = 3,
                           .rows = R"(
        │       Previous word ▬ CTRL+LEFT                   Cut line ▬ ALT+F1          │|
        )",
                           .attributes = R"(
        bnnnbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnnnnb|
        )",
                           .legend = {{'b', 0x0F}, {'n', 0x07}}});

    // The frame and the title stay.
    EXPECT_SCREEN(Editing({key::f1, "p", key::escape}).s, {.rows = R"(
        ┌────────PROGRAM HELP──────────────────────◄ Press any key ►───────────────────┐|
        │                                                                              │|
        │                                   TARN 1.0                                   │|
        │                           the programmer's editor                            │|
        │                         for the 80 x 25 text screen                          │|
        │                                                                              │|
        │  A main and a secondary file in a split screen, blocks of lines and words,   │|
        │                                                                              │|
        │    find and change, background printing, compiling and running programs,     │|
        │     keyboard macros, special characters, Graf pictures and a calculator.     │|
        │                                                                              │|
        │                           Written by the TARN team                           │|
        │               Questions and reports go to the TARN issue list                │|
        │                                                                              │|
        │     Settings: TARN.SYS; macros: TARN.MCR; here, else in ~/.config/tarn.      │|
        │                                                                              │|
        │                                                                              │|
        │     PAINTOUT and PAINTIN turn Graf pictures into BASIC images and back.      │|
        │                                                                              │|
        │         F1 Help   F2 Main   F3 Edit   F4 Search   F5 Print   F6 Run          │|
        │                                                                              │|
        │                                                                              │|
        └──────────────────────────────────────────────────────────────────────────────┘|
                                                                                        |
        )",
                                                           .cursor = testing::hidden_cursor});

    // Any of the keys used here turns a page, whatever it means elsewhere: Escape goes from the
    // key list to the about text and does not cancel the help, x goes on to the added keys, and
    // Enter closes. Had x or Enter slipped through to the editor, the text comparison would fail.
    Editing({key::f1, "p", key::escape, "x", key::enter}).expect_screen_back();
}

// After the about text, the keys beyond the PC's own, one a row; the third key closes the help.
TEST(HelpScreen, ThePageOfTheAddedKeys) {
    // One key fewer than the script that closes the help: Escape leaves the first page, x leaves
    // the about text, and the third page is left waiting.
    const Editing help({key::f1, "p", key::escape, "x"});
    EXPECT_SCREEN(help.s, {.rows = R"(
        ┌────────MORE KEYS─────────────────────────◄ Press any key ►───────────────────┐|
        │                                                                              │|
        │             Undo: the last change taken back ▬ ALT+BACKSPACE                 │|
        │      Redo: the change undone last made again ▬ F12                           │|
        │       Go to line (N, or N:C with the column) ▬ CTRL+F2                       │|
        │        Find next: the last search text again ▬ CTRL+F3                       │|
        │           Colours for code off, and on again ▬ CTRL+F5                       │|
        │      Previous message of Compile, Debug, Run ▬ CTRL+F7                       │|
        │          Next message of Compile, Debug, Run ▬ CTRL+F8                       │|
        │       At an occurrence of Change: change all ▬ A                             │|
        │                                                                              │|
        )",
                           .cursor = testing::hidden_cursor});
    // The drawing above ends at row 10, so this looks at the lower left corner on row 22 to see
    // that the frame still reaches its full height. The literal is turned into code page 437
    // because a screen row holds one byte a cell.
    EXPECT_EQ(help.s.row(22, 0, 3), "└──"_cp437);
    // F1 closes the page here and must not open the Help menu again; a menu left open would make
    // the rows differ.
    Editing({key::f1, "p", key::escape, "x", key::f1}).expect_screen_back();
}

// Rows 18 to 21: under each key of the Alt+key row, what it types in each group, with the key that
// chooses the group at the end of the line.
TEST(HelpScreen, SpecialCharacterRowsAgreeWithTheGroups) {
    const Editing help({key::f1, "p"});
    const Scenario& s = help.s;
    // The keys in keyboard order, with the 0 kept in although it has no special character; the
    // loop steps over it.
    constexpr std::string_view keys = "1234567890QWERTYUIOPASDFGHJKLZXCVBNM";
    const std::string_view group_keys[3] = {"F5", "F6", "F8"};
    for (int group = 0; group < 3; ++group) {
        const SpecialCharacterTable& table = special_character_tables[group];
        // The table index k counts only the keys that type a special character, while place counts
        // all of the string above. For k = 8 both are 8, the 9 key; for k = 9 place is 10, the Q,
        // which skips the 0 at index 9.
        for (int k = 0; k < special_keys_per_group; ++k) {
            // The key row skips the 0 key.
            const int place = k < 9 ? k : k + 1;
            // Keys stand two columns apart from column 4: the 1 at column 4, Q (k = 9) at column
            // 22, M (k = 34) at column 72.
            EXPECT_EQ(s.row(18, 4 + 2 * k, 1)[0], keys[place]);
            // The cast matters for glyphs above 7F: â is 83 hex, 131, but would read as -125 where
            // char is signed. Keys without a character are compared too: the third group shows
            // blanks under O, P and C to M, and the table must agree with those cells.
            EXPECT_EQ(static_cast<uint8_t>(s.row(19 + group, 4 + 2 * k, 1)[0]), table[k].character)
                << "group " << group + 1 << " key " << keys[place];
        }
        // One step past the last key: after M at column 72 the name of the group key starts at
        // column 74 and takes two cells.
        EXPECT_EQ(s.row(19 + group, 4 + 2 * special_keys_per_group, 2), group_keys[group]);
    }
}

// Each code has its cell of decimal, hexadecimal and glyph (or name); the tables are bold.
TEST(AsciiTables, TableOneThenTableTwoThenTheScreenComesBack) {
    const Editing first({key::f1, "a"});
    EXPECT_SCREEN(first.s, {.rows = R"(
                   ASCII CHARACTERS - TABLE I        ◄ Press any key to Exit ►          |
         ┌──┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───┐  |
         │ 1│01│ ☺ ║ 19│13│ ‼ ║ 37│25│ % ║ 55│37│ 7 ║ 73│49│ I ║ 91│5B│ [ ║109│6D│ m │  |
         │ 2│02│ ☻ ║ 20│14│ ¶ ║ 38│26│ & ║ 56│38│ 8 ║ 74│4A│ J ║ 92│5C│ \ ║110│6E│ n │  |
         │ 3│03│ ♥ ║ 21│15│ § ║ 39│27│ ' ║ 57│39│ 9 ║ 75│4B│ K ║ 93│5D│ ] ║111│6F│ o │  |
         │ 4│04│ ♦ ║ 22│16│ ▬ ║ 40│28│ ( ║ 58│3A│ : ║ 76│4C│ L ║ 94│5E│ ^ ║112│70│ p │  |
         │ 5│05│ ♣ ║ 23│17│ ↨ ║ 41│29│ ) ║ 59│3B│ ; ║ 77│4D│ M ║ 95│5F│ _ ║113│71│ q │  |
         │ 6│06│ ♠ ║ 24│18│ ↑ ║ 42│2A│ * ║ 60│3C│ < ║ 78│4E│ N ║ 96│60│ ` ║114│72│ r │  |
         │ 7│07│ • ║ 25│19│ ↓ ║ 43│2B│ + ║ 61│3D│ = ║ 79│4F│ O ║ 97│61│ a ║115│73│ s │  |
         │ 8│08│ BS║ 26│1A│EOF║ 44│2C│ , ║ 62│3E│ > ║ 80│50│ P ║ 98│62│ b ║116│74│ t │  |
         │ 9│09│TAB║ 27│1B│ ← ║ 45│2D│ - ║ 63│3F│ ? ║ 81│51│ Q ║ 99│63│ c ║117│75│ u │  |
         │10│0A│ LF║ 28│1C│ ∟ ║ 46│2E│ . ║ 64│40│ @ ║ 82│52│ R ║100│64│ d ║118│76│ v │  |
         │11│0B│ ♂ ║ 29│1D│ ↔ ║ 47│2F│ / ║ 65│41│ A ║ 83│53│ S ║101│65│ e ║119│77│ w │  |
         │12│0C│ ♀ ║ 30│1E│ ▲ ║ 48│30│ 0 ║ 66│42│ B ║ 84│54│ T ║102│66│ f ║120│78│ x │  |
         │13│0D│ CR║ 31│1F│ ▼ ║ 49│31│ 1 ║ 67│43│ C ║ 85│55│ U ║103│67│ g ║121│79│ y │  |
         │14│0E│ ♫ ║ 32│20│   ║ 50│32│ 2 ║ 68│44│ D ║ 86│56│ V ║104│68│ h ║122│7A│ z │  |
         │15│0F│ ☼ ║ 33│21│ ! ║ 51│33│ 3 ║ 69│45│ E ║ 87│57│ W ║105│69│ i ║123│7B│ { │  |
         │16│10│ ► ║ 34│22│ " ║ 52│34│ 4 ║ 70│46│ F ║ 88│58│ X ║106│6A│ j ║124│7C│ | │  |
         │17│11│ ◄ ║ 35│23│ # ║ 53│35│ 5 ║ 71│47│ G ║ 89│59│ Y ║107│6B│ k ║125│7D│ } │  |
         │18│12│ ↕ ║ 36│24│ $ ║ 54│36│ 6 ║ 72│48│ H ║ 90│5A│ Z ║108│6C│ l ║126│7E│ ~ │  |
         └──┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───┘  |
        )",
                            .cursor = testing::hidden_cursor});
    // The first cell with its frame lines, eleven columns wide, stands for the attributes of the
    // table; the drawing above is given without any.
    EXPECT_SCREEN(first.s, {.row = 2,
                            .column = 1,
                            .rows = "│ 1│01│ ☺ ║|",
                            .attributes = "bbbbbbbbbbb|",
                            .legend = {{'b', 0x0F}}});

    // The places after the last code are empty cells; 255 is not shown.
    EXPECT_SCREEN(Editing({key::f1, "a", "x"}).s, {.rows = R"(
                   ASCII CHARACTERS - TABLE II       ◄ Press any key to Exit ►          |
         ┌───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───╥───┬──┬───┐ |
         │126│7E│ ~ ║145│91│ æ ║164│A4│ ñ ║183│B7│ ╖ ║202│CA│ ╩ ║221│DD│ ▌ ║240│F0│ ≡ │ |
         │127│7F│ ⌂ ║146│92│ Æ ║165│A5│ Ñ ║184│B8│ ╕ ║203│CB│ ╦ ║222│DE│ ▐ ║241│F1│ ± │ |
         │128│80│ Ç ║147│93│ ô ║166│A6│ ª ║185│B9│ ╣ ║204│CC│ ╠ ║223│DF│ ▀ ║242│F2│ ≥ │ |
         │129│81│ ü ║148│94│ ö ║167│A7│ º ║186│BA│ ║ ║205│CD│ ═ ║224│E0│ α ║243│F3│ ≤ │ |
         │130│82│ é ║149│95│ ò ║168│A8│ ¿ ║187│BB│ ╗ ║206│CE│ ╬ ║225│E1│ ß ║244│F4│ ⌠ │ |
         │131│83│ â ║150│96│ û ║169│A9│ ⌐ ║188│BC│ ╝ ║207│CF│ ╧ ║226│E2│ Γ ║245│F5│ ⌡ │ |
         │132│84│ ä ║151│97│ ù ║170│AA│ ¬ ║189│BD│ ╜ ║208│D0│ ╨ ║227│E3│ π ║246│F6│ ÷ │ |
         │133│85│ à ║152│98│ ÿ ║171│AB│ ½ ║190│BE│ ╛ ║209│D1│ ╤ ║228│E4│ Σ ║247│F7│ ≈ │ |
         │134│86│ å ║153│99│ Ö ║172│AC│ ¼ ║191│BF│ ┐ ║210│D2│ ╥ ║229│E5│ σ ║248│F8│ ° │ |
         │135│87│ ç ║154│9A│ Ü ║173│AD│ ¡ ║192│C0│ └ ║211│D3│ ╙ ║230│E6│ µ ║249│F9│ ∙ │ |
         │136│88│ ê ║155│9B│ ¢ ║174│AE│ « ║193│C1│ ┴ ║212│D4│ ╘ ║231│E7│ τ ║250│FA│ · │ |
         │137│89│ ë ║156│9C│ £ ║175│AF│ » ║194│C2│ ┬ ║213│D5│ ╒ ║232│E8│ Φ ║251│FB│ √ │ |
         │138│8A│ è ║157│9D│ ¥ ║176│B0│ ░ ║195│C3│ ├ ║214│D6│ ╓ ║233│E9│ Θ ║252│FC│ ⁿ │ |
         │139│8B│ ï ║158│9E│ ₧ ║177│B1│ ▒ ║196│C4│ ─ ║215│D7│ ╫ ║234│EA│ Ω ║253│FD│ ² │ |
         │140│8C│ î ║159│9F│ ƒ ║178│B2│ ▓ ║197│C5│ ┼ ║216│D8│ ╪ ║235│EB│ δ ║254│FE│ ■ │ |
         │141│8D│ ì ║160│A0│ á ║179│B3│ │ ║198│C6│ ╞ ║217│D9│ ┘ ║236│EC│ ∞ ║   │  │   │ |
         │142│8E│ Ä ║161│A1│ í ║180│B4│ ┤ ║199│C7│ ╟ ║218│DA│ ┌ ║237│ED│ φ ║   │  │   │ |
         │143│8F│ Å ║162│A2│ ó ║181│B5│ ╡ ║200│C8│ ╚ ║219│DB│ █ ║238│EE│ ε ║   │  │   │ |
         │144│90│ É ║163│A3│ ú ║182│B6│ ╢ ║201│C9│ ╔ ║220│DC│ ▄ ║239│EF│ ∩ ║   │  │   │ |
         └───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───╨───┴──┴───┘ |
        )",
                                                   .cursor = testing::hidden_cursor});

    // The first x turns to table II, the second closes it. That table has 19 codes a column and
    // starts at 126 again, so its 133 places hold the 129 codes 126 to 254 and leave four empty at
    // the end of the last column.
    Editing({key::f1, "a", "x", "x"}).expect_screen_back();
}

TEST(KeyCodes, ShowTheScanCodeAndTheAsciiCodeOfOneKey) {
    struct Case {
        // Scan code in the high byte, ASCII code in the low byte: 0x1E41 has to show as 1E H and
        // 41 H.
        uint16_t key;
        // Hexadecimal without leading zeros, as the viewer prints it: Escape has scan code 1, not
        // 01, and Enter has ASCII code D.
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
    const Editing asking({key::f1, "k"});
    // The window fills rows 1 to 10 and columns 1 to 52, so the checks below on rows 6 and 9 fall
    // inside it, row 9 being the last above the lower frame line.
    EXPECT_SCREEN(asking.s, {.row = 1,
                             .column = 1,
                             .rows = R"(
        ╒═Key Codes Help:══════════════════════════════════╕|
        │                                                  │|
        │ Press desired key                                │|
        │                                                  │|
        │                                                  │|
        │                                                  │|
        │                                                  │|
        │                                                  │|
        │                                                  │|
        └──────────────────────────────────────────────────┘|
        )",
                             .attributes = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )",
                             .legend = {{'b', 0x0F}, {'n', 0x07}}});

    for (const Case& c : cases) {
        // Names the case in a failure message, since all cases share the same checks.
        SCOPED_TRACE(c.scan);
        const Editing shown({key::f1, "k", c.key});
        std::string codes = std::string("Scan Code: ") + c.scan;
        // The second code starts at a fixed column however short the first is: "Scan Code: 3B H"
        // is 15 characters and "Scan Code: 1 H" is 14, and both are filled up to 21, which puts
        // "Ascii Code:" at screen column 30.
        codes.resize(21, ' ');
        codes += std::string("Ascii Code: ") + c.ascii;
        // Filled to 43 cells, from column 9 to column 51, the last inside the frame, so that
        // anything left over behind the codes would be noticed and the text is as long as its
        // attributes.
        codes.resize(43, ' ');
        EXPECT_SCREEN(shown.s, {.row = 6,
                                .column = 9,
                                .rows = codes + "|",
                                .attributes = std::string(43, 'n') + "|",
                                .legend = {{'n', 0x07}}});
        // The note in bold (b).
        EXPECT_SCREEN(shown.s, {.row = 9,
                                .column = 9,
                                .rows = " ◄Press any key to EXIT►                   |",
                                .attributes = "nbbbbbbbbbbbbbbbbbbbbbbbnnnnnnnnnnnnnnnnnnn|",
                                .legend = {{'b', 0x0F}, {'n', 0x07}}});

        // The a only closes the viewer. It must neither pick the ASCII tables, as it does in the
        // menu, nor be typed into the text.
        Editing({key::f1, "k", c.key, "a"}).expect_screen_back();
    }
}

} // namespace
} // namespace tarn
