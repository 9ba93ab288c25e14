#include "tools/pull_down_menus.h"

#include "calc/calculator.h"
#include "core/error_box.h"
#include "core/message_table.h"
#include "core/title_screen.h"
#include "graf/graf.h"
#include "text/blocks.h"
#include "text/line_buffer.h"
#include "text/saved_cursor.h"
#include "text/search_dialog.h"
#include "tools/ascii_tables.h"
#include "tools/help_screen.h"
#include "tools/key_code_viewer.h"
#include "tools/main_menu_commands.h"
#include "tools/options_dialog.h"
#include "tools/printing.h"
#include "tools/run_options_dialog.h"
#include "tools/run_programs.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

constexpr ColourSet menu_colours = ColourSet::Menu;

void calculator(ToolsEditor& ed) {
    open_calculator(ed, ed.calculator);
}

// A menu popup in the top-left corner, cleared with 07h, its frame of the menu style in 0Fh on
// the same rectangle, and its title in 0Fh over the frame's top line.
constexpr Popup menu_popup(uint8_t bottom, uint8_t right) {
    return Popup{attribute::normal, 0, 0, bottom, right, SaveAreaId::Common, menu_colours};
}
constexpr Frame menu_frame(uint8_t bottom, uint8_t right) {
    return Frame{attribute::bright, FrameStyle::Menu, 0, 0, bottom, right, menu_colours};
}
constexpr Descriptor menu_title(uint8_t column, std::string_view title) {
    return Descriptor{attribute::bright, 0, column, title, menu_colours};
}

// clang-format off

// Help: "Help Menu" at column 6, rows 0-9, columns 0-16, items 11 wide at column 3.
constexpr Popup help_popup = menu_popup(9, 16);
constexpr Frame help_frame = menu_frame(9, 16);
constexpr Descriptor help_title = menu_title(6, "Help Menu");
constexpr auto help_texts = make_menu_texts<11, 4>({{
    {"Program"}, {"Calculator"}, {"Ascii Table"}, {"Key Codes"},
}});
constexpr auto help_items = lay_out_items(help_texts, 2, 3);
constexpr std::array<MenuCommand, 4> help_commands = {
    then_close<show_help_screen>, then_close<calculator>, then_close<show_ascii_tables>,
    then_close<show_key_codes>,
};

// Main: "Main Menu" at column 10, rows 0-19, columns 0-26, items 20 wide at column 4. The hot
// letter of "Open Secondary File" is its "p".
constexpr Popup main_popup = menu_popup(19, 26);
constexpr Frame main_frame = menu_frame(19, 26);
constexpr Descriptor main_title = menu_title(10, "Main Menu");
constexpr auto main_texts = make_menu_texts<20, 9>({{
    {"File Directory"}, {"Load File"}, {"Save File"}, {"Open Secondary File", 1},
    {"Close Secondary File"}, {"New"}, {"Dos Shell"}, {"Options"}, {"Quit"},
}});
constexpr auto main_items = lay_out_items(main_texts, 2, 4);
constexpr std::array<MenuCommand, 9> main_commands = {
    then_close<file_directory>, then_close<load_file>, then_close<save_file>,
    then_close<open_secondary_file>, then_close<close_secondary_file>, then_close<new_file>,
    then_close<dos_shell>,
    then_close<options_dialog>,
    then_close<quit>,
};

// Edit: "Edit Menu" at column 6, rows 0-11, columns 0-20, items 14 wide at column 4.
constexpr Popup edit_popup = menu_popup(11, 20);
constexpr Frame edit_frame = menu_frame(11, 20);
constexpr Descriptor edit_title = menu_title(6, "Edit Menu");
constexpr auto edit_texts = make_menu_texts<14, 5>({{
    {"Copy Block"}, {"Del/Move Block"}, {"Insert Block"}, {"Undo"}, {"Graf"},
}});
constexpr auto edit_items = lay_out_items(edit_texts, 2, 4);
constexpr std::array<MenuCommand, 5> edit_commands = {
    then_close<copy_block>, then_close<delete_block>, then_close<insert_block>,
    then_close<discard_line>,
    then_close<start_graf>,
};

// Search: "Search Menu" at column 2, rows 0-5, columns 0-14, items 6 wide at column 4.
constexpr Popup search_popup = menu_popup(5, 14);
constexpr Frame search_frame = menu_frame(5, 14);
constexpr Descriptor search_title = menu_title(2, "Search Menu");
constexpr auto search_texts = make_menu_texts<6, 2>({{{"Find"}, {"Change"}}});
constexpr auto search_items = lay_out_items(search_texts, 2, 4);
constexpr std::array<MenuCommand, 2> search_commands = {
    then_close<find_command>, then_close<change_command>,
};

// Print: "Print Menu" at column 3, rows 0-7, columns 0-16, items 11 wide at column 3. The hot
// letter of "Print Block" is its "B".
constexpr Popup print_popup = menu_popup(7, 16);
constexpr Frame print_frame = menu_frame(7, 16);
constexpr Descriptor print_title = menu_title(3, "Print Menu");
constexpr auto print_texts = make_menu_texts<11, 3>({{
    {"Print All"}, {"Print Block", 6}, {"Cancel"},
}});
constexpr auto print_items = lay_out_items(print_texts, 2, 3);
constexpr std::array<MenuCommand, 3> print_commands = {
    then_close<print_all>, then_close<print_block>, then_close<cancel_print>,
};

