// PAINTOUT's command tail: the input name, the output name and the letter of the switch written
// after it, directly (name/M) or after one blank (name /M). A "/" of a host path is part of the
// name (see starts_switch).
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
