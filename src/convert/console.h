// The converters' console output: every message stands on a line of its own, with a CR LF before
// and after it, as the programs have always written them.
#pragma once

#include <string_view>

namespace convert {

// Writes CR LF, the texts one after the other, CR LF to standard output.
void write_message(std::string_view text, std::string_view more_text = {});

} // namespace convert
