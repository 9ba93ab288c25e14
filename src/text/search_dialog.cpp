/*
 * Asks for a search mode and the search texts in a popup, then readies what was accepted and
 * starts the search. Both commands go through search_command and differ only in the kind they hand
 * it. The dialog edits the raw fields of ed.search in place, while the search works on prepared
 * copies, made only once the form is accepted. Hence the order: mode, texts, preparation,
 * run_search.
 */
#include "text/search_dialog.h"

#include <array>
#include <string_view>

#include "core/dialog_window.h"
#include "core/input_form.h"
#include "core/keyboard_input.h"
#include "core/list_chooser.h"
#include "core/screen_writer.h"
#include "text/search.h"
#include "text/text_editor.h"

namespace tarn {

namespace {

// The hints on row 9, both 36 characters between their pointers ◄ (11h) and ► (10h), so that the
// second covers the first.
constexpr std::string_view select_hint_text = "\x11Use arrow keys and Enter to SELECT\x10";
// A hex escape takes in every hex digit that follows it, so the wording right after \x11 must not
// begin with a digit or a letter from A to F.
constexpr std::string_view begin_hint_text = "    \x11Press F10 to BEGIN SEARCH\x10     ";
static_assert(select_hint_text.size() == 36 && begin_hint_text.size() == 36);

constexpr uint8_t f10_scan = 0x44;

// clang-format off
//                                 attribute row column text
constexpr Descriptor find_title   {attribute::bright, 1,  3, "Find:"};   // on the frame's top line
constexpr Descriptor find_label   {attribute::normal, 6,  3, "Find:"};
constexpr Descriptor change_title {attribute::bright, 1,  3, "Change:"};
constexpr Descriptor change_label {attribute::normal, 5,  2, "Change:"};
constexpr Descriptor to_label     {attribute::normal, 7,  6, "To:"};
constexpr Descriptor select_hint  {attribute::bright, 9,  9, select_hint_text};
constexpr Descriptor begin_hint   {attribute::bright, 9,  9, begin_hint_text};
constexpr Descriptor mode_label   {attribute::normal, 3, 14, "Select Search Mode:"};

// The order sets the selection numbers: the first entry is search_ignoring_case (1), the second
// search_exact (2).
constexpr std::array<std::string_view, 2> mode_values = {"A=a ", "A<>a"};
constexpr ListChooser mode_chooser{3, 34, &mode_label, mode_values};

constexpr std::array<Action, 5> find_opening = {
    &standard_dialog_popup, &standard_dialog_frame, &find_title, &find_label, &select_hint};
constexpr std::array<Action, 6> change_opening = {
    &standard_dialog_popup, &standard_dialog_frame, &change_title, &change_label, &to_label,
    &select_hint};
// clang-format on

} // namespace

WidgetResult search_dialog(TextEditor& ed, SearchKind kind) {
    SearchState& search = ed.search;
    run_action_list(ed, kind == SearchKind::Find ? ActionList(find_opening)
                                                 : ActionList(change_opening));
    // Esc keeps the former mode, and the dialog goes on either way.
    (void)choose_from_list(ed, mode_chooser, search.search_mode);
    draw_descriptor(ed, begin_hint);
    // Worked out only after the chooser has run, since the mode just picked decides the class of
    // the search field; the replacement field has the same class in either mode.
    const uint8_t search_class =
        search.search_mode == search_exact ? class_any_keep_case : class_any_upper;
    const std::array<FormField, 1> find_fields = {
        {{6, 9, search_class, search.search_text, search.search_beyond}}};
    const std::array<FormField, 2> change_fields = {{
        {5, 10, search_class, search.search_text, search.search_beyond},
        {7, 10, class_any_keep_case, search.replacement_text, search.replacement_beyond},
    }};
    // The conversions give both branches one type, as the two arrays differ in size.
    const InputForm form{f10_scan, kind == SearchKind::Find
                                       ? std::span<const FormField>(find_fields)
                                       : std::span<const FormField>(change_fields)};
    const WidgetResult result = edit_form(ed, form);
    toggle_popup(ed, standard_dialog_popup);
    return result;
}

namespace {

// Find and Change: the dialog, then the search with the texts it accepted.
void search_command(TextEditor& ed, SearchKind kind) {
    // Returning here keeps the prepared texts and change_mode of the previous search, though the
    // raw fields and the mode may already have changed.
    if (search_dialog(ed, kind) != WidgetResult::Accepted) {
        return;
    }
    SearchState& search = ed.search;
    search.change_mode = kind == SearchKind::Change;
    // The length has to be set before prepared_characters is given it; an empty field yields one
    // blank and length 1.
    search.search_length = prepare_search_text(search.search_text, search.prepared_search);
    search.search_characters =
        prepared_characters(search.prepared_search, search.search_beyond, search.search_length);
    search.prepared = true;
    // A Find leaves the replacement prepared by the last Change as it was.
    if (kind == SearchKind::Change) {
        search.replacement_length =
            prepare_search_text(search.replacement_text, search.prepared_replacement);
        search.replacement_characters = prepared_characters(
            search.prepared_replacement, search.replacement_beyond, search.replacement_length);
    }
    run_search(ed);
}

} // namespace

void find_command(TextEditor& ed) {
    search_command(ed, SearchKind::Find);
}

void change_command(TextEditor& ed) {
    search_command(ed, SearchKind::Change);
}

} // namespace tarn
