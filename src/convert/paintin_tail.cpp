/*
 * Cuts the output name out of the tail by scanning from the place find_names gives; the scan has
 * no length check and relies on the closing CR.
 */
#include "convert/paintin_tail.h"

#include "convert/command_tail.h"

namespace convert {

std::optional<PaintinCommand> read_paintin_tail(std::string_view tail) {
    const std::optional<NamePlaces> places = find_names(tail);
    if (!places) {
        return std::nullopt;
    }
    const size_t start = places->output_start;
    size_t stop = start;
    while (tail[stop] != '\r' && !(tail[stop] == '/' && starts_switch(tail, start, stop))) {
        ++stop;
    }
    // The blanks before a switch separate it from the name.
    size_t end = stop;
    // Blanks are trimmed only when a switch stopped the scan: "B.GRF /M" gives "B.GRF", while
    // blanks before the CR stay in the name.
    while (tail[stop] == '/' && end > start && tail[end - 1] == ' ') {
        --end;
    }
    return PaintinCommand{std::string(places->input_name),
                          std::string(tail.substr(start, end - start))};
}

} // namespace convert
