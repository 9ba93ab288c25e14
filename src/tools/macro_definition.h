// Defining a keyboard macro (Ctrl+F10): the assignment box asks which of Shift+F1 to Shift+F10
// the macro goes to, waits for the key that begins it, and hands the recording to the keyboard
// hook, which takes the keys that follow until Esc or the sixteenth key.
#pragma once

namespace tarn {

struct ToolsEditor;

// With macros off (/K) the error box says so and nothing else happens.
void define_macro(ToolsEditor& ed);

} // namespace tarn
