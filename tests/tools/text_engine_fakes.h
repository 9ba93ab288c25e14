// The tests of the menu commands stand in for the text engine's file and window operations: the
// linker sends the commands' calls of them here (see CMakeLists.txt), so that a test sees which
// were reached, with which file name, and sets how they turn out.
#pragma once

#include <string>
#include <vector>

namespace tarn::testing {

struct TextEngineFakes {
    std::vector<std::string> calls; // "save main NOTES.TXT", "switch to 1", "single window"...
    bool saves_succeed = true;      // a successful save leaves the change flags at 2
};

// The fakes' record; each scenario starts it afresh.
TextEngineFakes& fakes();
void reset_fakes();

} // namespace tarn::testing
