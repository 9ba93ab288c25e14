// Undo and redo in the windows' texts: what the editor tells a window's history as it changes the
// text, and the two keys that move through it. Every change of a text's lines is recorded, and the
// changes of one command form one step: the main loop ends the step after each key, the commit of
// the cursor line makes a step of its own, and so does each command that changes that line in the
// line buffer, and Change ends one after each occurrence it replaces. Each window keeps its own
// history; a load or a new text begins it again.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "text/text_history.h"

namespace tarn {

struct TextEditor;
struct WindowState;

// What the user sees of the active window now.
TextView current_view(const TextEditor& ed);

// The two halves of a change of the active text's lines: what the lines [index, index + count)
// hold, taken before the store replaces them, and its record once the store has.
std::optional<LineChange> prepare_change(TextEditor& ed, uint64_t index, uint64_t count,
                                         std::span<const uint8_t> lines);
void keep_change(TextEditor& ed, std::optional<LineChange> change);

// The changes from now on begin a step that shows this view before it, unless one is open.
void open_step(TextEditor& ed, const TextView& before);
// The active window's open step ends with the view after it, or the view now.
void close_step(TextEditor& ed, const TextView& after);
void close_step(TextEditor& ed);
// The active window's open step ends, and the next change begins one at the view now.
void begin_step(TextEditor& ed);
// The open steps of both windows end: what a key did is one step.
void close_steps(TextEditor& ed);

// The view before the key being handled, where undo puts the cursor back.
TextView view_before_key(const TextEditor& ed);
// Around the write of the cursor line into the active text: its edits become a step of their own,
// from the view at their first change to the view now, apart from the step that the key is
// making; end_line_step gives back what begin_line_step returns.
std::optional<TextView> begin_line_step(TextEditor& ed);
void end_line_step(TextEditor& ed, const std::optional<TextView>& opening, bool written);

// The window's history begins again at its text as it stands, which is the one saved.
void forget_history(WindowState& window);
// The active text was saved, a cursor line that the line buffer holds with its edits.
void note_saved(TextEditor& ed);

// Alt+Backspace: the last change of the active text is taken back; F12: the change undone last
// is made again. The cursor goes where the change was and shows it; the changed flag is off in
// the text last saved.
void undo_command(TextEditor& ed);
void redo_command(TextEditor& ed);

} // namespace tarn
