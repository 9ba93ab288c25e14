#include "editor_run.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

#include "fuzz_check.h"
#include "fuzz_sandbox.h"

namespace fuzzing {

namespace {

// With TARN_FUZZ_SCREEN set, the screen the run ended on goes to standard error, so that a
// target's keys can be checked on one input: `TARN_FUZZ_SCREEN=1 build-fuzz/fuzz/NAME FILE`.
void show_screen(const tarn::testing::Scenario& s) {
    if (std::getenv("TARN_FUZZ_SCREEN") == nullptr) {
        return;
    }
    for (int row = 0; row < 25; ++row) {
        std::fprintf(stderr, "%2d|%s|\n", row, s.row(row).c_str());
    }
    for (const pc::TestHost::ProgramRun& run : s.host.programs_run()) {
        std::fprintf(stderr, "ran %s\n", run.path.c_str());
    }
}

} // namespace

void run_editor(tarn::testing::Scenario& s, const tarn::testing::KeyScript& keys,
                std::initializer_list<std::string_view> arguments, Writes writes) {
    check(s.pc.files.set_current_directory(sandbox()) == 0, "the sandbox is a current directory");
    if (writes == Writes::Forbidden) {
        s.host.fail_file_operations(std::numeric_limits<int>::max(), pc::FileOperation::Create);
    }
    push_keys(s, keys);
    try {
        s.start(arguments);
        s.run();
    } catch (const pc::ScriptEnded&) {
        // start-up waited for a key that the script did not hold
    } catch (const pc::ProgramEnded&) {
        // the editor ended itself
    }
    show_screen(s);
}

} // namespace fuzzing
