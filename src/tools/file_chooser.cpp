#include "tools/file_chooser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/error_box.h"
#include "core/keyboard_input.h"
#include "core/line_prompt.h"
#include "core/menu_record.h"
#include "core/menu_selector.h"
#include "core/message_table.h"
#include "core/mouse_input.h"
#include "core/screen_writer.h"
#include "pc/dos_path.h"
#include "pc/dos_search.h"
#include "pc/video_memory.h"
#include "text/line_buffer.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

// clang-format off

// The search pattern prompt across the top of the text.
const Popup pattern_popup{attribute::normal, 2, 0, 4, 79, SaveAreaId::Common, ColourSet::None};
const Frame pattern_frame{attribute::normal, FrameStyle::Double, 2, 0, 4, 79, ColourSet::None};
const Descriptor pattern_label{attribute::normal, 2, 1, "Search String:"};
const std::array<Action, 3> pattern_opening = {&pattern_popup, &pattern_frame, &pattern_label};

// The listing.
const Popup chooser_popup{attribute::normal, 2, 0, 23, 79, SaveAreaId::Common, ColourSet::None};
const Frame chooser_frame{attribute::normal, FrameStyle::Single, 3, 1, 23, 78, ColourSet::None};
const Descriptor directory_label{attribute::normal, 3, 3, "Directory of:"};
const Descriptor help_line{attribute::normal, 22, 4, "Use Arrow Keys and ENTER to Select File, ESC to Exit."};
const Descriptor free_label{attribute::normal, 23, 3, "Bytes Free:"};
const std::array<Action, 5> chooser_opening = {
    &chooser_popup, &chooser_frame, &directory_label, &help_line, &free_label};
const Descriptor more_line{attribute::reverse, 21, 4, "Press SPACEBAR to see other files or..."};
const Descriptor load_as_label{attribute::normal, 21, 4, "Load File as: "};

// "Load File as:": Main (hot letter M, its fourth cell) at column 18, Secondary at column 28.
constexpr auto load_as_texts = make_menu_texts<9, 2>({{{"   Main", 3}, {"Secondary"}}});
constexpr std::array<MenuItem, 2> load_as_items = {{
    {21, 18, std::string_view(load_as_texts.texts[0].data(), 18)},
    {21, 28, std::string_view(load_as_texts.texts[1].data(), 18)},
}};
const Menu load_as_menu{load_as_items, hot_letters_of(load_as_texts), ColourSet::None};

// clang-format on

constexpr uint8_t pattern_row = 3;
constexpr uint8_t pattern_column = 17;
constexpr uint8_t pattern_last_column = 77; // the frame's corner is at column 78
constexpr uint8_t more_line_row = 21;
constexpr uint8_t more_line_cells = 39;
constexpr uint8_t free_row = 23;
constexpr uint8_t free_column = 15;
constexpr uint8_t grid_top = 4;
constexpr uint8_t grid_clear_bottom = 20;
constexpr uint8_t grid_clear_left = 2;
constexpr uint8_t grid_clear_right = 77;
constexpr std::array<uint8_t, 3> grid_columns = {4, 31, 56};
constexpr int page_entries = 48;
constexpr uint8_t size_gap = 13;          // from an entry's name to its size
constexpr size_t name_cells = 12;         // an entry's name: a longer one is cut, with the mark
constexpr size_t size_cells = 9;          // the size field
constexpr size_t free_cells = 20;         // the free space, which has the rest of the bottom line
constexpr uint8_t selection_arrow = 0x1A; // →
constexpr uint8_t arrow_attribute = 0x8F; // blinking, bright
constexpr uint8_t file_attribute = attribute::normal;
constexpr uint8_t directory_shown_attribute = attribute::bright;
constexpr uint8_t frame_line = 0xC4; // ─

namespace key_word {
constexpr uint16_t right = 0x4D00;
constexpr uint16_t left = 0x4B00;
constexpr uint16_t down = 0x5000;
constexpr uint16_t up = 0x4800;
constexpr uint16_t space = 0x3920;
constexpr uint16_t enter = 0x1C0D;
constexpr uint16_t escape = 0x011B;
} // namespace key_word

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// Where the name pattern starts: after the last "\", else after a ":" that is the first or
// second character, else at the start.
size_t name_position(std::string_view pattern) {
    for (size_t i = pattern.size(); i > 0; --i) {
        if (is_separator(pattern[i - 1])) {
            return i;
        }
    }
    for (size_t i = 0; i < pattern.size() && i < 2; ++i) {
        if (pattern[i] == ':') {
            return i + 1;
        }
    }
    return 0;
}

