// PAINTIN: turns a BSAVE image of a text screen page back into a Graf file by dropping the image's
// 7-byte header and its last byte, keeping at most one page of data.
#pragma once

#include <string_view>

namespace convert {

// Runs the program on a command tail as DOS hands it over (each argument after a blank, ended by
// CR): the banner, the conversion and every message on standard output. Returns the exit status.
int paintin(std::string_view tail);

} // namespace convert
