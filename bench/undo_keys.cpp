// Undo and redo beside the changes they take back and make again: a program that repeats one key
// on a text of 30 lines, for undo_cost.py to count its instructions under callgrind. Only the
// measured work is counted (the functions measured_key and measured_record); what makes the
// change to be undone, or puts the text back between two keys, is not.
//
// Usage: tarn_undo_keys KEY COUNT
//   KEY   typed (a letter typed over another inside a line in the line buffer),
//         typed-steps (the same with the main loop's opening and closing of its step),
//         typed-change (a letter typed and its line written into the text: one step),
//         undo-typed, redo-typed (the undo and the redo of that step),
//         typed-word (a word of eight letters typed over others in a line in the line buffer),
//         undo-word (the undo of the step of that word and its line's write),
//         record (what the history keeps of that step when its line is written),
//         delete-line (Ctrl+F4 on a line in the middle of the window),
//         undo-delete-line, redo-delete-line (the undo and the redo of that step)
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "app/editor.h"
#include "app/main_loop.h"
#include "app/startup.h"
#include "test_host/test_host.h"
#include "text/cursor_movement.h"
#include "text/edit_commands.h"
#include "text/line_buffer.h"
#include "text/text_lines.h"
#include "text/text_window.h"
#include "text/undo.h"

namespace {

enum class Key {
    Typed,
    TypedSteps,
    TypedChange,
    UndoTyped,
    RedoTyped,
    TypedWord,
    UndoWord,
    Record,
    DeleteLine,
    UndoDeleteLine,
    RedoDeleteLine
};

struct KeyName {
    std::string_view name;
    Key key;
};

constexpr KeyName key_names[] = {
    {"typed", Key::Typed},
    {"typed-steps", Key::TypedSteps},
    {"typed-change", Key::TypedChange},
    {"undo-typed", Key::UndoTyped},
    {"redo-typed", Key::RedoTyped},
    {"typed-word", Key::TypedWord},
    {"undo-word", Key::UndoWord},
    {"record", Key::Record},
    {"delete-line", Key::DeleteLine},
    {"undo-delete-line", Key::UndoDeleteLine},
    {"redo-delete-line", Key::RedoDeleteLine},
};

constexpr size_t line_length = 60;
constexpr int word_length = 8;
constexpr uint64_t changed_line = 10;

struct Bench {
    Bench() : pc(host), ed(pc) { tarn::start_editor(ed, tarn::StartupOptions{}); }
    pc::TestHost host;
    pc::Pc pc;
    tarn::Editor ed;
};

// 30 lines of 60 characters, the cursor in column 11 of line 10.
void load_text(tarn::Editor& ed) {
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += std::string(line_length, static_cast<char>('a' + i % 26)) + "\r\n";
    }
    tarn::set_screen_text(ed, text);
    tarn::go_to_place(ed, tarn::TextPlace{changed_line, 10});
}

// The key whose instructions are counted: callgrind collects inside this function only.
__attribute__((noinline)) void measured_key(tarn::Editor& ed, Key key) {
    switch (key) {
    case Key::Typed:
        tarn::type_character(ed, 'A');
        break;
    case Key::TypedSteps:
        tarn::open_step(ed, tarn::current_view(ed));
        tarn::type_character(ed, 'A');
        tarn::close_steps(ed);
        break;
    case Key::TypedChange:
        tarn::type_character(ed, 'A');
        tarn::commit_if_loaded(ed);
        tarn::close_steps(ed);
        break;
    case Key::TypedWord:
        for (int i = 0; i < word_length; ++i) {
            tarn::type_character(ed, 'A');
        }
        break;
    case Key::UndoTyped:
    case Key::UndoWord:
    case Key::UndoDeleteLine:
        tarn::undo_command(ed);
        break;
    case Key::RedoTyped:
    case Key::RedoDeleteLine:
        tarn::redo_command(ed);
        break;
    case Key::DeleteLine:
        tarn::delete_line(ed);
        tarn::close_steps(ed);
        break;
    case Key::Record:
        break;
    }
}

// What the history keeps of a change: its two halves around the store's replacement.
__attribute__((noinline)) std::optional<tarn::LineChange>
measured_prepare(tarn::Editor& ed, std::span<const uint8_t> bytes) {
    return tarn::prepare_change(ed, changed_line - 1, 1, bytes);
}
__attribute__((noinline)) void measured_keep(tarn::Editor& ed,
                                             std::optional<tarn::LineChange> change) {
    tarn::keep_change(ed, std::move(change));
    tarn::close_steps(ed);
}

// One change of the text made and closed as a step, outside the count.
void make_change(tarn::Editor& ed, Key key) {
    if (key == Key::UndoTyped || key == Key::RedoTyped || key == Key::UndoWord) {
        const int letters = key == Key::UndoWord ? word_length : 1;
        for (int i = 0; i < letters; ++i) {
            tarn::type_character(ed, 'A');
        }
        for (int i = 0; i < letters; ++i) {
            tarn::cursor_left(ed);
        }
        tarn::commit_if_loaded(ed);
    } else {
        tarn::delete_line(ed);
    }
    tarn::close_steps(ed);
}

void repeat_key(tarn::Editor& ed, Key key) {
    switch (key) {
    case Key::Typed:
    case Key::TypedSteps:
        tarn::load_line(ed);
        measured_key(ed, key);
        tarn::cursor_left(ed); // back to the same column
        break;
    case Key::TypedWord:
        tarn::load_line(ed);
        measured_key(ed, key);
        for (int i = 0; i < word_length; ++i) {
            tarn::cursor_left(ed);
        }
        break;
    case Key::TypedChange:
        measured_key(ed, key);
        tarn::cursor_left(ed);
        tarn::undo_command(ed); // the line as it was
        break;
    case Key::Record: {
        // The letter's change of the line's bytes, as the commit writes it once it has read the
        // line.
        const tarn::TextStore& store = ed.window().text;
        const std::span<const uint8_t> line = store.line(changed_line - 1).bytes;
        std::vector<uint8_t> bytes(line.begin(), line.end());
        bytes[10] = bytes[10] == 'A' ? 'B' : 'A';
        std::optional<tarn::LineChange> change = measured_prepare(ed, bytes);
        static_cast<void>(ed.window().text.replace_lines(changed_line - 1, 1, bytes));
        measured_keep(ed, std::move(change));
        break;
    }
    case Key::UndoTyped:
    case Key::UndoWord:
    case Key::UndoDeleteLine:
        make_change(ed, key);
        measured_key(ed, key);
        break;
    case Key::RedoTyped:
    case Key::RedoDeleteLine:
        make_change(ed, key);
        tarn::undo_command(ed);
        measured_key(ed, key);
        tarn::undo_command(ed);
        break;
    case Key::DeleteLine:
        measured_key(ed, key);
        tarn::undo_command(ed);
        break;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: tarn_undo_keys KEY COUNT\n", stderr);
        return 2;
    }
    const KeyName* found = nullptr;
    for (const KeyName& entry : key_names) {
        if (entry.name == argv[1]) {
            found = &entry;
        }
    }
    if (found == nullptr) {
        std::fprintf(stderr, "unknown key %s\n", argv[1]);
        return 2;
    }
    const int count = std::atoi(argv[2]);
    Bench bench;
    tarn::Editor& ed = bench.ed;
    load_text(ed);
    for (int i = 0; i < count; ++i) {
        repeat_key(ed, found->key);
    }
    std::printf("%s: %d keys, %zu steps kept, text of %llu bytes\n", argv[1], count,
                ed.window().history.steps(),
                static_cast<unsigned long long>(ed.window().text.size()));
    return 0;
}