// The current directory with the default extension: C:\WORK\*.PAS, or *.* with a blank one. A
// current directory too deep for the field is the one a pattern without a directory lists.
std::string default_pattern(ToolsEditor& ed) {
    std::string name = "*.";
    const auto& extension = ed.config.default_extension;
    if (extension[0] == ' ') {
        name += '*';
    } else {
        std::string_view letters(reinterpret_cast<const char*>(extension.data()), extension.size());
        name += letters.substr(0, letters.find_last_not_of(' ') + 1);
    }
    std::string pattern;
    pattern += static_cast<char>('A' + ed.pc.files.current_drive());
    pattern += ":\\";
    const pc::DosResult<std::string> directory = ed.pc.files.current_directory();
    if (directory.ok()) {
        pattern += directory.value;
    }
    if (!is_separator(pattern.back())) {
        pattern += '\\';
    }
    pattern += name;
    return pattern.size() <= file_name_max ? pattern : name;
}

// A size in its field: in bytes while they fit, else in kilobytes, megabytes or gigabytes with
// the letter after the number; the blanks after it are left out.
std::string size_text(uint64_t bytes, size_t cells) {
    static constexpr std::array<char, 4> units = {0, 'K', 'M', 'G'};
    uint64_t value = bytes;
    for (const char unit : units) {
        const size_t digit_cells = unit ? cells - 1 : cells;
        if (value <= UINT32_MAX) {
            std::array<char, free_cells + 1> field{};
            std::fill_n(field.begin(), digit_cells, ' ');
            write_decimal(static_cast<uint32_t>(value), field);
            std::string text(field.data());
            if (text.find('*') == std::string::npos) {
                text.erase(text.find_last_not_of(' ') + 1);
                if (unit) {
                    text += unit;
                }
                return text;
            }
        }
        value = (value + 1023) / 1024;
    }
    return std::string(cells, '*');
}

struct Chooser {
    // The pattern as accepted: where its name pattern starts, and a copy of that.
    Chooser(ToolsEditor& ed_, std::string_view pattern_)
        : ed(ed_),
          pattern(pattern_),
          name_at(name_position(pattern_)),
          saved_name(pattern_.substr(name_at)) {}

    ToolsEditor& ed;
    // The pattern listed: the one typed, with the directories walked into, as long as they are.
    std::string pattern;
    size_t name_at = 0;     // the name position
    std::string saved_name; // the saved name pattern
    std::array<uint8_t, pc::search_record_bytes> record{};
    // The page's entries: the whole name of each, which its cells may show cut.
    struct Entry {
        std::string name;
        bool directory = false;
    };
    std::vector<Entry> page;
    int count = 0; // entries on the page
    int selected = 0;
    bool more = false; // the page was filled: more entries may follow

    enum class Outcome : uint8_t { Shown, Empty, Cancelled };

    uint8_t entry_row(int k) const { return static_cast<uint8_t>(grid_top + k / 3); }
    uint8_t entry_column(int k) const { return grid_columns[static_cast<size_t>(k % 3)]; }

    void draw(uint8_t row, uint8_t column, std::string_view text, uint8_t attribute) {
        draw_descriptor(ed, Descriptor{attribute, row, column, text});
    }

    void blank_more_line() {
        draw(more_line_row, more_line.column, std::string(more_line_cells, ' '), file_attribute);
    }

    // The frame line is redrawn up to its corner, so that nothing of a longer pattern shown
    // before is left behind a shorter one.
    void show_pattern() {
        draw(pattern_row, pattern_column,
             std::string(pattern_last_column - pattern_column + 1, static_cast<char>(frame_line)),
             file_attribute);
        std::string_view text = pattern;
        const size_t room = pattern_last_column - pattern_column + 1;
        if (text.size() > room) {
            text = text.substr(text.size() - room); // its end names the directory listed
        }
        draw(pattern_row, pattern_column, text, file_attribute);
    }

    void show_free_space() {
        const char letter = pattern.size() > 1 && pattern[1] == ':'
                                ? pattern[0]
                                : static_cast<char>('A' + ed.pc.files.current_drive());
        const char upper = pc::fold_case(letter);
        if (upper < 'A' || upper > 'Z') {
            return; // no drive at all: DOS would call it invalid
        }
        const pc::DosResult<pc::DiskSpace> space =
            ed.pc.files.disk_space(static_cast<uint8_t>(upper - 'A' + 1));
        if (!space.ok()) {
            return;
        }
        const uint64_t bytes = uint64_t{space.value.sectors_per_cluster} *
                               space.value.free_clusters * space.value.bytes_per_sector;
        draw(free_row, free_column, size_text(bytes, free_cells), file_attribute);
    }

