#include "text_engine_fakes.h"

#include "app/editor.h"
#include "text/window_state.h"

namespace tarn::testing {

TextEngineFakes& fakes() {
    static TextEngineFakes record;
    return record;
}

void reset_fakes() {
    fakes() = TextEngineFakes{};
}

namespace {

std::string name_of(const FileName& name) {
    return std::string(file_name_text(name));
}

// A save as the text engine makes it: the window becomes active and its changes count as saved.
void save(TextEditor& ed, uint8_t which, const char* what, const FileName& name) {
    fakes().calls.push_back(std::string(what) + " " + name_of(name));
    if (fakes().saves_succeed) {
        ed.windows.window(which).change_flags = holds_text;
    }
}

} // namespace

} // namespace tarn::testing

using tarn::TextEditor;
using tarn::testing::fakes;

// The mangled names of load_main_file, save_main_file and the others (namespace tarn, one
// TextEditor& argument); the linker's --wrap option routes the calls from the editor's libraries to
// these __wrap_ definitions.
extern "C" {

void __wrap__ZN4tarn14load_main_fileERNS_10TextEditorE(TextEditor& ed) {
    fakes().calls.push_back("load main " +
                            std::string(tarn::file_name_text(ed.options.main_file_name)));
}

void __wrap__ZN4tarn19load_secondary_fileERNS_10TextEditorE(TextEditor& ed) {
    fakes().calls.push_back("load secondary " +
                            std::string(tarn::file_name_text(ed.options.secondary_file_name)));
    ed.windows.secondary_open = 1;
}

void __wrap__ZN4tarn14save_main_fileERNS_10TextEditorE(TextEditor& ed) {
    tarn::testing::save(ed, tarn::main_window, "save main", ed.options.main_file_name);
}

void __wrap__ZN4tarn19save_secondary_fileERNS_10TextEditorE(TextEditor& ed) {
    tarn::testing::save(ed, tarn::secondary_window, "save secondary",
                        ed.options.secondary_file_name);
}

// The switch of the window records: the active record goes into the slot of the window left,
// the slot of the window entered becomes the active record.
void __wrap__ZN4tarn13switch_windowERNS_10TextEditorE(TextEditor& ed) {
    tarn::Windows& w = ed.windows;
    const bool to_main = w.active_window == tarn::main_window;
    (to_main ? w.secondary_slot : w.main_slot) = w.active;
    w.active = to_main ? w.main_slot : w.secondary_slot;
    fakes().calls.push_back("switch to " + std::to_string(w.active_window));
}

void __wrap__ZN4tarn20single_window_layoutERNS_10TextEditorE(TextEditor& ed) {
    ed.windows.secondary_open = 0;
    ed.windows.secondary_slot.change_flags = 0;
    fakes().calls.push_back("single window");
}

} // extern "C"
