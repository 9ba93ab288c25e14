/*
 * Hands out runs of paragraphs from one host allocation, tracked by a list of blocks sorted by
 * start. Free space is not recorded anywhere: allocating and measuring the largest free block both
 * walk the list and take the gaps between neighbours and up to the arena's end. Callers hold
 * segments, which are matched against block starts to release a block or reach its bytes.
 */
#include "pc/memory_arena.h"

#include <algorithm>

namespace pc {

MemoryArena::MemoryArena(uint32_t size_paras)
    : m_size_paras(size_paras),
      m_bytes(
          static_cast<uint8_t*>(std::calloc(std::max<size_t>(size_paras, 1), paragraph_bytes))) {
    if (!m_bytes) {
        m_size_paras = 0; // the host has no memory to give: every request fails as on a full PC
    }
}

uint16_t MemoryArena::largest_free_paras() const {
    uint32_t largest = 0;
    uint32_t next_free = 0;
    for (const Block& b : m_blocks) {
        largest = std::max(largest, b.start_para - next_free);
        next_free = b.start_para + b.size_paras;
    }
    // The gap behind the last block; with no blocks it is the whole arena.
    largest = std::max(largest, m_size_paras - next_free);
    // A DOS block can have at most FFFFh paragraphs.
    return static_cast<uint16_t>(std::min<uint32_t>(largest, 0xFFFF));
}

Allocation MemoryArena::allocate(uint16_t size_paras) {
    uint32_t next_free = 0;
    size_t index = 0;
    // Runs one step past the last block so that the tail gap is tried too. With blocks at 0-9 and
    // 20-29, a request for 10 stops at index 1 with next_free 10, giving segment 100Ah.
    for (; index <= m_blocks.size(); ++index) {
        const uint32_t gap_end =
            index < m_blocks.size() ? m_blocks[index].start_para : m_size_paras;
        if (gap_end - next_free >= size_paras && size_paras > 0) {
            break;
        }
        if (index < m_blocks.size()) {
            next_free = m_blocks[index].start_para + m_blocks[index].size_paras;
        }
    }
    if (index > m_blocks.size() || size_paras == 0) {
        return Allocation{0, dos_insufficient_memory, largest_free_paras()};
    }
    // Inserting before the block that bounds the gap keeps address order; out of order, the
    // unsigned gap subtractions would wrap.
    m_blocks.insert(m_blocks.begin() + static_cast<std::ptrdiff_t>(index),
                    Block{next_free, size_paras});
    return Allocation{static_cast<uint16_t>(first_segment + next_free), 0, 0};
}

const MemoryArena::Block* MemoryArena::find(uint16_t segment) const {
    if (segment < first_segment) {
        return nullptr;
    }
    // Just a block's first paragraph matches; a segment inside a block is not found.
    const uint32_t start = segment - first_segment;
    for (const Block& b : m_blocks) {
        if (b.start_para == start) {
            return &b;
        }
    }
    return nullptr;
}

uint16_t MemoryArena::release(uint16_t segment) {
    const Block* b = find(segment);
    if (b == nullptr) {
        return dos_invalid_block;
    }
    // Erasing the entry is enough: the space joins any free neighbours in the next walk.
    m_blocks.erase(m_blocks.begin() + (b - m_blocks.data()));
    return 0;
}

std::span<uint8_t> MemoryArena::block(uint16_t segment) {
    const Block* b = find(segment);
    if (b == nullptr) {
        return {};
    }
    return {m_bytes.get() + static_cast<size_t>(b->start_para) * paragraph_bytes,
            static_cast<size_t>(b->size_paras) * paragraph_bytes};
}

} // namespace pc
