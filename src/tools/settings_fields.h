// What the two settings dialogs share: the line that names their accepting key, the bytes of the
// config image as the text of a form field, and the save of the image to TARN.SYS with its
// failure in the error box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tarn {

struct ToolsEditor;

// The bottom line of both dialogs.
inline constexpr std::string_view press_f10_to_save = "\x11Press F10 to Save\x10";

template <size_t n> std::span<char> field_text(std::array<uint8_t, n>& bytes) {
    return {reinterpret_cast<char*>(bytes.data()), n};
}
inline std::span<char> field_text(uint8_t& byte) {
    return {reinterpret_cast<char*>(&byte), 1};
}

// Writes the config image to TARN.SYS; a failure is shown in the error box.
void save_settings(ToolsEditor& ed);

} // namespace tarn
