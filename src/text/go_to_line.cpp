#include "text/go_to_line.h"

#include <array>
#include <string>

#include "core/keyboard_input.h"
#include "core/line_prompt.h"
#include "core/screen_writer.h"
#include "core/top_row_note.h"
#include "text/text_editor.h"
#include "text/text_place.h"

namespace tarn {

namespace {

constexpr std::string_view prompt_text = "Go to line:";
constexpr std::string_view bad_answer_text = "\" is no line: type a line number N, or N:C for a "
                                             "line and a column";
// The answer stands on the top row after the prompt's text: up to 11 characters ("1234567:120",
// or a line number of 11 digits).
constexpr uint8_t answer_column = 13;
constexpr uint8_t answer_length = 11;
// The answer's field, shown before the first key.
constexpr Descriptor answer_field{attribute::normal, 0, answer_column, "           "};
static_assert(answer_field.text.size() == answer_length);

} // namespace

void go_to_line(TextEditor& ed) {
    std::array<char, answer_length + 1> answer{};
    show_top_row_note(ed, prompt_text);
    LinePrompt prompt{attribute::normal, 0, answer_column,       answer,
                      answer_length,     0, class_any_keep_case, &answer_field};
    const WidgetResult result = ask_line(ed, prompt);
    clear_top_row_note(ed);
    const std::string_view typed(answer.data(), prompt.answer_length);
    if (result != WidgetResult::Accepted ||
        typed.find_first_not_of(' ') == std::string_view::npos) {
        return;
    }
    if (const std::optional<TextPlace> place = parse_text_place(typed)) {
        go_to_place(ed, *place);
    } else {
        // Written piece by piece: g++ 12 takes "\"" + a string for an overlapping copy (a false
        // -Wrestrict in Release builds).
        std::string note = "\"";
        note += typed;
        note += bad_answer_text;
        show_top_row_note(ed, note);
    }
}

} // namespace tarn
