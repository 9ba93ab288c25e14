/*
 * Turns replacements of lines in a store into records that can be undone and redone. A change
 * passes through prepare, which compares old and new bytes while the store still holds the old
 * ones, and through keep after the replacement. Undo and redo both run move, which carries a step
 * between the two deques and lets swap exchange the bytes of its changes. An open step has to be
 * closed before either, since move leaves m_open as it is. The deques share one memory count, and
 * the saved text is known by its position, a count of steps that includes the dropped ones.
 */
#include "text/text_history.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace tarn {

namespace {

using Bytes = std::span<const uint8_t>;

// The bytes of count lines from first, in the pieces that lie in one chunk each, not copied. Most
// ranges lie in one chunk and need no memory here.
class Pieces {
  public:
    // The pieces point into the store's own memory, so they must be used up before the store
    // changes.
    Pieces(const TextStore& store, uint64_t first, uint64_t count) {
        if (count == 1 && first < store.line_count()) {
            m_first = store.line(first).bytes; // found from the line found last, most often
            m_count = 1;
            m_bytes = m_first.size();
            return;
        }
        store.for_each_piece(first, count, [this](Bytes piece, bool) {
            m_bytes += piece.size();
            if (m_count++ == 0) {
                m_first = piece;
                return;
            }
            // The second piece brings the first one along, so m_more holds either nothing or the
            // complete list.
            if (m_more.empty()) {
                m_more.push_back(m_first);
            }
            m_more.push_back(piece);
        });
    }
    std::span<const Bytes> all() const {
        // For a single piece the span points at the member m_first, so this object must outlive
        // it.
        return m_count <= 1 ? std::span<const Bytes>(&m_first, m_count) : m_more;
    }
    size_t bytes() const { return m_bytes; }
    // The bytes in one piece: the first one, or those copied into whole.
    Bytes whole(std::vector<uint8_t>& copy) const {
        if (m_count <= 1) {
            return m_first;
        }
        for (const Bytes piece : m_more) {
            copy.insert(copy.end(), piece.begin(), piece.end());
        }
        return copy;
    }

  private:
    Bytes m_first;
    size_t m_count = 0;
    std::vector<Bytes> m_more;
    size_t m_bytes = 0;
};

// How many bytes two spans share at their start (forward) or their end, at most limit: eight at a
// time while they agree.
size_t shared_bytes(Bytes a, Bytes b, size_t limit, bool forward) {
    // The limit is cut to the shorter span, which keeps the eight-byte reads below inside both.
    limit = std::min({limit, a.size(), b.size()});
    const uint8_t* p = forward ? a.data() : a.data() + a.size();
    const uint8_t* q = forward ? b.data() : b.data() + b.size();
    size_t same = 0;
    for (; same + 8 <= limit; same += 8) {
        uint64_t x = 0;
        uint64_t y = 0;
        std::memcpy(&x, forward ? p + same : p - same - 8, 8);
        std::memcpy(&y, forward ? q + same : q - same - 8, 8);
        if (x != y) {
            break;
        }
    }
    // Finishes the block that differed or was too short: with 11 shared bytes the loop above
    // counts 8 and this one 3.
    while (same < limit && (forward ? p[same] == q[same] : *(p - 1 - same) == *(q - 1 - same))) {
        ++same;
    }
    return same;
}

// How many bytes the pieces and the bytes share at their start, or at their end, at most limit.
size_t shared_head(std::span<const Bytes> pieces, Bytes bytes) {
    size_t shared = 0;
    for (const Bytes piece : pieces) {
        const size_t same = shared_bytes(piece, bytes.subspan(shared), SIZE_MAX, true);
        shared += same;
        if (same < piece.size()) {
            break;
        }
    }
    return shared;
}

// The caller's limit leaves out the bytes already counted as head, so that no byte is counted
// twice.
size_t shared_tail(std::span<const Bytes> pieces, Bytes bytes, size_t limit) {
    size_t shared = 0;
    for (auto piece = pieces.rbegin(); piece != pieces.rend() && shared < limit; ++piece) {
        const size_t same =
            shared_bytes(*piece, bytes.first(bytes.size() - shared), limit - shared, false);
        shared += same;
        if (same < piece->size()) {
            break;
        }
    }
    return shared;
}

uint64_t lines_in(std::span<const uint8_t> bytes) {
    // Bytes after the last line feed are a line too: "a\nb" and "a\nb\n" both count 2, no bytes
    // count 0.
    return line_feeds_in(bytes) + (!bytes.empty() && bytes.back() != line_feed ? 1 : 0);
}

uint64_t size_of(std::span<const uint8_t> lines, const LineForm& form) {
    return lines_size(lines, form, plain_lines(line_flags_of(lines), form));
}

} // namespace

