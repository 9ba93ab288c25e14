#include "convert/paintin_program.h"

#include "convert/bsave_image.h"
#include "convert/command_tail.h"
#include "convert/console.h"
#include "convert/input_file.h"
#include "convert/messages.h"
#include "convert/output_file.h"

namespace convert {

int paintin(std::string_view tail) {
    write_message(paintin_banner_text, credit_line);
    const std::optional<NamePlaces> places = find_names(tail);
    if (!places) {
        write_message(paintin_usage_text);
        return 1;
    }
    // The output name is the rest of the tail, blanks and all.
    const std::string_view output_name =
        tail.substr(places->output_start, tail.size() - 1 - places->output_start);

    const std::optional<std::vector<uint8_t>> image =
        read_named_input(places->input_name, graf_file_bytes + image_frame_bytes);
    if (!image) {
        return 1;
    }
    if (image->size() < image_frame_bytes) {
        write_message(input_too_short_text);
        return 1;
    }
    return write_named_output(output_name, bsave_image_data(*image)) ? 0 : 1;
}

} // namespace convert
