#include "tools/ascii_tables.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "core/mouse_input.h"
#include "pc/cp437.h"
#include "tools/help_screen.h"
#include "tools/tools_editor.h"

namespace tarn {

namespace {

using pc::operator""_cp437;

// How one table is laid out: seven groups of codes side by side, each a column of rows cells.
struct AsciiTableLayout {
    std::string_view title;
    uint8_t first_code;
    uint8_t rows;              // cells in each group
    uint8_t first_group_width; // of the decimal column of the first group; the others have 3
};

constexpr int group_count = 7;
constexpr int last_code = 254; // 255, the no-break space, is not shown

// A table's text as one screen text: its lines are separated by byte 10, which goes on at the
// start column on the next row. No cell holds byte 0, 10 or 13, which a screen text would take
// as an end or a new row: code 0 is not in the tables, and 10 and 13 show a name. A text that
// outgrew its bytes would stop the compilation.
struct TableText {
    std::array<char, 22 * 80> bytes{};
    size_t size = 0;
    constexpr void add(std::string_view text) {
        for (const char c : text) {
            bytes[size++] = c;
        }
    }
    constexpr void add(char c, int count = 1) {
        for (int i = 0; i < count; ++i) {
            bytes[size++] = c;
        }
    }
    constexpr std::string_view view() const { return {bytes.data(), size}; }
};

constexpr int decimal_width(const AsciiTableLayout& layout, int group) {
    return group == 0 ? layout.first_group_width : 3;
}

// The control codes whose cells show a name instead of their glyph.
struct CodeName {
    int code;
    std::string_view name;
};
// clang-format off
constexpr std::array<CodeName, 5> code_names = {{
    {8, " BS"}, {9, "TAB"}, {10, " LF"}, {13, " CR"}, {26, "EOF"},
}};
// clang-format on

// The picture of a code: a blank, its glyph and a blank, or its name.
constexpr void add_picture(TableText& out, int code) {
    for (const CodeName& named : code_names) {
        if (named.code == code) {
            out.add(named.name);
            return;
        }
    }
    out.add(' ');
    out.add(static_cast<char>(code));
    out.add(' ');
}

// One cell: the decimal code right-aligned in its width, the two hexadecimal digits and the
// picture, separated by single lines; past the last code, the same shape in blanks.
constexpr void add_cell(TableText& out, int code, int width) {
    constexpr std::string_view hex_digits = "0123456789ABCDEF";
    const char bar = "│"_cp437[0];
    if (code > last_code) {
        out.add(' ', width);
        out.add(bar);
        out.add(' ', 2);
        out.add(bar);
        out.add(' ', 3);
        return;
    }
    int digits = code >= 100 ? 3 : code >= 10 ? 2 : 1;
    out.add(' ', width - digits);
    for (int divisor = digits == 3 ? 100 : digits == 2 ? 10 : 1; divisor > 0; divisor /= 10) {
        out.add(static_cast<char>('0' + code / divisor % 10));
    }
    out.add(bar);
    out.add(hex_digits[code >> 4]);
    out.add(hex_digits[code & 0xF]);
    out.add(bar);
    add_picture(out, code);
}

// A border: the corners, a run of lines over each column, the column joins and the group joins.
struct BorderCharacters {
    std::string_view left, column_join, group_join, right;
};

constexpr void add_border(TableText& out, const AsciiTableLayout& layout,
                          const BorderCharacters& border) {
    const std::string_view line = "─"_cp437;
    out.add(border.left);
    for (int group = 0; group < group_count; ++group) {
        if (group > 0) {
            out.add(border.group_join);
        }
        out.add(line[0], decimal_width(layout, group));
        out.add(border.column_join);
        out.add(line[0], 2);
        out.add(border.column_join);
        out.add(line[0], 3);
    }
    out.add(border.right);
}

consteval TableText make_ascii_table(AsciiTableLayout layout) {
    TableText out;
    out.add(layout.title);
    out.add('\n');
    add_border(out, layout, {"┌"_cp437, "┬"_cp437, "╥"_cp437, "┐"_cp437});
    for (int row = 0; row < layout.rows; ++row) {
        out.add('\n');
        out.add("│"_cp437);
        for (int group = 0; group < group_count; ++group) {
            if (group > 0) {
                out.add("║"_cp437);
            }
            add_cell(out, layout.first_code + layout.rows * group + row,
                     decimal_width(layout, group));
        }
        out.add("│"_cp437);
    }
    out.add('\n');
    add_border(out, layout, {"└"_cp437, "┴"_cp437, "╨"_cp437, "┘"_cp437});
    return out;
}

// clang-format off
constexpr TableText table_one_text = make_ascii_table({
    "          ASCII CHARACTERS - TABLE I        ◄ Press any key to Exit ►"_cp437, 1, 18, 2});
constexpr TableText table_two_text = make_ascii_table({
    "          ASCII CHARACTERS - TABLE II       ◄ Press any key to Exit ►"_cp437, 126, 19, 3});
// clang-format on

} // namespace

const Descriptor ascii_table_one{attribute::bright, 0, 1, table_one_text.view(), ColourSet::None};
const Descriptor ascii_table_two{attribute::bright, 0, 1, table_two_text.view(), ColourSet::None};

void show_ascii_tables(ToolsEditor& ed) {
    toggle_popup(ed, help_screen_popup);
    draw_descriptor(ed, ascii_table_one);
    static_cast<void>(read_key_or_click(ed));
    draw_descriptor(ed, ascii_table_two);
    static_cast<void>(read_key_or_click(ed));
    toggle_popup(ed, help_screen_popup);
}

} // namespace tarn
