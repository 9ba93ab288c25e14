// The texts the two converters write, each as one message: CR LF, the text, CR LF.
#pragma once

#include <string_view>

namespace convert {

// The words after the program's name in each banner.
constexpr std::string_view credit_line = "by the TARN developers";

// Texts both programs write.
constexpr std::string_view input_not_found_text = "Input file not found.";
// Written when the output cannot be created and when not every byte of it could be written.
constexpr std::string_view creation_error_text = "File creation error.";
// Written when the input opened but reading it failed; no output is made then.
constexpr std::string_view input_read_error_text = "Input file read error.";

// PAINTOUT's texts.
constexpr std::string_view paintout_banner_text = "PAINTOUT File Conversion Utility, ";
constexpr std::string_view paintout_usage_text =
    "Usage: PAINTOUT <input filename> <output filename> /switch";
// The misspelt "adress" is the program's own text and stays as it is.
constexpr std::string_view unknown_switch_text =
    "Unknown switch ignored, default adress B800H used.";

// PAINTIN's texts.
constexpr std::string_view paintin_banner_text = "PAINTIN File Conversion Utility, ";
constexpr std::string_view paintin_usage_text = "Usage: PAINTIN <input filename> <output filename>";
// An image shorter than its 7-byte header and final byte holds no picture to write.
constexpr std::string_view input_too_short_text = "Input file too short.";

} // namespace convert
