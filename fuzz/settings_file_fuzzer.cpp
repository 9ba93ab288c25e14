// Any bytes as TARN.SYS: start-up reads them into the config image, and then every reader of the
// image runs on what it holds: the Tab key and tab expansion (tab size), both settings dialogs
// (every field), the three programs of the Run menu (path and command tail, which a run writes
// into the image), the file chooser and a load (default extension), and a save of the settings.
// Nothing may crash, and the image that is written back is whole.
#include <cstddef>
#include <cstdint>
#include <span>

#include "editor_run.h"
#include "fuzz_check.h"
#include "fuzz_sandbox.h"

namespace {

namespace key = pc::key;
using tarn::testing::KeyScript;

// A text indented with tabs, loaded at start-up with the tab size of the file.
constexpr std::string_view text_name = "T.TXT";
constexpr std::string_view text = "all:\n\tcc -o t t.c\n\t\techo done\t# tabs inside too\n";

// A key that the editor ignores: it closes a message box where one stands (a bad TARN.SYS, a
// program that cannot be run, a file that cannot be loaded), and is dropped where none does.
constexpr uint16_t any_key = key::shift_f1;

// Edits each of a dialog's fields a little (left from the start, a character typed in overwrite
// and in insert mode, both deletions), then Esc keeps the values for this run.
KeyScript edit_fields(int count) {
    KeyScript keys;
    for (int i = 0; i < count; ++i) {
        keys.insert(keys.end(),
                    {key::left, "Z", key::insert, "7Y", key::del, key::backspace, key::enter});
    }
    keys.push_back(key::escape);
    return keys;
}

KeyScript make_keys() {
    KeyScript keys = {any_key, key::f2, "o"};
    const KeyScript options = edit_fields(2);
    keys.insert(keys.end(), options.begin(), options.end());
    keys.insert(keys.end(), {key::f6, "o"});
    const KeyScript run_options = edit_fields(6);
    keys.insert(keys.end(), run_options.begin(), run_options.end());
    // Tab and Backspace mark the text changed, so they come after all that would ask to save.
    // clang-format off
    keys.insert(keys.end(), {
        key::f6, "c", any_key, key::f6, "d", any_key, key::f6, "r", any_key, // the three programs
        key::f2, "f", key::enter, key::escape,                               // File Directory
        key::f2, "l", "T", key::enter, any_key,                              // Load T.ext
        key::f2, "o", key::f10, any_key,                                     // TARN.SYS written
        key::tab, key::tab, key::down, key::tab, key::end,                   // the tab stops
    });
    // clang-format on
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KeyScript keys = make_keys();
    fuzzing::empty_sandbox();
    fuzzing::write_sandbox_file("TARN.SYS", std::span(data, size));
    fuzzing::write_sandbox_file(
        text_name, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    tarn::testing::Scenario s;
    fuzzing::run_editor(s, keys, {text_name});
    fuzzing::check(s.ed.tab_digit >= '2' && s.ed.tab_digit <= '9', "the tab digit is 2 to 9");
    if (const std::optional<std::string> written = fuzzing::read_sandbox_file("TARN.SYS");
        written && size <= 256) {
        fuzzing::check(written->size() == size || written->size() == 256,
                       "TARN.SYS is the file read or the whole image");
    }
    return 0;
}
