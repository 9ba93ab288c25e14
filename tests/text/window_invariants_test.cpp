// The window's invariants after every key: the cursor column is the screen column plus the
// horizontal offset, the cursor row lies in the window, the line numbers agree with the rows and
// with the text, the row under the cursor shows the cursor line, and the text's counts of its
// lines and its size agree with the text.
// The texts include the awkward ones: a last line without CR LF, line feeds without CR, lines
// longer than 254 characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenario.h"
#include "two_windows.h"

namespace tarn {
namespace {

using testing::repeat;
using testing::Scenario;
namespace key = pc::key;

// The line model, written out here on its own over the text as the screen shows it: a line ends
// after its line feed or at the end of the text; its characters end at that line feed, at a CR
// just before it, or at the end of the text (before a CR that ends it).
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < text.size();) {
        const size_t feed = text.find('\n', start);
        const size_t next = feed == std::string::npos ? text.size() : feed + 1;
        size_t end = feed == std::string::npos ? next : feed;
        if (end > start && text[end - 1] == '\r') {
            --end;
        }
        lines.push_back(text.substr(start, end - start));
        start = next;
    }
    return lines;
}

// What is wrong with the window, or an empty text when nothing is.
std::string invariant_fault(const Scenario& s) {
    const WindowState& window = s.ed.window();
    const std::string text = s.text();
    const std::vector<std::string> lines = lines_of(text);
    const int row = s.cursor_row();
    if (s.ed.cursor.column != s.cursor_column() + window.horizontal_offset) {
        return "the cursor column is not the screen column plus the horizontal offset";
    }
    if (row < window.top_row || row > window.bottom_row) {
        return "the cursor row lies outside the window";
    }
    if (uint64_t(row - window.top_row) != window.cursor_line_number - window.top_line_number) {
        return "the rows and the line numbers disagree";
    }
    if (window.top_line_number < 1 || window.cursor_line_number > lines.size() + 1) {
        return "the cursor line lies beyond the end line";
    }
    if (window.text.line_count() != lines.size()) {
        return "the text's count of lines is not its number of lines";
    }
    if (s.end_offset() != text.size()) {
        return "the end offset is not the size of the text";
    }
    const std::string cursor_line =
        window.cursor_line_number <= lines.size() ? lines[window.cursor_line_number - 1] : "";
    // The cursor reaches column 254 (from 1) of any line, and the column after the end of one
    // of more than 254 characters.
    const size_t length = window.line_loaded ? s.ed.line_buffer.length() : cursor_line.size();
    if (s.ed.cursor.column > (length > 254 ? length : 253)) {
        return "the cursor stands beyond the last column of its line";
    }
    if (!window.line_loaded) {
        std::string shown = window.horizontal_offset < cursor_line.size()
                                ? cursor_line.substr(window.horizontal_offset)
                                : "";
        shown.resize(80, ' ');
        if (s.row(row) != shown.substr(0, 80)) {
            return "the cursor's row does not show the cursor line";
        }
    }
    return "";
}

struct KeyName {
    uint16_t key;
    const char* name;
};

// Every key of the cursor and editing commands, and a typed character.
const KeyName keys[] = {
    {key::down, "Down"},
    {key::up, "Up"},
    {key::right, "Right"},
    {key::left, "Left"},
    {key::home, "Home"},
    {key::end, "End"},
    {key::page_down, "PgDn"},
    {key::page_up, "PgUp"},
    {key::ctrl_page_down, "Ctrl+PgDn"},
    {key::ctrl_page_up, "Ctrl+PgUp"},
    {key::ctrl_home, "Ctrl+Home"},
    {key::ctrl_end, "Ctrl+End"},
    {key::ctrl_right, "Ctrl+Right"},
    {key::ctrl_left, "Ctrl+Left"},
    {key::tab, "Tab"},
    {key::enter, "Enter"},
    {key::backspace, "Backspace"},
    {key::del, "Del"},
    {key::alt_function(1), "Cut line"},
    {key::alt_function(2), "Join lines"},
    {key::alt_function(3), "Add line"},
    {key::ctrl_function(1), "Delete to end"},
    {key::ctrl_function(4), "Delete line"},
    {0x2D78, "x"},
    {key::ctrl_enter, "Ctrl+Enter"},
    {key::insert, "Ins"},
};

// A fixed pseudo-random walk over the keys, the same on every run.
std::vector<size_t> key_walk(size_t length, uint32_t seed) {
    std::vector<size_t> walk;
    for (size_t i = 0; i < length; ++i) {
        seed = seed * 1103515245u + 12345u;
        walk.push_back((seed >> 16) % std::size(keys));
    }
    return walk;
}

TEST(WindowInvariants, HoldAfterEveryKeyOnAwkwardTexts) {
    std::string many_lines;
    for (int i = 1; i <= 40; ++i) {
        many_lines += "line " + std::to_string(i) + (i % 3 == 0 ? "\n" : "\r\n");
    }
    const std::string texts[] = {
        "",
        "abc",                              // no line end at all
        "ab cd\r\nef",                      // a last line without CR LF
        "a\r\nb\nc\r\n\nd",                 // line feeds without CR
        "a\rb\r\nc\r\n",                    // a CR that no line feed follows
        repeat('w', 300) + "\r\nshort\r\n", // longer than 254 characters
        repeat('a', 600) + "\r\n" + repeat('b', 255) + " c\r\nshort\r\n" + repeat('d', 254),
        many_lines + "tail", // more lines than the window has rows
    };
    for (const std::string& text : texts) {
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            Scenario s;
            s.start();
            s.load_text(text);
            std::string done;
            for (const size_t k : key_walk(120, seed)) {
                s.press(keys[k].key).run();
                done += std::string(keys[k].name) + " ";
                const std::string fault = invariant_fault(s);
                ASSERT_EQ(fault, "")
                    << "text " << ::testing::PrintToString(text) << " after " << done;
            }
        }
    }
}

