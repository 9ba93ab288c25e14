// Starting programs (INT 21h function 4Bh, load and execute) and the environment block they
// inherit. A program is started as a host process, without a shell and without a search along
// the PATH, its name resolved as any DOS name is, its command tail split at blanks (and carriage
// returns) into arguments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

struct Pc;
class Host;
class ProgramOutput;

// The environment block: the host's environment, with COMSPEC (the user's SHELL, or /bin/sh)
// added when it is missing.
std::vector<std::string> dos_environment(const Host& host);

// The value of a variable of the block, found as DOS finds it: the first string that begins with
// the name and "=" exactly; nothing when there is none.
std::optional<std::string> environment_value(const std::vector<std::string>& block,
                                             std::string_view name);

// Runs the program to its end in the DOS current directory; false when it could not be loaded
// (no such file, not a program). closing_message is shown after the program has ended, before a
// key is awaited (none when it is empty); output, when given, reads what the program writes.
bool load_and_execute(Pc& pc, std::string_view program, std::string_view command_tail,
                      std::string_view closing_message, ProgramOutput* output = nullptr);

} // namespace pc
