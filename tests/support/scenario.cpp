/*
 * Drives the whole editor from a script and reads back what it did. Keys and mouse reports are
 * first handed to the test host, by calls that return the scenario so that they can be chained;
 * the editor handles them in run(). The reading functions then take the screen from the video
 * memory and the text from the active window's store.
 */
#include "scenario.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "app/command_line.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "pc/cp437.h"
#include "text/code_colours.h"
#include "text/status_row.h"
#include "text/text_lines.h"
#include "text/text_memory.h"
#include "text/text_window.h"

namespace tarn::testing {

using pc::operator""_cp437;

// The pc is built on the host and the editor on the pc, so the members must stay declared in this
// order.
Scenario::Scenario(uint32_t memory_kb, uint8_t video_mode, uint64_t xms_kb)
    : host(video_mode), pc(host, memory_kb, xms_kb), ed(pc) {}

void Scenario::start(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> args(arguments);
    PathProbe probe;
    // Names are looked up among the test PC's own files; the rest of the probe keeps its defaults.
    probe.dos_name = [this](std::string_view path) { return pc.files.dos_name_of(path); };
    const CommandLine command_line = parse_command_line(args, probe);
    start_editor(ed, command_line.options, command_line.places);
}

void Scenario::load_text(std::string_view text) {
    // Throwing stops the test here, before it compares a screen without its text.
    if (!set_screen_text(ed, text)) {
        throw std::runtime_error("no memory for the text");
    }
    draw_window(ed);
    show_file_size(ed);
}

Scenario& Scenario::type(std::string_view text) {
    host.type(text);
    return *this;
}

Scenario& Scenario::press(uint16_t key_word, int times) {
    for (int i = 0; i < times; ++i) {
        host.push_key(key_word);
    }
    return *this;
}

namespace {

// The time between the reports of one gesture: well within a double click.
constexpr uint32_t gesture_ms = 50;

constexpr auto pressed = pc::MouseAction::Press;
constexpr auto released = pc::MouseAction::Release;
constexpr auto left = pc::MouseButton::Left;

} // namespace

Scenario& Scenario::mouse(pc::MouseAction action, pc::MouseButton button, int row, int column,
                          uint32_t after_ms) {
    host.push_mouse(pc::MouseReport{action, button, static_cast<uint16_t>(row),
                                    static_cast<uint16_t>(column), 0},
                    after_ms);
    return *this;
}

Scenario& Scenario::click(int row, int column) {
    return mouse(pressed, left, row, column).mouse(released, left, row, column, gesture_ms);
}

Scenario& Scenario::double_click(int row, int column) {
    // The second press comes 100 ms after the first: 50 to the release and 50 more. The first
    // press keeps the default of a second, which parts it from an earlier click.
    return click(row, column)
        .mouse(pressed, left, row, column, gesture_ms)
        .mouse(released, left, row, column, gesture_ms);
}

Scenario& Scenario::drag(int from_row, int from_column, int to_row, int to_column) {
    // One report jumps straight to the target; the cells between are not reported.
    return mouse(pressed, left, from_row, from_column)
        .mouse(pc::MouseAction::Move, left, to_row, to_column, gesture_ms)
        .mouse(released, left, to_row, to_column, gesture_ms);
}

Scenario& Scenario::wheel(int row, int column, bool down) {
    return mouse(pressed, down ? pc::MouseButton::WheelDown : pc::MouseButton::WheelUp, row,
                 column);
}

void Scenario::run() {
    // The loop ends in two ways: it returns when the editor quits, or ScriptEnded is thrown out of
    // it when the script has no more keys. Only the first sets quit.
    try {
        main_loop(ed);
        quit = true;
    } catch (const pc::ScriptEnded&) {
    }
}

std::string Scenario::row(int r, int first, int count) const {
    std::string out;
    // Stops at the right edge, so the result can be shorter than count.
    for (int c = first; c < first + count && c < pc.video.columns(); ++c) {
        out += static_cast<char>(pc.video.screen().character(r, c));
    }
    return out;
}

uint8_t Scenario::attribute(int r, int c) const {
    return pc.video.screen().attribute(r, c);
}

std::string Scenario::text() const {
    std::vector<uint8_t> bytes;
    const TextStore& store = ed.window().text;
    append_screen_text(store, 0, store.line_count(), bytes, FileCharacters::Cp437);
    return std::string(bytes.begin(), bytes.end());
}

uint64_t Scenario::end_offset() const {
    // The full name is needed, as the member of the same name hides the function.
    return ::tarn::end_offset(ed);
}

std::string marked_words(const Scenario& s) {
    const auto& buffer = s.ed.words_mark.words_buffer;
    return std::string(buffer.begin(), std::find(buffer.begin(), buffer.end(), 0));
}

std::string error_box_message(const Scenario& s) {
    const std::string row = s.row(12, 28, 22);
    const size_t first = row.find_first_not_of(' ');
    // The box is known by its corner at row 10, column 27; the message lies two rows below, in the
    // 22 cells from column 28. A blank message gives an empty string too.
    if (s.row(10, 27, 1) != "╔"_cp437 || first == std::string::npos) {
        return "";
    }
    return row.substr(first, row.find_last_not_of(' ') - first + 1);
}

void expect_screen(const Scenario& s, const char* file, int line, const Picture& picture) {
    expect_screen(s.pc.video.screen(), file, line, picture);
}

std::string repeat(char c, size_t n) {
    return std::string(n, c);
}

} // namespace tarn::testing
