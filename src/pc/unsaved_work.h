// What the program must not lose when it is ended from outside its own control: by a signal such
// as SIGHUP or SIGTERM, by its terminal going away, or by Esc at a device error. The program
// installs it on the host; the host calls it once, before it gives the terminal back, and tells
// the user the names it returns.
#pragma once

#include <string>
#include <vector>

namespace pc {

class UnsavedWork {
  public:
    virtual ~UnsavedWork() = default;
    // Writes every unsaved text where it can be found again, without asking the user anything;
    // the host names of the files written.
    virtual std::vector<std::string> save_unsaved_work() = 0;
};

} // namespace pc
