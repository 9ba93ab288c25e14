// The history of a text: its changes in the store's own terms, grouped in steps that undo takes
// back one at a time and redo makes again. A change is lines of the store replaced by other lines;
// it keeps the bytes of the side that the text does not hold at the moment, without the bytes the
// two sides share at their start and their end, so that a change inside one long line keeps a
// few bytes. Undoing a change swaps the two sides: the bytes it kept go into the store, and those
// the store held become the ones it keeps. Each step also keeps what the user saw before and after
// it. The history is host memory of its own, never the text's, and holds up to its memory limit
// (64 MB unless told otherwise): the oldest steps go first. What was undone is kept whole until a
// new change drops it, so that redoing every undone step gives the text back as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "text/text_store.h"

namespace tarn {

// What the user sees of a window at a step: the cursor's line (from 1) and column (from 0), the
// window's top line and its horizontal offset.
struct TextView {
    uint64_t cursor_line = 1;
    size_t column = 0;
    uint64_t top_line = 1;
    size_t horizontal_offset = 0;
};

// Lines [first, first + lines_now) of the store, and the lines they are on the other side of the
// change: the bytes the two sides share at their start (head) and end (tail), and the kept side's
// bytes between them.
struct LineChange {
    uint64_t first = 0; // a line index, from 0
    uint64_t lines_now = 0;
    uint64_t lines_kept = 0;
    size_t head = 0;
    size_t tail = 0;
    std::vector<uint8_t> kept;
    bool oversized = false; // more to keep than the whole history holds: nothing is kept
};

// The lines a step changed, as the text holds them after the undo or redo: lines [first, end).
struct ChangedLines {
    uint64_t first = 0; // a line index
    uint64_t end = 0;
    bool same_counts = true; // every change kept its number of lines
};

// How many bytes of its size (the CR LF code page 437 size) the text may still grow by; nothing
// when its memory sets the only limit.
using Room = std::optional<uint64_t>;

class TextHistory {
  public:
    // The most memory a history holds by default: its records and the bytes they keep.
    static constexpr size_t default_memory_limit = size_t{64} * 1024 * 1024;

    explicit TextHistory(size_t memory_limit = default_memory_limit)
        : m_memory_limit(memory_limit) {}

    // What the store's lines [first, first + count) hold beside the lines that are to replace
    // them: called just before the replacement; keep() records it once the replacement is done.
    // Nothing when the lines are the same bytes.
    std::optional<LineChange> prepare(const TextStore& store, uint64_t first, uint64_t count,
                                      std::span<const uint8_t> lines) const;
    // Records a change made to the store in the open step, which begins with the view before
    // when none is open; what was undone goes. Nothing (a replacement by the same bytes) only
    // follows the store.
    void keep(std::optional<LineChange> change, const TextStore& store, const TextView& before);
    // The step that the next change begins shows this view before it, when none is open.
    void open_step(const TextView& before) {
        if (!m_open && !m_opening) {
            m_opening = before;
        }
    }
    // Ends the open step with the view after it. False when the step was larger than the whole
    // history may be: it is not kept, and neither is any step before it.
    bool close_step(const TextView& after) {
        m_opening.reset();
        return !m_open || end_open_step(after);
    }
    bool step_open() const { return m_open; }
    // The view that open_step noted for the next change, while no step is open.
    const std::optional<TextView>& opening() const { return m_opening; }

    // Whether the history belongs to the text as the store holds it: every change of the store
    // since the history began went through keep() or undo and redo.
    bool follows(const TextStore& store) const { return store.version() == m_version; }
    // Drops every step: the history begins at the text as the store holds it, which is the saved
    // one when saved.
    void forget(const TextStore& store, bool saved);

    bool can_undo() const { return !m_done.empty(); }
    bool can_redo() const { return !m_undone.empty(); }
    // Takes the last step back (undo) or makes the last undone one again (redo). False, with the
    // text as it was, when the store or the room has no place for the first change of the step;
    // a later change that finds none ends the step there, and its part that was done stays a step
    // of its own on its side.
    bool undo(TextStore& store, Room room);
    bool redo(TextStore& store, Room room);
    // After an undo or redo: the view to show and the lines it changed.
    const TextView& view() const { return m_view; }
    const ChangedLines& changed_lines() const { return m_changed; }

    // The text as it stands is the one last saved.
    void note_saved() { m_saved = position(); }
    // The text last saved is none of those the history leads to.
    void forget_saved() { m_saved.reset(); }
    bool at_saved_state() const { return m_saved && *m_saved == position(); }

    size_t steps() const { return m_done.size(); }
    size_t undone_steps() const { return m_undone.size(); }
    size_t memory() const { return m_memory; }

  private:
    struct Step {
        std::vector<LineChange> changes;
        TextView before;
        TextView after;
    };
    uint64_t position() const { return m_dropped + m_done.size(); }
    bool end_open_step(const TextView& after);
    static size_t memory_of(const Step& step);
    // Swaps the sides of a change; false, with nothing changed, when there is no place for it.
    static bool swap(TextStore& store, LineChange& change, Room& room);
    // Undoes (back) or redoes the last step of from, which goes to to.
    bool move(TextStore& store, Room room, std::deque<Step>& from, std::deque<Step>& to, bool back);
    void drop_undone();
    void drop_oldest();

    std::deque<Step> m_done;             // the steps made, the last one last
    std::deque<Step> m_undone;           // the steps undone, the last one undone last
    bool m_open = false;                 // the last step made takes the next changes
    std::optional<TextView> m_opening;   // the view before the step the next change begins
    bool m_overflowed = false;           // the open step outgrew the history: it is not kept
    uint64_t m_version = 0;              // the store's version the history belongs to
    uint64_t m_dropped = 0;              // steps dropped before the first one kept
    std::optional<uint64_t> m_saved = 0; // the position of the text last saved
    size_t m_memory_limit;
    size_t m_memory = 0;
    TextView m_view;
    ChangedLines m_changed;
};

} // namespace tarn