std::optional<LineChange> TextHistory::prepare(const TextStore& store, uint64_t first,
                                               uint64_t count,
                                               std::span<const uint8_t> lines) const {
    const Pieces old_lines(store, first, count);
    const std::span<const Bytes> pieces = old_lines.all();
    const size_t old_size = old_lines.bytes();
    const size_t head = shared_head(pieces, lines);
    // Old "aa\n" against new "aaa\n" has head 2, so the tail may take only 1. Without that limit
    // it would take 3, and old_size - head - tail would wrap below zero.
    const size_t tail = shared_tail(pieces, lines, std::min(old_size, lines.size()) - head);
    // The sizes must agree as well: in a pure insertion such as "aa\n" to "aaa\n", head and tail
    // also cover all the old bytes.
    if (old_size == lines.size() && head + tail == old_size) {
        return std::nullopt;
    }
    LineChange change;
    change.first = first;
    change.lines_now = lines_in(lines);
    change.lines_kept = count;
    change.head = head;
    change.tail = tail;
    if (old_size - head - tail > m_memory_limit) {
        change.oversized = true; // not copied only to be dropped
        return change;
    }
    change.kept.reserve(old_size - head - tail);
    size_t at = 0;
    for (const std::span<const uint8_t> piece : pieces) {
        // Cuts the range between head and tail down to this piece. With head 5, tail 3 and pieces
        // of 4 and 6 bytes, the range is 5 to 7: the first piece gives nothing, the second its
        // bytes 1 and 2.
        const size_t from = std::clamp(head, at, at + piece.size()) - at;
        const size_t to = std::clamp(old_size - tail, at, at + piece.size()) - at;
        change.kept.insert(change.kept.end(), piece.begin() + static_cast<ptrdiff_t>(from),
                           piece.begin() + static_cast<ptrdiff_t>(to));
        at += piece.size();
    }
    return change;
}

// Must count just as keep does when it adds to m_memory, or the total drifts as steps are dropped
// and moved.
size_t TextHistory::memory_of(const Step& step) {
    size_t memory = sizeof(Step);
    for (const LineChange& change : step.changes) {
        memory += sizeof(LineChange) + change.kept.capacity();
    }
    return memory;
}

void TextHistory::keep(std::optional<LineChange> change, const TextStore& store,
                       const TextView& before) {
    // Taken over even when there is no change to record, or follows would deny the history its
    // text.
    m_version = store.version();
    if (!change) {
        return;
    }
    // Comes before the new step is added: with 3 steps done and the saved text at 4, an added step
    // would make the position 4 and the changed text would pass for the saved one.
    drop_undone();
    if (!m_open) {
        m_done.push_back(Step{{}, m_opening.value_or(before), {}});
        m_opening.reset();
        m_open = true;
        m_memory += sizeof(Step);
    }
    if (m_overflowed) {
        return;
    }
    Step& step = m_done.back();
    if (!change->oversized) {
        m_memory += sizeof(LineChange) + change->kept.capacity();
        step.changes.push_back(std::move(*change));
        // The open step is never dropped here, and the reference to it stays valid because
        // pop_front on a deque invalidates only the removed element.
        while (m_memory > m_memory_limit && m_done.size() > 1) {
            drop_oldest();
        }
    }
    if (change->oversized || m_memory > m_memory_limit) {
        // The step alone is more than the history holds: it cannot be undone.
        m_memory -= memory_of(step);
        step.changes.clear();
        step.changes.shrink_to_fit();
        m_memory += memory_of(step);
        // Stays set until the step ends, so that its later changes are not recorded either.
        m_overflowed = true;
    }
}

bool TextHistory::end_open_step(const TextView& after) {
    m_open = false;
    m_done.back().after = after;
    if (!m_overflowed) {
        return true;
    }
    // It goes with every step before it; nothing was undone since it began.
    m_overflowed = false;
    // Counting the cleared steps as dropped leaves position() where it was.
    m_dropped += m_done.size();
    m_done.clear();
    m_memory = 0;
    m_saved.reset();
    return false;
}

void TextHistory::forget(const TextStore& store, bool saved) {
    m_done.clear();
    m_undone.clear();
    m_open = m_overflowed = false;
    m_opening.reset();
    m_version = store.version();
    m_dropped = 0;
    // With nothing done or dropped the position is 0, so a saved text stands at 0.
    m_saved = saved ? std::optional<uint64_t>(0) : std::nullopt;
    m_memory = 0;
}

void TextHistory::drop_undone() {
    if (m_undone.empty()) {
        return;
    }
    for (const Step& step : m_undone) {
        m_memory -= memory_of(step);
    }
    m_undone.clear();
    if (m_saved && *m_saved > position()) {
        m_saved.reset(); // the saved text was among those undone
    }
}

void TextHistory::drop_oldest() {
    m_memory -= memory_of(m_done.front());
    m_done.pop_front();
    // Makes up for the removed step: 3 done and 0 dropped become 2 and 1, the position stays 3,
    // and m_saved still compares correctly.
    ++m_dropped;
}

