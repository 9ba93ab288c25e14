#include "text/code_colours.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "text/code_languages.h"
#include "text/text_editor.h"
#include "text/text_lines.h"
#include "text/text_window.h"

namespace tarn {

namespace {

// How much of the first line the language is chosen by: its #! and the program it names.
constexpr size_t first_line_looked_at = 256;

// How a token looks: its colour over the window's background, and on a monochrome display
// whether it is bright.
struct TokenLook {
    uint8_t colour;
    bool bright;
};

// Chosen to read well on the CGA blue: the brightest colours for the words of the language,
// cyan for what is only read, and light red for what is wrong.
// clang-format off
constexpr std::array<TokenLook, token_kinds> token_looks = {{
    // colour  bright    token
    {0x07,     false}, // Text: light grey, the text attribute's own
    {0x0F,     true},  // Keyword: white
    {0x0A,     false}, // Type: light green
    {0x03,     false}, // Comment: cyan
    {0x0E,     false}, // String: yellow
    {0x0D,     false}, // Number: light magenta
    {0x0B,     true},  // Preprocessor: light cyan
    {0x0E,     true},  // Target: yellow
    {0x02,     false}, // Recipe: green
    {0x0C,     true},  // Bad: light red
}};
// clang-format on

// The attribute of each token in the active window, worked out again when the text attribute
// or the display changed.
const std::array<uint8_t, token_kinds>& palette_of(TextEditor& ed) {
    const uint8_t text = ed.display.attribute(text_attribute);
    const bool monochrome = !ed.options.colour_flag || ed.display.monochrome();
    WindowColours& colours = ed.window().colours;
    const auto key = static_cast<uint16_t>(text | (monochrome ? 0x100 : 0));
    if (colours.palette_for == key) {
        return colours.palette;
    }
    for (size_t i = 0; i < token_kinds; ++i) {
        if (i == static_cast<size_t>(Token::Text)) {
            colours.palette[i] = text;
        } else if (monochrome) {
            colours.palette[i] = static_cast<uint8_t>(token_looks[i].bright ? text | 0x08 : text);
        } else {
            colours.palette[i] = static_cast<uint8_t>((text & 0xF0) | token_looks[i].colour);
        }
    }
    colours.palette_for = key;
    return colours.palette;
}

// The language of the active window's text, chosen again once its file has another name.
const Language* window_language(TextEditor& ed) {
    WindowState& window = ed.window();
    WindowColours& colours = window.colours;
    if (!colours.chosen || colours.chosen_for != window.file_name) {
        // The #! that may name the language stands at the first line's start.
        std::array<Character, first_line_looked_at> first{};
        const size_t length = read_line(ed, 1, 0, first);
        const std::string_view first_line(reinterpret_cast<const char*>(first.data()), length);
        colours.language = language_for_file(file_name_text(window.file_name), first_line);
        colours.chosen = true;
        colours.chosen_for = window.file_name;
        colours.line_states.clear();
    }
    return colours.language;
}

// The lexer's state at the start of the line of this number (from 1): lexed down from the last
// line whose state the window keeps, keeping each on the way. A line's place is its index (its
// number less one).
LexState state_at_line(TextEditor& ed, const Language& language, uint64_t line_number) {
    LineStates& states = ed.window().colours.line_states;
    const uint64_t index = std::min(line_number, end_line_number(ed)) - 1;
    if (index < states.known()) {
        return states.line(index).state;
    }
    LineStart at = states.line(states.known() - 1);
    std::vector<Character> line;
    while (at.place < index) {
        line.clear();
        append_line(ed, at.place + 1, line);
        at.state = lex_line(language, std::span<const Character>(line), at.state);
        ++at.place;
        states.add(at);
    }
    return at.state;
}

} // namespace

ColourWalk colour_walk(TextEditor& ed, uint64_t line_number) {
    ColourWalk walk;
    const Language* language = window_language(ed);
    walk.on = ed.code_colours && language != nullptr;
    if (!walk.on) {
        return walk;
    }
    walk.line_number = line_number;
    walk.state = state_at_line(ed, *language, line_number);
    walk.palette = palette_of(ed);
    return walk;
}

void colour_row(TextEditor& ed, ColourWalk& walk, std::span<const Character> line,
                std::span<uint8_t> attributes) {
    const size_t first = ed.window().horizontal_offset;
    const size_t columns = attributes.size();
    std::array<Token, most_window_columns> row_tokens;
    const std::span<Token> tokens = std::span(row_tokens).first(columns);
    const LexState end =
        lex_line(*ed.window().colours.language, line, walk.state, TokenWindow{first, tokens});
    // A blank between tokens takes the colour before it: the row changes colour less often,
    // which the terminal is told in fewer bytes, and looks the same.
    uint8_t before = walk.palette[static_cast<size_t>(Token::Text)];
    const size_t shown = characters_in_row(line.size(), first, columns);
    const Character* characters = line.data() + std::min(first, line.size());
    for (size_t column = 0; column < shown; ++column) {
        const Token token = tokens[column];
        if (token != Token::Text || characters[column] != ' ') {
            before = walk.palette[static_cast<size_t>(token)];
        }
        attributes[column] = before;
    }
    std::fill(attributes.begin() + static_cast<ptrdiff_t>(shown), attributes.end(), before);
    LineStates& states = ed.window().colours.line_states;
    // The state after a line of the text is the next line's, unless the end line was drawn.
    if (walk.records_states && walk.line_number < end_line_number(ed) &&
        states.known() == walk.line_number) {
        states.add(LineStart{walk.line_number, end});
    }
    walk.state = end;
    ++walk.line_number;
}

bool shows_code_colours(TextEditor& ed) {
    return ed.code_colours && window_language(ed) != nullptr;
}

void text_changed_from(TextEditor& ed, uint64_t line_number) {
    WindowColours& colours = ed.window().colours;
    colours.line_states.text_changed_from(line_number - 1);
    colours.below_cursor_known = false;
}

void text_replaced(TextEditor& ed) {
    WindowColours& colours = ed.window().colours;
    colours.chosen = false;
    colours.line_states.clear();
    colours.below_cursor_known = false;
}

void file_renamed(TextEditor& ed) {
    const WindowColours& colours = ed.window().colours;
    const Language* before = colours.chosen ? colours.language : nullptr;
    if (window_language(ed) != before) {
        draw_window(ed);
        draw_cursor_line(ed);
    }
}

void toggle_code_colours(TextEditor& ed) {
    ed.code_colours = !ed.code_colours;
    if (ed.windows.secondary_open) {
        // The other window is drawn as the active one for a moment; its line is committed.
        const Window active = ed.windows.active_window;
        ed.windows.active_window = other_window(active);
        draw_window(ed);
        ed.windows.active_window = active;
    }
    draw_window(ed);
    draw_cursor_line(ed);
}

} // namespace tarn