// Run: "Run Menu" at column 2, rows 0-9, columns 0-12, items 7 wide at column 3.
constexpr Popup run_popup = menu_popup(9, 12);
constexpr Frame run_frame = menu_frame(9, 12);
constexpr Descriptor run_title = menu_title(2, "Run Menu");
constexpr auto run_texts = make_menu_texts<7, 4>({{
    {"Options"}, {"Compile"}, {"Debug"}, {"Run"},
}});
constexpr auto run_items = lay_out_items(run_texts, 2, 3);
constexpr std::array<MenuCommand, 4> run_commands = {
    run_options_dialog,
    then_close<compile_program>,
    then_close<debug_program>,
    then_close<run_program>,
};

// The opening action lists: the popup opens, the frame and the title are drawn.
constexpr std::array<Action, 3> help_opening = {&help_popup, &help_frame, &help_title};
constexpr std::array<Action, 3> main_opening = {&main_popup, &main_frame, &main_title};
constexpr std::array<Action, 3> edit_opening = {&edit_popup, &edit_frame, &edit_title};
constexpr std::array<Action, 3> search_opening = {&search_popup, &search_frame, &search_title};
constexpr std::array<Action, 3> print_opening = {&print_popup, &print_frame, &print_title};
constexpr std::array<Action, 3> run_opening = {&run_popup, &run_frame, &run_title};

// clang-format on

} // namespace

// clang-format off
const std::array<PullDownMenu, pull_down_count> pull_down_menus = {{
    {help_opening, &help_popup, {help_items, hot_letters_of(help_texts), menu_colours, &help_popup},
     help_commands, SelectionRule::Kept},
    {main_opening, &main_popup, {main_items, hot_letters_of(main_texts), menu_colours, &main_popup},
     main_commands, SelectionRule::FirstAfterUse},
    {edit_opening, &edit_popup, {edit_items, hot_letters_of(edit_texts), menu_colours, &edit_popup},
     edit_commands, SelectionRule::FirstOnOpening},
    {search_opening, &search_popup, {search_items, hot_letters_of(search_texts), menu_colours, &search_popup},
     search_commands, SelectionRule::FirstOnOpening},
    {print_opening, &print_popup, {print_items, hot_letters_of(print_texts), menu_colours, &print_popup},
     print_commands, SelectionRule::Kept},
    {run_opening, &run_popup, {run_items, hot_letters_of(run_texts), menu_colours, &run_popup},
     run_commands, SelectionRule::Kept},
}};
// clang-format on

const PullDownMenu& pull_down_menu(PullDown menu) {
    return pull_down_menus[static_cast<int>(menu)];
}

namespace {

// The Run menu gives all text memory away for the program it starts, so it waits for a print job
// to end.
bool refused(ToolsEditor& ed, PullDown menu) {
    if (menu != PullDown::Run || !is_printing(ed)) {
        return false;
    }
    hide_cursor(ed);
    show_message(ed, cancel_print_job_first);
    restore_cursor(ed);
    return true;
}

// Opens the menu; when a click on another title of the menu bar closes it, that menu opens next.
void open(ToolsEditor& ed, PullDown menu) {
    for (std::optional<PullDown> next = menu; next;) {
        const PullDown shown = *next;
        next.reset();
        if (refused(ed, shown)) {
            return;
        }
        if (open_pull_down_menu(ed, pull_down_menu(shown), ed.menu_selections.of(shown)) ==
                WidgetResult::Cancelled &&
            ed.closing_click) {
            next = menu_title_at(*ed.closing_click);
            ed.closing_click.reset();
            if (next == shown) {
                next.reset(); // a click on the open menu's own title closes it
            }
        }
    }
}

} // namespace

void open_help_menu(ToolsEditor& ed) {
    open(ed, PullDown::Help);
}
void open_main_menu(ToolsEditor& ed) {
    open(ed, PullDown::Main);
}
void open_edit_menu(ToolsEditor& ed) {
    open(ed, PullDown::Edit);
}
void open_search_menu(ToolsEditor& ed) {
    open(ed, PullDown::Search);
}
void open_print_menu(ToolsEditor& ed) {
    open(ed, PullDown::Print);
}
void open_run_menu(ToolsEditor& ed) {
    open(ed, PullDown::Run);
}

std::optional<PullDown> menu_title_at(const pc::MouseEvent& event) {
    const std::string_view bar = menu_bar.text;
    if (event.row != menu_bar.row || event.column < menu_bar.column ||
        event.column >= menu_bar.column + bar.size()) {
        return std::nullopt;
    }
    // A title starts with the blank before its key name: " F1 Help".
    const size_t cell = event.column - menu_bar.column;
    std::optional<PullDown> found;
    for (size_t i = 0; i + 2 < bar.size() && i <= cell; ++i) {
        const char digit = bar[i + 2];
        if (bar[i] == ' ' && bar[i + 1] == 'F' && digit >= '1' && digit < '1' + pull_down_count) {
            found = static_cast<PullDown>(digit - '1');
        }
    }
    return found;
}

bool open_menu_at(ToolsEditor& ed, const pc::MouseEvent& click) {
    const std::optional<PullDown> menu = menu_title_at(click);
    if (!menu) {
        return false;
    }
    open(ed, *menu);
    return true;
}

} // namespace tarn
