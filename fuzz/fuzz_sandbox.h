// A directory of the fuzz run's own, for the targets that hand a program a file and read back
// what it wrote: made at the first use (in memory under /dev/shm where the host has it), emptied
// for each input and removed when the run ends. Names are plain file names inside it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace fuzzing {

// The directory's absolute path; it holds no blank.
const std::string& sandbox();
// Removes everything in it.
void empty_sandbox();
// The absolute path of a name inside it.
std::string sandbox_path(std::string_view name);
void write_sandbox_file(std::string_view name, std::span<const uint8_t> bytes);
// The whole file, or nothing when there is none.
std::optional<std::string> read_sandbox_file(std::string_view name);

} // namespace fuzzing
