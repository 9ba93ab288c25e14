// The keys on a line of 10,000 characters beside the same keys on a short line: a program that
// repeats one key on one line, for long_line_cost.py to count its instructions under callgrind.
// Only the key's own work is counted (the function measured_key); what puts the cursor back
// between two keys is not.
//
// Usage: tarn_long_line_keys KEY LINE COUNT
//   KEY   typed, typed-insert (a letter inside the window, overwriting or inserting),
//         typed-first (the same, overwriting, as the first change of a line not yet loaded),
//         typed-at-edge (a letter at the line's end in the window's last column: each scrolls),
//         cursor (Right, then Left, inside the window), vertical (Down to the next line and Up
//         back, from column 11), end (End on a line not yet loaded)
//   LINE  short or long
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "test_host/test_host.h"
#include "text/cursor_movement.h"
#include "text/line_buffer.h"
#include "text/text_lines.h"
#include "text/text_window.h"

namespace {

enum class Key { Typed, TypedFirst, TypedInsert, TypedAtEdge, Cursor, Vertical, End };

constexpr size_t long_line = 10000;
constexpr size_t short_line = 60;
// The short line that the window scrolls along: its end in column 121, and typing stays short of
// column 254 for the long_line_cost.py's count of keys.
constexpr size_t scrolled_short_line = 120;

struct Bench {
    Bench() : pc(host), ed(pc) { tarn::start_editor(ed, tarn::StartupOptions{}); }
    pc::TestHost host;
    pc::Pc pc;
    tarn::Editor ed;
};

// A text of 30 lines of short_line characters whose first line has the given length.
void load_text(tarn::Editor& ed, size_t first_line) {
    std::string text = std::string(first_line, 'a') + "\r\n";
    for (int i = 0; i < 29; ++i) {
        text += std::string(short_line, 'b') + "\r\n";
    }
    tarn::set_screen_text(ed, text);
}

// The cursor in column `column` (from 0) of the first line, on screen column `screen`.
void place_cursor(tarn::Editor& ed, size_t column, uint8_t screen) {
    ed.window().horizontal_offset = column - screen;
    ed.cursor.column = column;
    ed.pc.video.set_cursor(ed.window().top_row, screen);
    tarn::draw_window(ed);
}

// The key whose instructions are counted: callgrind collects inside this function only.
__attribute__((noinline)) void measured_key(tarn::Editor& ed, Key key) {
    switch (key) {
    case Key::Typed:
    case Key::TypedFirst:
    case Key::TypedInsert:
    case Key::TypedAtEdge:
        tarn::type_character(ed, 'a');
        break;
    case Key::Cursor:
        tarn::cursor_right(ed);
        tarn::cursor_left(ed);
        break;
    case Key::Vertical:
        tarn::cursor_down(ed);
        tarn::cursor_up(ed);
        break;
    case Key::End:
        tarn::cursor_end(ed);
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: tarn_long_line_keys KEY short|long COUNT\n", stderr);
        return 2;
    }
    const std::string_view name = argv[1];
    Key key = Key::Typed;
    if (name == "typed-first") {
        key = Key::TypedFirst;
    } else if (name == "typed-insert") {
        key = Key::TypedInsert;
    } else if (name == "typed-at-edge") {
        key = Key::TypedAtEdge;
    } else if (name == "cursor") {
        key = Key::Cursor;
    } else if (name == "vertical") {
        key = Key::Vertical;
    } else if (name == "end") {
        key = Key::End;
    } else if (name != "typed") {
        std::fprintf(stderr, "unknown key %s\n", argv[1]);
        return 2;
    }
    const bool long_one = std::string_view(argv[2]) == "long";
    const int count = std::atoi(argv[3]);

    Bench bench;
    tarn::Editor& ed = bench.ed;
    const size_t length =
        long_one ? long_line : (key == Key::TypedAtEdge ? scrolled_short_line : short_line);
    load_text(ed, length);
    ed.line_buffer.insert_mode = key == Key::TypedInsert ? 1 : 0;
    // Inside the window: ten columns right of its left edge, in the middle of a long line.
    const size_t inside = long_one ? long_line / 2 : 10;
    if (key == Key::TypedAtEdge) {
        place_cursor(ed, length, 79);
    } else if (key == Key::Vertical) {
        place_cursor(ed, 10, 10);
    } else if (key != Key::End) {
        place_cursor(ed, inside, 10);
    } else {
        tarn::draw_window(ed);
    }
    if (key == Key::Typed || key == Key::TypedInsert || key == Key::TypedAtEdge) {
        tarn::load_line(ed); // the line visit's first change has copied it into the buffer
    }
    for (int i = 0; i < count; ++i) {
        measured_key(ed, key);
        if (key == Key::Typed || key == Key::TypedInsert) {
            tarn::cursor_left(ed); // back to the same column
        } else if (key == Key::TypedFirst) {
            tarn::discard_line(ed); // the line as it was, not in the line buffer
            tarn::cursor_left(ed);
        } else if (key == Key::End) {
            tarn::discard_line(ed); // the line as it was, not in the line buffer
            tarn::cursor_home(ed);
        }
    }
    std::printf("%s on a %s line: %d keys, cursor column %u\n", argv[1], argv[2], count,
                static_cast<unsigned>(ed.cursor.column));
    return 0;
}
