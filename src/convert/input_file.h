// Reading a converter's input: the file is opened for reading only, so a read-only file converts,
// and at most a given number of bytes is read from its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace convert {

enum class InputStatus {
    Read,      // `bytes` holds the start of the file
    NotFound,  // the file could not be opened (missing, not allowed, or a directory)
    ReadError, // it opened, but reading it failed
};

struct InputFile {
    InputStatus status = InputStatus::NotFound;
    std::vector<uint8_t> bytes; // at most the asked-for count; fewer when the file is shorter
};

// The first `most_bytes` bytes of the file at host path `path`.
InputFile read_input(const std::string& path, size_t most_bytes);

// The first `most_bytes` bytes of the file a user named `name`; when they cannot be had, the
// message that says why is written and nothing is returned.
std::optional<std::vector<uint8_t>> read_named_input(std::string_view name, size_t most_bytes);

} // namespace convert
