// The Graf file: the canvas byte for byte, 4000 bytes, nothing before or after. Load takes any
// file of at most 4000 bytes from cell 0 on; Save always writes 4000 bytes. The name is asked for
// with the file name prompt and kept for the whole run; no extension is added.
#pragma once

#include <string_view>

namespace tarn {

struct GrafEditor;

inline constexpr std::string_view load_graf_title = "Load Graf File";
inline constexpr std::string_view save_graf_title = "Save Graf File";

void load_graf_file(GrafEditor& ed);
void save_graf_file(GrafEditor& ed);

} // namespace tarn
