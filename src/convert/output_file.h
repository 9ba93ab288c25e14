// Writing a converter's output so that it is never left half-written: the bytes go to a new file
// beside the target, which replaces the target only when every byte is written and on disk. A
// failed write leaves an existing target as it was and no stray file behind. A target that other
// names link to, another user's file, or one in a directory where nothing can be made, is written
// over its own bytes instead, so that every name sees the new file and its owner stays.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace convert {

// Writes `bytes` as the whole file at host path `path`, creating or replacing it. A replaced file
// keeps its permissions, owner and extended attributes; a symbolic link keeps pointing at the
// file it names, which is replaced. A device or a pipe is written in place, since it cannot be
// replaced. A file with other links, or whose owner and group the new file cannot be given, gets
// the new bytes copied over its own once they are safe beside it; if that copy fails, they stay
// beside it as NAME.save (or NAME.save.1 ...). False when anything failed.
[[nodiscard]] bool write_output(const std::string& path, std::span<const uint8_t> bytes);

// Writes `bytes` as the file a user named `name`; when that fails, the message that says so is
// written and the result is false.
[[nodiscard]] bool write_named_output(std::string_view name, std::span<const uint8_t> bytes);

} // namespace convert
