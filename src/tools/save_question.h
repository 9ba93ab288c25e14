// The save question: a box asking whether to save the main or the secondary file, answered only
// by Y or N.
#pragma once

#include <cstdint>

namespace tarn {

struct ToolsEditor;

enum class SaveQuestionKind : uint8_t { Main = 1, Secondary = 2 };

// Shows the box and waits for Y or N in either case; every other key is ignored. The box is
// closed before the answer returns: true for yes.
bool ask_save_question(ToolsEditor& ed, SaveQuestionKind kind);

} // namespace tarn
