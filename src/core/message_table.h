// The message table: the text that the error box shows for each code. Codes below 100 are the DOS
// error codes that the file layer passes on, 101 and up the editor's own, 255 a file too big for
// its buffer.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarn {

// Message codes of the editor's own.
enum MessageCode : uint8_t {
    text_buffer_full = 101,
    out_of_memory = 102,
    bad_settings_file = 103,
    empty_edit_buffer = 105,
    mark_block_first = 106,
    mark_blocks_again = 107,
    new_secondary_file = 108,
    end_of_text_reached = 109,
    file_not_found = 110,
    line_too_big = 111,
    not_an_ascii_file = 112,
    cancel_print_job_first = 113,
    check_printer = 114,
    macros_not_active = 115,
    bad_macro_file = 116,
    file_too_big = 255,
};

struct Message {
    uint8_t code;
    std::string_view text; // a screen text: byte 10 starts the next row of the box
};

extern const std::span<const Message> message_table;
extern const std::string_view unknown_error_text;

// The text of a code: the first entry with that code, else the default.
std::string_view message_text(uint8_t code);

} // namespace tarn