// Rebuilds the other side as head, kept bytes, tail. If "cut\n" became "cat\n", head is 1, tail 2
// and kept "u"; the swap puts "cut\n" back and keeps "a". A second swap reverses the first.
bool TextHistory::swap(TextStore& store, LineChange& change, Room& room) {
    std::vector<uint8_t> copy;
    const Bytes now = Pieces(store, change.first, change.lines_now).whole(copy);
    if (now.size() < change.head + change.tail) {
        return false; // not the lines the change was made in: never taken apart
    }
    const Bytes middle = now.subspan(change.head, now.size() - change.head - change.tail);
    std::vector<uint8_t> other;
    other.reserve(change.head + change.kept.size() + change.tail);
    other.insert(other.end(), now.begin(), middle.begin());
    other.insert(other.end(), change.kept.begin(), change.kept.end());
    other.insert(other.end(), middle.end(), now.end());
    uint64_t now_size = 0;
    uint64_t other_size = 0;
    if (room) {
        now_size = size_of(now, store.form());
        other_size = size_of(other, store.form());
        // Added rather than subtracted, because the sizes are unsigned. With 10 bytes now, 14
        // after and room for 3, the swap is refused; room for 5 leaves 1 for the step's next
        // change.
        if (other_size > now_size + *room) {
            return false;
        }
    }
    // Copied before the replacement, because middle may point into the lines the store is about to
    // give up.
    std::vector<uint8_t> kept(middle.begin(), middle.end());
    if (!store.replace_lines(change.first, change.lines_now, other)) {
        return false;
    }
    if (room) {
        *room = *room + now_size - other_size;
    }
    change.kept = std::move(kept);
    // Head and tail stay as they are, since both sides share those bytes.
    std::swap(change.lines_now, change.lines_kept);
    return true;
}

bool TextHistory::move(TextStore& store, Room room, std::deque<Step>& from, std::deque<Step>& to,
                       bool back) {
    Step& step = from.back();
    const size_t count = step.changes.size();
    size_t done = 0;
    // Swapping alters the size of the kept bytes, so the step's memory is taken off first and
    // counted afresh afterwards.
    m_memory -= memory_of(step);
    for (; done < count; ++done) {
        // Undo runs from the last change to the first, because the line indexes of a change hold
        // for the text that the changes before it left.
        if (!swap(store, step.changes[back ? count - 1 - done : done], room)) {
            break;
        }
    }
    m_version = store.version();
    if (done == 0) {
        m_memory += memory_of(step);
        return false;
    }
    const uint64_t was_at = position();
    if (done < count) {
        // The changes that were swapped make a step of their own on the other side.
        Step part{{}, step.before, step.after};
        // If undo manages 2 of 5 changes, the last two move over and the first three stay; redo
        // would move the first two. Both parts keep the order in which the changes were made.
        const auto split = back ? step.changes.end() - static_cast<ptrdiff_t>(done)
                                : step.changes.begin() + static_cast<ptrdiff_t>(done);
        const auto first = back ? split : step.changes.begin();
        const auto last = back ? step.changes.end() : split;
        part.changes.assign(std::make_move_iterator(first), std::make_move_iterator(last));
        step.changes.erase(first, last);
        m_memory += memory_of(step);
        to.push_back(std::move(part));
        // A state in between now stands between the two parts.
        if (m_saved && (back ? *m_saved >= was_at : *m_saved > was_at)) {
            // Undoing part of the step that ends at position 5 makes 5 the state in between, so a
            // text saved at 5 is now at 6. After a partial redo from 5 the state in between is 6,
            // so only positions above 5 move up.
            ++*m_saved;
        }
    } else {
        to.push_back(std::move(step));
        from.pop_back();
    }
    const Step& moved = to.back();
    m_memory += memory_of(moved);
    m_view = back ? moved.before : moved.after;
    // Starts as an empty range that the first change replaces. One-line changes at indexes 2 and 9
    // give first 2 and end 10, with the lines between included.
    m_changed = ChangedLines{UINT64_MAX, 0, true};
    for (const LineChange& change : moved.changes) {
        m_changed.first = std::min(m_changed.first, change.first);
        m_changed.end = std::max(m_changed.end, change.first + change.lines_now);
        m_changed.same_counts = m_changed.same_counts && change.lines_now == change.lines_kept;
    }
    // A swap can leave more bytes to keep than before. Only done steps are dropped for it, and
    // after a redo that can include the step just moved, whose view has been copied by now.
    while (m_memory > m_memory_limit && !m_done.empty()) {
        drop_oldest();
    }
    return true;
}

bool TextHistory::undo(TextStore& store, Room room) {
    // The test comes first because move takes the last step of the deque without looking whether
    // there is one.
    return can_undo() && move(store, room, m_done, m_undone, true);
}

bool TextHistory::redo(TextStore& store, Room room) {
    return can_redo() && move(store, room, m_undone, m_done, false);
}

} // namespace tarn
