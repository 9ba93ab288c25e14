// The fixture of the Graf tests: the editor on the test host, entered into Graf through the Edit
// menu with a script of keys; the canvas and the screen are read while Graf waits for the next
// key.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/editor.h"
#include "key_script.h"
#include "scenario.h"

namespace tarn::testing {

// The symbol box where Graf first shows it, bold, with the letters and the symbols of set 0 under
// them and the cursor's place and direction on its top line.
inline constexpr const char* symbol_box = R"(
        ╔════════════════════════════════════════════════════╗|
        ║ CURSOR: 0   0   →   F1 Help   F2 Menu   Esc Exit   ║|
        ║ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz║|
        ║│─┌┐┘└├┤┬┴┼║═╔╗╝╚╠╣╦╩╬╒╕╛╘╞╡╥╨╫╓╖╜╙╟╢╤╧╪░▒▓█▄▌▐▀►◄▬ ║|
        ╚════════════════════════════════════════════════════╝|
        )";
inline constexpr const char* symbol_box_colours = R"(
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb|
        )";

// Graf's canvas as a screen, for pictures of what Graf stores rather than what it shows over it
// (the cursor is not the canvas's and stays unchecked).
inline pc::Screen canvas_of(const Scenario& s) {
    pc::Screen canvas;
    std::copy(s.ed.graf.canvas.begin(), s.ed.graf.canvas.end(), canvas.cells.begin());
    return canvas;
}

class GrafTest : public ::testing::Test {
  protected:
    GrafTest() { s.start(); }

    // F3 G opens Graf; the keys follow.
    void graf(const KeyScript& keys) {
        s.press(pc::key::f3).type("g");
        push_keys(s, keys).run();
    }
    uint8_t character(int row, int column) const {
        return s.ed.graf.canvas[static_cast<size_t>(row * 80 + column) * 2];
    }
    uint8_t colour(int row, int column) const {
        return s.ed.graf.canvas[static_cast<size_t>(row * 80 + column) * 2 + 1];
    }
    // The characters of a canvas row, or a part of it.
    std::string canvas_row(int row, int first = 0, int count = 80) const {
        std::string out;
        for (int c = first; c < first + count; ++c) {
            out += static_cast<char>(character(row, c));
        }
        return out;
    }
    void put(int row, int column, uint8_t ch, uint8_t attribute = 0x07) {
        s.ed.graf.canvas[static_cast<size_t>(row * 80 + column) * 2] = ch;
        s.ed.graf.canvas[static_cast<size_t>(row * 80 + column) * 2 + 1] = attribute;
    }
    void put_text(int row, int column, std::string_view text) {
        for (size_t i = 0; i < text.size(); ++i) {
            put(row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]));
        }
    }

    Scenario s;
};

} // namespace tarn::testing
