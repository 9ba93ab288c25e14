// The whole editor on the test host for the fuzz targets that hand it a file: the sandbox is its
// current directory, start-up reads what was put there, and a script of keys runs until it is
// used up or the editor ends. No program it starts runs and nothing it prints leaves the process.
#pragma once

#include <initializer_list>
#include <string_view>

#include "key_script.h"
#include "scenario.h"

namespace fuzzing {

enum class Writes {
    Allowed,   // into the sandbox, where the keys name only files of the target's choosing
    Forbidden, // every file the editor creates fails as on a broken disk, so that keys the input
               // chose cannot write anywhere on the host
};

// Starts the editor with the arguments and runs it over the keys (start-up's own waits, such as
// the box of a bad file, read the first of them). Whatever stops it (the keys used up, Quit, an
// ending such as Esc at a device error) ends the run normally.
void run_editor(tarn::testing::Scenario& s, const tarn::testing::KeyScript& keys,
                std::initializer_list<std::string_view> arguments = {},
                Writes writes = Writes::Allowed);

} // namespace fuzzing
