#include "convert/paintout_tail.h"

#include "convert/command_tail.h"

namespace convert {

std::optional<PaintoutCommand> read_paintout_tail(std::string_view tail) {
    const std::optional<NamePlaces> places = find_names(tail);
    if (!places) {
        return std::nullopt;
    }
    PaintoutCommand command;
    command.input_name = places->input_name;
    // The output name ends at the CR, a blank, or a "/" that is not part of a host path.
    size_t stop = places->output_start;
    while (tail[stop] != '\r' && tail[stop] != ' ' &&
           !(tail[stop] == '/' && !slash_is_part_of_name(tail, places->output_start, stop))) {
        ++stop;
    }
    command.output_name = tail.substr(places->output_start, stop - places->output_start);
    // A switch letter follows a "/" that stopped the name, or a "/" right after the stopping
    // place; so name//M gives two letters, "/" (unknown) and M. Neither look goes past the CR,
    // since the stopping place and a "/" after it are never the CR. Anything further is ignored.
    if (tail[stop] == '/') {
        command.switch_letters += tail[stop + 1];
    }
    if (tail[stop] != '\r' && tail[stop + 1] == '/') {
        command.switch_letters += tail[stop + 2];
    }
    return command;
}

} // namespace convert
