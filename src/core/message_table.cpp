/*
 * Maps the error codes of DOS and of the editor to the texts of the error box. The texts carry
 * their own layout: leading blanks centre a line, and a newline moves to the next row of the box.
 * The lookup goes through the span, not the array, and falls back to a general text.
 */
#include "core/message_table.h"

#include <array>

namespace tarn {

namespace {

// clang-format off
constexpr std::array<Message, 25> messages = {{
    {2,   "\n  CAN'T OPEN FILE"},
    {3,   "\n   PATH NOT FOUND"},
    {4,   "\n NOT ENOUGH HANDLES"},
    {5,   "\n    ACCESS DENIED"},
    {15,  "\n    INVALID DRIVE"},
    {27,  "\n  SECTOR NOT FOUND"},
    {29,  "\n    WRITE FAULT"},
    {30,  "\n    READ FAULT"},
    {101, "\nTEXT BUFFER IS FULL"},
    {102, "\n   OUT OF MEMORY"},
    {103, "\n BAD TARN.SYS FILE"},
    {105, "\n EMPTY EDIT BUFFER"},
    {106, "\n  MARK BLOCK FIRST"},
    {107, "\n MARK BLOCKS AGAIN"},
    {108, "\n NEW SECONDARY FILE"},
    {109, "\n    END OF TEXT"},
    {110, "\n   FILE NOT FOUND"},
    {111, "\n    LINE TOO BIG"},
    {112, "\n NOT AN ASCII FILE"},
    {113, "     PRINTING...\n  CANCEL PRINT JOB\n       FIRST"},
    {114, "\n   CHECK PRINTER"},
    {115, "\n MACROS NOT ACTIVE"},
    {116, "\n   BAD MACRO FILE"},
    {255, "\n    FILE TOO BIG"},
    {0,   ""}, // the zero code ends the table and is never found
}};
// clang-format on

} // namespace

// One less than the array, so the closing entry stays outside and code 0 gets the unknown error
// text, not an empty one.
const std::span<const Message> message_table{messages.data(), messages.size() - 1};
const std::string_view unknown_error_text = "\n   UNKNOWN ERROR";

std::string_view message_text(uint8_t code) {
    for (const Message& message : message_table) {
        if (message.code == code) {
            return message.text;
        }
    }
    return unknown_error_text;
}

} // namespace tarn