    // The name is written cell by cell, so that every byte shows as its glyph.
    void show_entry(int k, const Entry& entry) {
        const std::string shown = pc::cut_name(entry.name, name_cells);
        const uint8_t attribute = entry.directory ? directory_shown_attribute : file_attribute;
        for (size_t i = 0; i < shown.size(); ++i) {
            write_cell(ed,
                       ed.pc.video.cell_offset(entry_row(k), entry_column(k) + static_cast<int>(i)),
                       static_cast<uint8_t>(shown[i]), attribute);
        }
        if (entry.directory) {
            return;
        }
        uint32_t size = 0;
        for (size_t i = 0; i < 4; ++i) {
            size |= uint32_t{record[pc::search_record::size + i]} << (8 * i);
        }
        draw(entry_row(k), static_cast<uint8_t>(entry_column(k) + size_gap),
             size_text(size, size_cells), file_attribute);
    }

    void clear_grid() {
        ed.pc.video.scroll_up(0, file_attribute, grid_top, grid_clear_left, grid_clear_bottom,
                              grid_clear_right);
        page.clear();
        count = 0;
        selected = 0;
    }

    // Shows the entries from the one in the record on; found is the result of the search that
    // filled the record.
    Outcome fill_page(uint16_t found) {
        for (; found == 0; found = ed.pc.files.find_next(record)) {
            // The whole name, as the long-name search gives it: the record holds 12 bytes.
            Entry entry{ed.pc.files.found_name(record),
                        record[pc::search_record::attribute] == pc::attribute_directory};
            if (entry.name == ".") {
                continue;
            }
            show_entry(count++, entry);
            page.push_back(std::move(entry));
            if (count == page_entries) {
                more = true;
                return Outcome::Shown;
            }
        }
        more = false;
        if (ed.critical_error.flag) {
            return Outcome::Cancelled;
        }
        return count > 0 ? Outcome::Shown : Outcome::Empty;
    }

    // The listing from its first page.
    Outcome start_listing() {
        blank_more_line();
        clear_grid();
        show_pattern();
        const uint16_t found = ed.pc.files.find_first(pattern, pc::attribute_directory, record);
        const Outcome outcome = fill_page(found);
        if (outcome == Outcome::Empty && !ed.critical_error.flag) {
            show_message(ed, file_not_found);
        }
        return outcome == Outcome::Shown ? Outcome::Shown : Outcome::Cancelled;
    }

    // The page after a full one; a directory that ended with the full page starts again.
    Outcome next_page() {
        clear_grid();
        const Outcome outcome = fill_page(ed.pc.files.find_next(record));
        if (outcome == Outcome::Empty) {
            return start_listing();
        }
        return outcome;
    }

    void show_arrow(bool on) {
        write_cell(ed, ed.pc.video.cell_offset(entry_row(selected), entry_column(selected) - 1),
                   on ? selection_arrow : ' ', on ? arrow_attribute : file_attribute);
    }

    void move_to(int entry) {
        show_arrow(false);
        selected = entry >= 0 && entry < count ? entry : count - 1;
        show_arrow(true);
    }

    void show_page_start() {
        selected = 0;
        show_arrow(true);
        if (more) {
            draw_descriptor(ed, more_line);
        }
    }

    // Moves the pattern into the directory.
    void enter_directory(std::string_view name) {
        std::string directory = pattern.substr(0, name_at);
        const std::string_view last = last_component(directory);
        // ".." leads up by cutting the last directory off, unless that is itself a ".." (which
        // would lead down again) or the part is as short as a drive's root and one name.
        if (name == ".." && name_at > 6 && last != "..") {
            directory.erase(directory.size() - last.size() - 1);
        } else {
            directory += name;
            directory += '\\';
        }
        pattern = directory + saved_name;
        name_at = directory.size();
    }

    // The last component of a directory part that ends in "\" (empty when there is none).
    static std::string_view last_component(std::string_view directory) {
        if (directory.empty() || !is_separator(directory.back())) {
            return {};
        }
        const std::string_view inside = directory.substr(0, directory.size() - 1);
        const size_t start = name_position(inside);
        return inside.substr(start);
    }

    // The file's full name, which may be longer than a typed name.
    std::string file_name(std::string_view name) const {
        std::string full = pattern.substr(0, name_at) + std::string(name);
        if (name.find('.') == std::string_view::npos) {
            full += '.';
        }
        return full;
    }

