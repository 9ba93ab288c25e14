// Any command line for the two converters (the input's lines are the arguments): the tail DOS
// would hand over is built from it, and both programs' readings of it must hold together. The
// input name stands between the first blank and the next one; PAINTOUT's output name ends at the
// CR, a blank or a "/" of a switch and is followed by at most two switch letters; PAINTIN's
// output name is the rest of the tail. Only names are read: no file is opened or written.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/command_tail.h"
#include "convert/paintout_tail.h"
#include "fuzz_check.h"

using fuzzing::check;

namespace {

std::vector<std::string> arguments_of(std::string_view lines) {
    std::vector<std::string> arguments = {"paintout"};
    size_t start = 0;
    while (start <= lines.size() && !lines.empty()) {
        const size_t end = std::min(lines.find('\n', start), lines.size());
        arguments.emplace_back(lines.substr(start, end - start));
        start = end + 1;
    }
    return arguments;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view lines(reinterpret_cast<const char*>(data), size);
    if (lines.find('\0') != std::string_view::npos) {
        return 0; // no argument of a program can hold a zero byte
    }
    const std::vector<std::string> arguments = arguments_of(lines);
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    const std::string tail = convert::command_tail(static_cast<int>(argv.size()), argv.data());
    check(tail.back() == '\r', "the tail ends with CR");

    const std::optional<convert::NamePlaces> places = convert::find_names(tail);
    const std::optional<convert::PaintoutCommand> command = convert::read_paintout_tail(tail);
    check(places.has_value() == command.has_value(), "both programs call for the usage alike");
    if (!places) {
        return 0;
    }
    const std::string_view input = places->input_name;
    check(input.find_first_of(" \r") == std::string_view::npos, "the input name is one word");
    check(tail.compare(1, input.size(), input) == 0 && tail[input.size() + 1] == ' ',
          "the input name stands after the first blank");
    check(places->output_start == input.size() + 2 && places->output_start < tail.size() - 1,
          "the output name begins after the next blank, before the CR");
    check(command->input_name == input, "PAINTOUT reads the same input name");

    const std::string& output = command->output_name;
    check(output.find_first_of(" \r") == std::string::npos, "PAINTOUT's output name is one word");
    check(tail.compare(places->output_start, output.size(), output) == 0,
          "PAINTOUT's output name stands where the output begins");
    check(command->switch_letters.size() <= 2, "at most two switch letters");
    const char stop = tail[places->output_start + output.size()];
    check(stop == '\r' || stop == ' ' || stop == '/', "the output name ends at CR, blank or /");
    check(command->switch_letters.empty() || stop != '\r', "no switch letter after the CR");
    return 0;
}
