// File names as a DOS user types them, turned into host paths. The host's file system is drive
// C:, rooted at "/"; "\" and "/" both separate directories; a name that does not exist as written
// is looked up without regard to case, one directory at a time, so LOGO.GRF opens logo.grf. What
// is not found keeps the case it was typed in, so a new file is created with the name as written.
#pragma once

#include <string>
#include <string_view>

namespace convert {

// The host path that `name` stands for.
std::string host_path(std::string_view name);

// Whether `name` stands for an existing directory.
bool is_existing_directory(std::string_view name);

// Whether `name` stands for an existing file or directory.
bool is_existing_path(std::string_view name);

} // namespace convert