    // Runs the listing until a file is chosen (the "Load File as:" choice, and the file's name in
    // chosen) or the chooser is left (0).
    uint8_t run(std::string& chosen) {
        if (start_listing() != Outcome::Shown) {
            return 0;
        }
        show_page_start();
        for (;;) {
            uint16_t key = 0;
            if (const std::optional<pc::MouseEvent> event =
                    ed.pc.keyboard.wait_for_key_or_mouse()) {
                const std::optional<uint16_t> as_key = mouse_key(*event);
                if (!as_key) {
                    continue;
                }
                key = *as_key;
            } else {
                key = ed.pc.keyboard.read_key();
            }
            switch (key) {
            case key_word::right:
                move_to(selected + 1 < count ? selected + 1 : count - 1);
                break;
            case key_word::left:
                move_to(selected - 1);
                break;
            case key_word::down:
                move_to(selected + 3);
                break;
            case key_word::up:
                move_to(selected - 3);
                break;
            case key_word::space:
                if ((more ? next_page() : start_listing()) != Outcome::Shown) {
                    return 0;
                }
                show_page_start();
                break;
            case key_word::enter:
                if (const std::optional<uint8_t> window = choose_selected(chosen)) {
                    return *window;
                }
                break;
            case key_word::escape:
                return 0;
            default:
                break;
            }
        }
    }

    // The key that a mouse event stands for, if any: a click on an entry selects it and a second
    // click of a double click chooses it (Enter), a click on the line of other files shows them
    // (Space), a click outside the listing leaves it (Esc); the wheel moves a row (Down, Up).
    std::optional<uint16_t> mouse_key(const pc::MouseEvent& event) {
        if (event.kind == pc::MouseEventKind::WheelDown) {
            return key_word::down;
        }
        if (event.kind == pc::MouseEventKind::WheelUp) {
            return key_word::up;
        }
        if (!pc::is_click(event)) {
            return std::nullopt;
        }
        for (int k = 0; k < count; ++k) {
            if (lies_in_run(event, entry_row(k), entry_column(k), size_gap + size_cells,
                            ed.pc.video.columns())) {
                if (event.double_click && k == selected) {
                    return key_word::enter;
                }
                move_to(k);
                return std::nullopt;
            }
        }
        if (more && lies_in_run(event, more_line.row, more_line.column, more_line.text.size(),
                                ed.pc.video.columns())) {
            return key_word::space;
        }
        if (!lies_in(event, chooser_popup)) {
            return key_word::escape;
        }
        return std::nullopt;
    }

    // Enter on the selected entry: a directory is listed, a file is asked about. Nothing: the
    // keys go on; else the chooser ends with the window, or with 0 when it is cancelled.
    std::optional<uint8_t> choose_selected(std::string& chosen) {
        const Entry entry = page[static_cast<size_t>(selected)];
        const std::string& name = entry.name;
        if (entry.directory) {
            enter_directory(name);
            if (start_listing() != Outcome::Shown) {
                return 0;
            }
            show_page_start();
            return std::nullopt;
        }
        blank_more_line();
        draw_descriptor(ed, load_as_label);
        uint8_t& load_as = ed.file_chooser.load_as;
        if (select_from_menu(ed, load_as_menu, load_as) != WidgetResult::Accepted) {
            return std::nullopt;
        }
        chosen = file_name(name);
        return load_as;
    }
};

} // namespace

std::optional<ChosenFile> choose_file(ToolsEditor& ed) {
    commit_if_loaded(ed);
    FileName pattern = blank_file_name();
    set_file_name(pattern, default_pattern(ed));

    run_action_list(ed, pattern_opening);
    LinePrompt prompt{
        attribute::reverse, 3, 1, pattern, file_name_max, 0, class_any_keep_case, nullptr,
        &pattern_popup};
    const WidgetResult asked = ask_line(ed, prompt);
    toggle_popup(ed, pattern_popup);
    if (asked == WidgetResult::Cancelled) {
        ed.critical_error.flag = false;
        return std::nullopt;
    }
    Chooser chooser(ed, file_name_text(pattern));

    run_action_list(ed, chooser_opening);
    chooser.show_free_space();
    uint8_t load_as = 0;
    std::string chosen;
    if (!ed.critical_error.flag) {
        load_as = chooser.run(chosen);
    }
    ed.critical_error.flag = false;
    toggle_popup(ed, chooser_popup);
    if (load_as == 0) {
        return std::nullopt;
    }
    return ChosenFile{load_as == load_as_secondary ? Window::Secondary : Window::Main,
                      std::move(chosen)};
}

} // namespace tarn
