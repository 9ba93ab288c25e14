// The emergency copies: what the program must not lose when it is ended from outside its own
// control (by a signal such as SIGHUP or SIGTERM, by its terminal going away, or by Esc at a
// device error). The program installs a writer on the host; the host calls it once, before it
// gives the terminal back, and tells the user what each copy became.
#pragma once

#include <string>
#include <vector>

namespace pc {

// The emergency copy of one text.
struct EmergencyCopy {
    std::string text_path; // the host path of the text's file; empty for a text without a name
    std::string copy_path; // the host path the copy was written to; empty when it could not be
    int error = 0;         // then the host error of the last place tried
    bool written() const { return !copy_path.empty(); }
};

class EmergencyCopyWriter {
  public:
    virtual ~EmergencyCopyWriter() = default;
    // Writes an emergency copy of every modified text where it can be found again, without
    // asking the user anything, and tells what became of each. Never throws.
    virtual std::vector<EmergencyCopy> write_emergency_copies() noexcept = 0;
};

} // namespace pc
