// The save question: a box asking whether to save the main or the secondary file, answered only
// by Y or N, typed or clicked in its "(Y/N)"; and in the same box the question asked before a save
// would write over a version of the file that another program made.
#pragma once

#include <cstdint>

namespace tarn {

struct TextEditor;

enum class SaveQuestionKind : uint8_t { Main = 1, Secondary = 2 };

// Shows the box and waits for Y or N in either case; every other key is ignored. The box is
// closed before the answer returns: true for yes.
bool ask_save_question(TextEditor& ed, SaveQuestionKind kind);

// "FILE CHANGED ON DISK. SAVE (Y/N)?" in the save question's box: true for Y, false for N or Esc;
// every other key is ignored.
bool ask_changed_on_disk(TextEditor& ed);

} // namespace tarn
