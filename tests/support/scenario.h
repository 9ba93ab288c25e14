// A scenario: the whole editor on the test host. A test starts it with a command line, scripts
// keys, runs the main loop until the script is used up, and reads the screen and the records.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "pc/key_words.h"
#include "screen_picture.h"
#include "test_host/test_host.h"

namespace tarn::testing {

struct Scenario {
    // A PC of the DOS memory, the adapter and the extended memory (none: the texts live in their
    // 64 KB segments).
    explicit Scenario(uint32_t memory_kb = pc::default_memory_kb,
                      uint8_t video_mode = pc::colour_text_mode, uint64_t xms_kb = 0);

    // Start-up with these arguments (no host paths exist for the command line's switches; names
    // reach the editor by their DOS names).
    void start(std::initializer_list<std::string_view> arguments = {});
    // Puts text into the active window as if it had been loaded, and draws the window.
    void load_text(std::string_view text);

    Scenario& type(std::string_view text);
    Scenario& press(uint16_t key_word, int times = 1);
    // The mouse, on cells counted from 0: a click of the left button (its press and release), a
    // double click, a drag from one cell to another let go there, and a notch of the wheel (down:
    // towards the user). Each begins a second after what the mouse did before.
    Scenario& click(int row, int column);
    Scenario& double_click(int row, int column);
    Scenario& drag(int from_row, int from_column, int to_row, int to_column);
    Scenario& wheel(int row, int column, bool down = true);
    // One report of the mouse, after_ms after the one before.
    Scenario& mouse(pc::MouseAction action, pc::MouseButton button, int row, int column,
                    uint32_t after_ms = 1000);
    // Runs the main loop until it waits for a key the script does not hold, or quits.
    void run();

    // The characters of a screen row (code page 437 bytes), or a part of it.
    std::string row(int r, int first = 0, int count = 80) const;
    uint8_t attribute(int r, int c) const;
    uint8_t cursor_row() const { return pc.video.cursor_row(); }
    uint8_t cursor_column() const { return pc.video.cursor_column(); }
    // The active text as the screen shows it: its CR LF code page 437 form.
    std::string text() const;
    uint64_t end_offset() const;

    pc::TestHost host;
    pc::Pc pc;
    Editor ed;
    bool quit = false;
};

// The words the words buffer holds (Alt+F10 marked them), up to its zero byte.
std::string marked_words(const Scenario& s);
// The error box's message without its blanks; empty when no box is open.
std::string error_box_message(const Scenario& s);
// EXPECT_SCREEN(s, {picture}) on the scenario's screen.
void expect_screen(const Scenario& s, const char* file, int line, const Picture& picture);

// A line of n copies of a character.
std::string repeat(char c, size_t n);

} // namespace tarn::testing
