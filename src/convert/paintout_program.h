// PAINTOUT: turns a Graf file into a BSAVE image that BASIC's BLOAD puts straight into text video
// memory, at B800H for a colour adapter (the default, or /C) or B000H for a monochrome one (/M).
#pragma once

#include <string_view>

namespace convert {

// Runs the program on a command tail as DOS hands it over (each argument after a blank, ended by
// CR): the banner, the conversion and every message on standard output. Returns the exit status.
int paintout(std::string_view tail);

} // namespace convert
