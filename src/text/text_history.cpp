#include "text/text_history.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tarn {

namespace {

// The pieces of bytes of count lines from first, each in one chunk, without copying them.
std::vector<std::span<const uint8_t>> pieces_of(const TextStore& store, uint64_t first,
                                                uint64_t count) {
    std::vector<std::span<const uint8_t>> pieces;
    store.for_each_piece(first, count,
                         [&](std::span<const uint8_t> piece, bool) { pieces.push_back(piece); });
    return pieces;
}

// How many bytes the pieces and the bytes share at their start.
size_t shared_head(const std::vector<std::span<const uint8_t>>& pieces,
                   std::span<const uint8_t> bytes) {
    size_t shared = 0;
    for (const std::span<const uint8_t> piece : pieces) {
        const size_t n = std::min(piece.size(), bytes.size() - shared);
        const auto differ = std::mismatch(piece.begin(), piece.begin() + static_cast<ptrdiff_t>(n),
                                          bytes.begin() + static_cast<ptrdiff_t>(shared));
        shared += static_cast<size_t>(differ.first - piece.begin());
        if (differ.first != piece.end()) {
            break;
        }
    }
    return shared;
}

// How many bytes they share at their end, at most limit.
size_t shared_tail(const std::vector<std::span<const uint8_t>>& pieces,
                   std::span<const uint8_t> bytes, size_t limit) {
    size_t shared = 0;
    for (auto piece = pieces.rbegin(); piece != pieces.rend() && shared < limit; ++piece) {
        const size_t n = std::min(piece->size(), limit - shared);
        const auto differ =
            std::mismatch(piece->rbegin(), piece->rbegin() + static_cast<ptrdiff_t>(n),
                          bytes.rbegin() + static_cast<ptrdiff_t>(shared));
        const auto same = static_cast<size_t>(differ.first - piece->rbegin());
        shared += same;
        if (same < piece->size()) {
            break;
        }
    }
    return shared;
}

uint64_t lines_in(std::span<const uint8_t> bytes) {
    return line_feeds_in(bytes) + (!bytes.empty() && bytes.back() != line_feed ? 1 : 0);
}

uint64_t size_of(std::span<const uint8_t> lines, const LineForm& form) {
    return lines_size(lines, form, plain_lines(line_flags_of(lines), form));
}

} // namespace

std::optional<LineChange> TextHistory::prepare(const TextStore& store, uint64_t first,
                                               uint64_t count, std::span<const uint8_t> lines) {
    const std::vector<std::span<const uint8_t>> pieces = pieces_of(store, first, count);
    size_t old_size = 0;
    for (const std::span<const uint8_t> piece : pieces) {
        old_size += piece.size();
    }
    const size_t head = shared_head(pieces, lines);
    const size_t tail = shared_tail(pieces, lines, std::min(old_size, lines.size()) - head);
    if (old_size == lines.size() && head + tail == old_size) {
        return std::nullopt;
    }
    LineChange change;
    change.first = first;
    change.lines_now = lines_in(lines);
    change.lines_kept = count;
    change.head = head;
    change.tail = tail;
    change.kept.reserve(old_size - head - tail);
    size_t at = 0;
    for (const std::span<const uint8_t> piece : pieces) {
        const size_t from = std::clamp(head, at, at + piece.size()) - at;
        const size_t to = std::clamp(old_size - tail, at, at + piece.size()) - at;
        change.kept.insert(change.kept.end(), piece.begin() + static_cast<ptrdiff_t>(from),
                           piece.begin() + static_cast<ptrdiff_t>(to));
        at += piece.size();
    }
    return change;
}

size_t TextHistory::memory_of(const Step& step) {
    size_t memory = sizeof(Step);
    for (const LineChange& change : step.changes) {
        memory += sizeof(LineChange) + change.kept.capacity();
    }
    return memory;
}

