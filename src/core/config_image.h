// The config image: every user setting in one 256-byte record, kept byte for byte in TARN.SYS in
// the current directory or the user's configuration directory (user_files.h). It holds the path and
// command line of the three programs the Run menu starts (compiler, debugger, the program under
// development), the default extension and the tab size. Beside it the editor keeps the tab digit,
// the tab size as the one character that the Options dialog edits.
#pragma once

#include "core/message_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/critical_error_state.h"
#include "pc/pc.h"

namespace tarn {

template <size_t n> constexpr std::array<uint8_t, n> blank_field() {
    std::array<uint8_t, n> field{};
    field.fill(' ');
    return field;
}

#pragma pack(push, 1)
// One program of the Run menu. From the tail length on, the bytes are a DOS command tail in
// place: before a run the tail length, the leading blank, the command line and a carriage return
// are set there (and a zero after the path), and they stay in the image when it is saved.
struct ProgramEntry {
    std::array<uint8_t, 40> path = blank_field<40>();         // +0: drive, path and name
    uint8_t path_end = 0;                                     // +40: zero
    uint8_t tail_length = 0;                                  // +41: set before a run
    uint8_t tail_blank = ' ';                                 // +42: the tail's leading blank
    std::array<uint8_t, 40> command_line = blank_field<40>(); // +43
    uint8_t command_line_end = 0;                             // +83: zero
};

struct ConfigImage {
    ProgramEntry compiler;                                       // +0
    ProgramEntry debugger;                                       // +84
    ProgramEntry run;                                            // +168: the program being made
    std::array<uint8_t, 3> default_extension = blank_field<3>(); // +252: padded with blanks
    uint8_t tab_size = default_tab_size;                         // +255: 2 to 9 when sound

    static constexpr uint8_t default_tab_size = 4;
};
#pragma pack(pop)

inline constexpr size_t config_image_bytes = 256;
static_assert(sizeof(ProgramEntry) == 84);
static_assert(offsetof(ProgramEntry, tail_length) == 41);
static_assert(offsetof(ProgramEntry, command_line) == 43);
static_assert(offsetof(ProgramEntry, command_line_end) == 83);
static_assert(sizeof(ConfigImage) == config_image_bytes);
static_assert(offsetof(ConfigImage, debugger) == 84);
static_assert(offsetof(ConfigImage, run) == 168);
static_assert(offsetof(ConfigImage, default_extension) == 252);
static_assert(offsetof(ConfigImage, tab_size) == 255);

inline constexpr std::string_view settings_file_name = "TARN.SYS";

// The image as the bytes of the file.
std::span<uint8_t, config_image_bytes> image_bytes(ConfigImage& image);
std::span<const uint8_t, config_image_bytes> image_bytes(const ConfigImage& image);

// The tab size that the Tab key and tab expansion use: 2 to 9 as stored, anything else (a
// damaged TARN.SYS) as the default 4, so that no tab size can be 0 or absurdly wide.
uint8_t tab_size(const ConfigImage& image);
// The tab digit for the image: "0" plus its tab size.
uint8_t tab_digit_for(const ConfigImage& image);

// Reads TARN.SYS into the image (a shorter file fills its start, the rest keeps what it held)
// and sets the tab digit; place becomes the name it was read from and is written back to (as
// read_user_file gives it). Returns 0, also when the file is missing or the user gave the read
// up at the critical-error line, or 103 for any other failure; the caller shows 103 in the error
// box. After a failure the image is as it was before the call.
[[nodiscard]] uint16_t read_settings(pc::Pc& pc, CriticalErrorState& critical, ConfigImage& image,
                                     uint8_t& tab_digit, std::string& place);

// Writes the image whole to TARN.SYS at its place. Returns 0 or the file layer's code, which the
// caller shows in the error box.
[[nodiscard]] uint16_t write_settings(pc::Pc& pc, CriticalErrorState& critical,
                                      const ConfigImage& image, std::string_view place);

} // namespace tarn
