// The start-up options: the two switches of the command line and the names it gives the main and
// the secondary file, which start-up loads (each window then keeps its file's name itself).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tarn {

// A file name buffer: at most 78 characters and a zero byte. A blank first character means that
// the window has no file name.
inline constexpr int file_name_max = 78;
using FileName = std::array<char, file_name_max + 1>;

// 78 blanks and a zero byte: no name.
constexpr FileName blank_file_name() {
    FileName name{};
    name.fill(' ');
    name[file_name_max] = 0;
    return name;
}

// The characters of a name up to its zero byte.
constexpr std::string_view file_name_text(const FileName& name) {
    std::string_view text(name.data(), name.size());
    return text.substr(0, text.find('\0'));
}

// Stores text as the name (the caller has made sure it fits).
constexpr void set_file_name(FileName& name, std::string_view text) {
    name = blank_file_name();
    size_t i = 0;
    for (; i < text.size() && i < file_name_max; ++i) {
        name[i] = text[i];
    }
    name[i] = 0;
}

constexpr bool file_name_given(const FileName& name) {
    return name[0] != ' ' && name[0] != 0;
}

struct StartupOptions {
    bool colour_flag = true;     // false: /C given, the monochrome attributes even on colour
    bool macros_enabled = true;  // false: /K given, no keyboard hook and no macro file
    uint8_t file_name_count = 0; // names taken from the command line, 0 to 2
    FileName main_file_name = blank_file_name();
    FileName secondary_file_name = blank_file_name();
};

} // namespace tarn
