// What standard error is told about the emergency copies when TARN ends from outside: one line
// for each copy written, naming it, and one for each text that could be kept nowhere, with the
// reason. A name under the current directory is shown from there; every name is escaped, so that
// no byte of it acts on the terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pc/emergency_copy_writer.h"

namespace pc {

// current_directory: the process's, as a host path (empty when it is gone).
std::string emergency_copy_report(const std::vector<EmergencyCopy>& copies,
                                  std::string_view current_directory);

// Whether every text has its copy.
bool every_copy_written(const std::vector<EmergencyCopy>& copies);

} // namespace pc
