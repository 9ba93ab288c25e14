// Any bytes as a Graf file: Graf loads them into the canvas (a file of more than 4000 bytes is
// refused and leaves the canvas as it was), the whole canvas is marked and taken into the edit
// buffer as text and as DB lines, the edit buffer is put back into the canvas, and the canvas is
// saved. Nothing may crash, and the saved file is 4000 bytes that begin with every byte loaded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "editor_run.h"
#include "fuzz_check.h"
#include "fuzz_sandbox.h"

namespace {

namespace key = pc::key;
using tarn::testing::KeyScript;

constexpr size_t graf_file_bytes = 4000;

KeyScript make_keys(bool refused) {
    KeyScript keys = {key::f3, "g", key::f2, "l", "PIC.GRF", key::enter};
    if (refused) {
        keys.push_back(key::escape); // closes the box of FILE TOO BIG
    }
    const KeyScript saved = {key::f2, "s", "OUT.GRF", key::enter};
    keys.insert(keys.end(), saved.begin(), saved.end());
    // F10 marks a block of 3 x 3 cells at the cursor; Enter keeps its top-left corner at row 0,
    // column 0, the arrows take the other corner to row 24, column 79, and Enter marks it.
    keys.push_back(key::f10);
    keys.push_back(key::enter);
    keys.insert(keys.end(), 22, key::down);
    keys.insert(keys.end(), 77, key::right);
    keys.push_back(key::enter);
    // clang-format off
    const KeyScript rest = {
        key::f2, "a", key::enter, // Ascii Block
        key::f2, "d", key::enter, // Data Block
        key::f2, "i",             // Insert Block
        key::f1, " ", key::escape, // help, back to the text
    };
    // clang-format on
    keys.insert(keys.end(), rest.begin(), rest.end());
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const KeyScript loaded_keys = make_keys(false);
    static const KeyScript refused_keys = make_keys(true);
    const bool refused = size > graf_file_bytes;
    fuzzing::empty_sandbox();
    fuzzing::write_sandbox_file("PIC.GRF", std::span(data, size));
    tarn::testing::Scenario s;
    const std::string before(s.ed.graf.canvas.begin(), s.ed.graf.canvas.end());
    fuzzing::run_editor(s, refused ? refused_keys : loaded_keys);

    const std::optional<std::string> saved = fuzzing::read_sandbox_file("OUT.GRF");
    fuzzing::check(saved.has_value() && saved->size() == graf_file_bytes,
                   "the saved Graf file is 4000 bytes");
    if (refused) {
        fuzzing::check(*saved == before, "a file too big leaves the canvas as it was");
    } else {
        fuzzing::check(saved->compare(0, size, reinterpret_cast<const char*>(data), size) == 0 &&
                           saved->compare(size, std::string::npos, before, size) == 0,
                       "the canvas holds the file's bytes and the cells after them as they were");
    }
    return 0;
}
