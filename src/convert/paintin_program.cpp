/*
 * Runs the conversion as a chain: banner, names from the tail, input bytes, length check, output.
 * A step that fails has its message written and ends the run with status 1.
 */
#include "convert/paintin_program.h"

#include "convert/bsave_image.h"
#include "convert/console.h"
#include "convert/input_file.h"
#include "convert/messages.h"
#include "convert/output_file.h"
#include "convert/paintin_tail.h"

namespace convert {

int paintin(std::string_view tail) {
    write_message(paintin_banner_text, credit_line);
    const std::optional<PaintinCommand> command = read_paintin_tail(tail);
    if (!command) {
        write_message(paintin_usage_text);
        return 1;
    }
    // The cap is a full page plus its frame, so anything after that in a longer file is ignored.
    const std::optional<std::vector<uint8_t>> image =
        read_named_input(command->input_name, graf_file_bytes + image_frame_bytes);
    if (!image) {
        return 1;
    }
    if (image->size() < image_frame_bytes) {
        write_message(input_too_short_text);
        return 1;
    }
    return write_named_output(command->output_name, bsave_image_data(*image)) ? 0 : 1;
}

} // namespace convert
