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
    // The output name ends at the CR, a blank, or a "/" that starts a switch.
    size_t stop = places->output_start;
    while (tail[stop] != '\r' && tail[stop] != ' ' &&
           !(tail[stop] == '/' && starts_switch(tail, places->output_start, stop))) {
        ++stop;
    }
    command.output_name = tail.substr(places->output_start, stop - places->output_start);
    // The switch letter follows the "/" that stopped the name, or the "/" of a switch written
    // after one blank; anything further is ignored. Neither look goes past the CR.
    if (tail[stop] == '/') {
        command.switch_letters += tail[stop + 1];
    } else if (tail[stop] == ' ' && tail[stop + 1] == '/' &&
               starts_switch(tail, stop + 1, stop + 1)) {
        command.switch_letters += tail[stop + 2];
    }
    return command;
}

} // namespace convert
