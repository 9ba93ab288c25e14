// The command tail of the converters: the host's arguments joined into the text DOS hands a
// program after its name, and the places of the input and output names in it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace convert {

// The tail as DOS gives it: each argument after one blank, ended by CR. With no arguments it is
// the CR alone. A blank inside an argument separates names here just as a typed blank would.
std::string command_tail(int argc, const char* const* argv);

// Where the two names stand in a tail: the input name, and the place where the output name
// begins (what ends the output name differs between the two programs).
struct NamePlaces {
    std::string_view input_name; // from the second character up to the first blank
    size_t output_start = 0;     // the character after that blank, never the CR
};

// The names of a tail, or nothing when the tail is shorter than four characters, or has no blank
// after the input name, or ends right after that blank: the cases that call for the usage text.
std::optional<NamePlaces> find_names(std::string_view tail);

// Whether the "/" at `slash` starts a switch rather than being part of the host path that begins
// at `name_start`: one letter follows it and then a blank, the CR or another "/" (/C, OUT.BSV/M),
// the argument it stands in (up to the blank or CR after it) does not name an existing path, and
// the text of the name before it is no existing directory. So /tmp/x.bsv, dir/x and a mistyped
// nodir/x.bsv are names, and a missing directory is reported as such.
bool starts_switch(std::string_view tail, size_t name_start, size_t slash);

} // namespace convert
