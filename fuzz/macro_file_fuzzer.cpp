// Any bytes as TARN.MCR: start-up reads them into the macro table, and then every slot is
// replayed (Shift+F1 to Shift+F10) into the editor, whose keys the file chose, a macro is
// recorded over one of them and replayed, and Quit writes the table. Nothing may crash or hang,
// whatever keys the slots hold (16 words without an end, Shift+Fn inside a macro, Ctrl+F10...).
// Every file the editor would create fails, since the keys may name any path of the host.
#include <cstddef>
#include <cstdint>
#include <span>

#include "editor_run.h"
#include "fuzz_sandbox.h"

namespace {

namespace key = pc::key;
using tarn::testing::KeyScript;

KeyScript make_keys() {
    KeyScript keys;
    for (int n = 1; n <= 10; ++n) {
        keys.push_back(key::shift_function(n));
    }
    // clang-format off
    const KeyScript rest = {
        key::ctrl_function(10), key::up, key::enter, " ",  // define SHIFT+F2, a key to begin
        "ab", key::shift_function(1), key::escape,          // recorded: a, b and Shift+F1
        key::shift_function(2),                             // replayed
        key::f2, "q", "n",                                  // Quit, the text not saved
    };
    // clang-format on
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KeyScript keys = make_keys();
    fuzzing::empty_sandbox();
    fuzzing::write_sandbox_file("TARN.MCR", std::span(data, size));
    tarn::testing::Scenario s;
    fuzzing::run_editor(s, keys, {}, fuzzing::Writes::Forbidden);
    return 0;
}
