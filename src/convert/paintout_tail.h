// PAINTOUT's command tail: the input name, the output name and the letters of the switches
// written after it, directly (name/M) or after one blank (name /M).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace convert {

struct PaintoutCommand {
    std::string input_name;
    std::string output_name;
    std::string switch_letters; // in the order written; any character may stand here
};

// The command in `tail`, or nothing when the tail calls for the usage text.
std::optional<PaintoutCommand> read_paintout_tail(std::string_view tail);

} // namespace convert
