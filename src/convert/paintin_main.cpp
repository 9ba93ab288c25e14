// PAINTIN: turns a BSAVE image of a text screen page back into a Graf file by dropping the image's
// 7-byte header and its last byte, keeping at most one page of data.
#include "convert/bsave_image.h"
#include "convert/command_tail.h"
#include "convert/console.h"
#include "convert/host_path.h"
#include "convert/input_file.h"
#include "convert/messages.h"
#include "convert/output_file.h"

using namespace convert;

int main(int argc, char** argv) {
    write_message(paintin_banner_text, credit_line);
    const std::string tail = command_tail(argc, argv);
    const std::optional<NamePlaces> places = find_names(tail);
    if (!places) {
        write_message(paintin_usage_text);
        return 1;
    }
    // The output name is the rest of the tail, blanks and all.
    const std::string_view output_name =
        std::string_view(tail).substr(places->output_start, tail.size() - 1 - places->output_start);

    const InputFile input =
        read_input(host_path(places->input_name), graf_file_bytes + image_frame_bytes);
    if (input.status == InputStatus::NotFound) {
        write_message(input_not_found_text);
        return 1;
    }
    if (input.status == InputStatus::ReadError) {
        write_message(input_read_error_text);
        return 1;
    }
    if (input.bytes.size() < image_frame_bytes) {
        write_message(input_too_short_text);
        return 1;
    }
    if (!write_output(host_path(output_name), bsave_image_data(input.bytes))) {
        write_message(creation_error_text);
        return 1;
    }
    return 0;
}