TEST(WindowInvariants, HoldAmongLongLinesOfEveryLength) {
    // The keys that reach a line's last column, change its length or leave it for a shorter or a
    // longer one, on lines around the limit of 254 characters and far beyond it.
    const KeyName long_line_keys[] = {
        {key::end, "End"},
        {key::down, "Down"},
        {key::up, "Up"},
        {key::right, "Right"},
        {key::left, "Left"},
        {key::home, "Home"},
        {0x2D78, "x"},
        {key::insert, "Ins"},
        {key::del, "Del"},
        {key::backspace, "Backspace"},
        {key::tab, "Tab"},
        {key::ctrl_function(1), "Delete to end"},
        {key::alt_function(1), "Cut line"},
        {key::alt_function(2), "Join lines"},
        {key::ctrl_page_down, "Ctrl+PgDn"},
        {key::ctrl_page_up, "Ctrl+PgUp"},
        {0x3920, "blank"},
    };
    const std::string text = repeat('a', 600) + "\r\n" + repeat('b', 256) + "\r\n" +
                             repeat('c', 255) + "\r\nshort\r\n" + repeat('d', 254) + "\r\n" +
                             repeat('e', 300);
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Scenario s;
        s.start();
        s.load_text(text);
        std::string done;
        uint32_t choice = seed;
        for (int i = 0; i < 300; ++i) {
            choice = choice * 1103515245u + 12345u;
            const KeyName& pressed = long_line_keys[(choice >> 16) % std::size(long_line_keys)];
            s.press(pressed.key).run();
            done += std::string(pressed.name) + " ";
            const std::string fault = invariant_fault(s);
            ASSERT_EQ(fault, "") << "seed " << seed << " after " << done;
        }
    }
}

TEST(WindowInvariants, HoldThroughBlocksAndWords) {
    // Marks, the Edit menu's block commands and Undo, and words, among the other keys. A key that
    // opens a box or shows a sign is followed by one that closes it (Escape is typed when there
    // is no box).
    std::string lines;
    for (int i = 1; i <= 40; ++i) {
        lines += "item " + std::to_string(i) + (i % 4 == 0 ? "\n" : "\r\n");
    }
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Scenario s;
        s.start();
        s.load_text(lines + "last");
        std::string done;
        uint32_t choice = seed;
        for (const size_t k : key_walk(150, seed)) {
            choice = choice * 69069u + 1u;
            switch ((choice >> 16) % 8) {
            case 0:
                s.press(key::f10).press(key::escape);
                done += "F10 Esc ";
                break;
            case 1:
                s.press(key::alt_function(10)).press(key::right);
                done += "Alt+F10 Right ";
                break;
            case 2:
                s.press(key::f8).press(key::escape);
                done += "F8 Esc ";
                break;
            case 3: {
                const char command = "cdiu"[(choice >> 20) % 4];
                s.press(key::f3).type(std::string(1, command)).press(key::escape);
                done += std::string("Edit ") + command + " Esc ";
                break;
            }
            default:
                s.press(keys[k].key);
                done += std::string(keys[k].name) + " ";
            }
            s.run();
            const std::string fault = invariant_fault(s);
            ASSERT_EQ(fault, "") << "seed " << seed << " after " << done;
        }
    }
}

TEST(WindowInvariants, HoldInBothWindowsOfASplitScreen) {
    // The same keys and Alt+F7, F7 and F9, which switch and resize the windows with the cursor
    // line often still in the line buffer.
    std::string lines;
    for (int i = 1; i <= 30; ++i) {
        lines += "row " + std::to_string(i) + "\r\n";
    }
    std::vector<uint16_t> window_keys = {key::alt_function(7), key::f7, key::f9};
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Scenario s;
        s.start();
        s.load_text(lines + "main");
        testing::open_secondary_window(s, "a\nb\r\n" + lines);
        std::string done;
        uint32_t choice = seed;
        for (const size_t k : key_walk(150, seed)) {
            choice = choice * 69069u + 1u;
            const bool window_key = (choice >> 16) % 4 == 0;
            const uint16_t pressed = window_key ? window_keys[(choice >> 20) % 3] : keys[k].key;
            s.press(pressed).run();
            done += (window_key ? std::to_string(pressed) : std::string(keys[k].name)) + " ";
            const std::string fault = invariant_fault(s);
            ASSERT_EQ(fault, "") << "seed " << seed << " after " << done;
            ASSERT_EQ(s.ed.windows.divider_row, s.ed.window(Window::Main).bottom_row + 1);
            ASSERT_EQ(s.ed.windows.divider_row + 1, s.ed.window(Window::Secondary).top_row);
        }
    }
}

} // namespace
} // namespace tarn