void TextHistory::keep(std::optional<LineChange> change, const TextStore& store,
                       const TextView& before) {
    m_version = store.version();
    if (!change) {
        return;
    }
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
    m_memory += sizeof(LineChange) + change->kept.capacity();
    step.changes.push_back(std::move(*change));
    while (m_memory > memory_limit && m_done.size() > 1) {
        drop_oldest();
    }
    if (m_memory > memory_limit) {
        // The step alone is more than the history holds: it cannot be undone.
        m_memory -= memory_of(step);
        step.changes.clear();
        step.changes.shrink_to_fit();
        m_memory += memory_of(step);
        m_overflowed = true;
    }
}

void TextHistory::open_step(const TextView& before) {
    if (!m_open && !m_opening) {
        m_opening = before;
    }
}

bool TextHistory::close_step(const TextView& after) {
    m_opening.reset();
    if (!m_open) {
        return true;
    }
    m_open = false;
    m_done.back().after = after;
    if (!m_overflowed) {
        return true;
    }
    // It goes with every step before it; nothing was undone since it began.
    m_overflowed = false;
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
    m_saved = saved ? std::optional<uint64_t>(0) : std::nullopt;
    m_save_pending = false;
    m_memory = 0;
}

void TextHistory::drop_undone() {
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
    ++m_dropped;
}

bool TextHistory::swap(TextStore& store, LineChange& change, const RoomTest& room) {
    std::vector<uint8_t> now;
    store.for_each_piece(change.first, change.lines_now, [&](std::span<const uint8_t> piece, bool) {
        now.insert(now.end(), piece.begin(), piece.end());
    });
    if (now.size() < change.head + change.tail) {
        return false; // not the lines the change was made in: never taken apart
    }
    const auto tail_start = now.end() - static_cast<ptrdiff_t>(change.tail);
    std::vector<uint8_t> other;
    other.reserve(change.head + change.kept.size() + change.tail);
    other.insert(other.end(), now.begin(), now.begin() + static_cast<ptrdiff_t>(change.head));
    other.insert(other.end(), change.kept.begin(), change.kept.end());
    other.insert(other.end(), tail_start, now.end());
    const uint64_t now_size = size_of(now, store.form());
    const uint64_t other_size = size_of(other, store.form());
    if (other_size > now_size && !room(other_size - now_size)) {
        return false;
    }
    std::vector<uint8_t> kept(now.begin() + static_cast<ptrdiff_t>(change.head), tail_start);
    if (!store.replace_lines(change.first, change.lines_now, other)) {
        return false;
    }
    change.kept = std::move(kept);
    std::swap(change.lines_now, change.lines_kept);
    return true;
}

bool TextHistory::move(TextStore& store, const RoomTest& room, std::deque<Step>& from,
                       std::deque<Step>& to, bool back) {
    Step& step = from.back();
    const size_t count = step.changes.size();
    size_t done = 0;
    m_memory -= memory_of(step);
    for (; done < count; ++done) {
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
            ++*m_saved;
        }
    } else {
        to.push_back(std::move(step));
        from.pop_back();
    }
    const Step& moved = to.back();
    m_memory += memory_of(moved);
    m_view = back ? moved.before : moved.after;
    m_changed = ChangedLines{UINT64_MAX, 0, true};
    for (const LineChange& change : moved.changes) {
        m_changed.first = std::min(m_changed.first, change.first);
        m_changed.end = std::max(m_changed.end, change.first + change.lines_now);
        m_changed.same_counts = m_changed.same_counts && change.lines_now == change.lines_kept;
    }
    while (m_memory > memory_limit && !m_done.empty()) {
        drop_oldest();
    }
    return true;
}

bool TextHistory::undo(TextStore& store, const RoomTest& room) {
    return can_undo() && move(store, room, m_done, m_undone, true);
}

bool TextHistory::redo(TextStore& store, const RoomTest& room) {
    return can_redo() && move(store, room, m_undone, m_done, false);
}

} // namespace tarn
