// PAINTIN's command tail: the input name, and the output name, which is the rest of the tail,
// blanks included, up to a switch (PAINTIN has none, so a switch written out of habit, /M say, is
// passed over rather than made part of the name).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace convert {

struct PaintinCommand {
    std::string input_name;
    std::string output_name;
};

// The command in `tail`, or nothing when the tail calls for the usage text.
std::optional<PaintinCommand> read_paintin_tail(std::string_view tail);

} // namespace convert
