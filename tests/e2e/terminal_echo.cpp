// A small program on the terminal host for the end-to-end tests and the terminal benchmark, while
// the editor is built elsewhere. It draws a screen like the editor's (a title row, a status row
// in the status attribute with a clock, text below), types printable keys at the cursor, shows
// the word of every other key in hex and keeps the last ones on the bottom row; Left and Right
// move the cursor as an editor does; a paste is typed line by line; Ctrl+W writes the text typed on
// the first text row to row.txt in the current directory. Ctrl+Q ends it; Ctrl+X aborts and Ctrl+S
// faults, to test that the terminal is given back after a crash; Ins switches the cursor between
// underline and block; Ctrl+E hides it.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "terminal/terminal_host.h"

namespace {

struct Demo {
    pc::Screen screen;
    uint8_t text_attribute = 0x17;
    uint8_t status_attribute = 0x30;
    uint8_t title_attribute = 0x70;
    int keys = 0;
    std::string history;

    void put(int row, int column, std::string_view text, uint8_t attribute) {
        for (const char c : text) {
            if (column >= pc::standard_screen.columns) {
                return;
            }
            screen.cells[screen.offset(row, column)] = static_cast<uint8_t>(c);
            screen.cells[screen.offset(row, column) + 1] = attribute;
            ++column;
        }
    }

    void clear() {
        for (int row = 0; row < pc::standard_screen.rows; ++row) {
            put(row, 0, std::string(pc::standard_screen.columns, ' '), text_attribute);
        }
        put(0, 0, std::string(pc::standard_screen.columns, ' '), title_attribute);
        put(0, 1, "TARN terminal demo: type keys; Ctrl+Q ends", title_attribute);
        put(1, 0, std::string(pc::standard_screen.columns, ' '), status_attribute);
        put(1, 3, "Time:", status_attribute);
        put(1, 20, "Key:", status_attribute);
        put(1, 66, "Column:", status_attribute);
        screen.cursor = pc::Cursor{2, 0, 6, 7};
        show_column();
    }

    void show_column() {
        char field[8];
        snprintf(field, sizeof field, "%-3d", screen.cursor.column + 1);
        put(1, 74, field, status_attribute);
    }

    void show_clock(const pc::LocalTime& time) {
        char field[8];
        snprintf(field, sizeof field, "%02d:%02d", time.hours, time.minutes);
        put(1, 9, field, status_attribute);
    }

    void show_key(uint16_t word) {
        char field[8];
        snprintf(field, sizeof field, "%04X", word);
        put(1, 25, field, status_attribute);
        history += field;
        history += ' ';
        if (history.size() > pc::standard_screen.columns) {
            history.erase(0, history.size() - pc::standard_screen.columns);
        }
        put(24, 0, history, text_attribute);
    }

    void new_row() {
        screen.cursor.row = static_cast<uint8_t>(std::min(screen.cursor.row + 1, 23));
        screen.cursor.column = 0;
        show_column();
    }

    // A paste is typed, each line on a row of its own.
    void paste(const pc::Paste& pasted) {
        for (const char c : pasted.text) {
            if (c == '\r') {
                new_row();
            } else if (c != '\n') {
                type(static_cast<uint8_t>(c));
            }
        }
    }

    void type(uint8_t character) {
        put(screen.cursor.row, screen.cursor.column,
            std::string_view(reinterpret_cast<const char*>(&character), 1), text_attribute);
        if (screen.cursor.column + 1 < pc::standard_screen.columns) {
            ++screen.cursor.column;
        }
        show_column();
    }
};

} // namespace

int main() {
    pc::TerminalHost host(STDIN_FILENO, STDOUT_FILENO);
    Demo demo;
    demo.screen.mode = host.initial_video_mode();
    if (demo.screen.monochrome()) {
        demo.text_attribute = 0x07;
        demo.status_attribute = 0x70;
    }
    host.take_display();
    demo.clear();
    for (;;) {
        const pc::LocalTime time = host.local_time();
        demo.show_clock(time);
        host.present(demo.screen, pc::RowSet::all());
        const int to_next_minute_ms = (60 - time.seconds) * 1000 - time.hundredths * 10;
        const std::optional<uint16_t> word = host.next_key(to_next_minute_ms);
        if (!word) {
            if (const std::optional<pc::UserInput> input = host.take_input()) {
                if (input->kind == pc::UserInput::Kind::Paste) {
                    demo.paste(input->paste);
                }
            }
            continue;
        }
        ++demo.keys;
        const uint8_t character = *word & 0xFF;
        const uint8_t scan = *word >> 8;
        if (*word == 0x1011) { // Ctrl+Q
            return 0;
        }
        if (*word == 0x2D18) { // Ctrl+X
            std::abort();
        }
        if (*word == 0x1F13) { // Ctrl+S
            std::raise(SIGSEGV);
        }
        if (scan == 0x52 && (character == 0xE0 || character == 0)) { // Ins
            demo.screen.cursor.start_line = demo.screen.cursor.start_line == 0 ? 6 : 0;
        } else if (*word == 0x4BE0 || *word == 0x4DE0) { // Left, Right
            const int column = demo.screen.cursor.column + (scan == 0x4B ? -1 : 1);
            demo.screen.cursor.column = static_cast<uint8_t>(std::clamp(column, 0, 79));
            demo.show_column();
            continue;
        } else if (*word == 0x1117) { // Ctrl+W
            std::string row;
            for (int column = 0; column < pc::standard_screen.columns; ++column) {
                row += static_cast<char>(demo.screen.character(2, column));
            }
            row.erase(row.find_last_not_of(' ') + 1);
            if (FILE* file = std::fopen("row.txt", "wb")) {
                std::fputs((row + "\n").c_str(), file);
                std::fclose(file);
            }
        } else if (*word == 0x1205) { // Ctrl+E
            demo.screen.cursor.row = demo.screen.cursor.row >= pc::standard_screen.rows ? 2 : 25;
        } else if (*word == 0x1C0D) {
            demo.new_row();
        } else if (character >= 0x20 && character != 0xE0 && character != 0xF0 && scan != 0x0E) {
            demo.type(character);
            continue;
        }
        demo.show_key(*word);
    }
}
