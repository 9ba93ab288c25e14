/*
 * Settles the video segment from the switch letters first, then reads the input and writes it out
 * as an image for that segment. A missing name, a failed read or a failed write ends with status
 * 1; an unknown switch only draws a message.
 */
#include "convert/paintout_program.h"

#include "convert/bsave_image.h"
#include "convert/console.h"
#include "convert/input_file.h"
#include "convert/messages.h"
#include "convert/output_file.h"
#include "convert/paintout_tail.h"

namespace convert {

int paintout(std::string_view tail) {
    write_message(paintout_banner_text, credit_line);
    const std::optional<PaintoutCommand> command = read_paintout_tail(tail);
    if (!command) {
        write_message(paintout_usage_text);
        return 1;
    }
    uint16_t segment = colour_video_segment;
    for (const char letter : command->switch_letters) {
        if (letter == 'C' || letter == 'c') {
            segment = colour_video_segment;
        } else if (letter == 'M' || letter == 'm') {
            segment = monochrome_video_segment;
        } else {
            // The segment is left alone here; read_paintout_tail yields at most one letter, so it
            // is still the colour default.
            write_message(unknown_switch_text);
        }
    }
    const std::optional<std::vector<uint8_t>> data =
        read_named_input(command->input_name, graf_file_bytes);
    if (!data) {
        return 1;
    }
    return write_named_output(command->output_name, make_bsave_image(segment, *data)) ? 0 : 1;
}

} // namespace convert
