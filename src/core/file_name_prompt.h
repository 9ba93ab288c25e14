// The file name prompt: the box across the top of the text in which a file name is edited, titled
// "Load Main File", "Save Main File" and so on. It edits the name buffer itself, in the case the
// name is typed in (host names have case), and puts the name back as it was when the user cancels.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/startup_options.h"
#include "core/widget_result.h"

namespace tarn {

struct CoreEditor;

inline constexpr std::string_view load_main_title = "Load Main File";
inline constexpr std::string_view save_main_title = "Save Main File";
inline constexpr std::string_view load_secondary_title = "Load Secondary File";
inline constexpr std::string_view save_secondary_title = "Save Secondary File";

// Asks for a name under the title, in the name buffer: a window's file name (the main or the
// secondary file), or Graf's picture's name.
WidgetResult prompt_for_file_name(CoreEditor& ed, FileName& name, std::string_view title);

} // namespace tarn
