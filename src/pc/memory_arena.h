// DOS memory: an arena of paragraphs (16 bytes) from which blocks are requested and given back as
// INT 21h functions 48h and 49h do. A request that cannot be met reports the largest free block.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace pc {

inline constexpr uint32_t paragraph_bytes = 16;

// The DOS error codes of the memory services.
inline constexpr uint16_t dos_insufficient_memory = 8;
inline constexpr uint16_t dos_invalid_block = 9;

struct Allocation {
    uint16_t segment = 0;       // the block's segment on success
    uint16_t error = 0;         // 0 on success, else dos_insufficient_memory
    uint16_t largest_paras = 0; // on failure: the largest block that could be had
    bool ok() const { return error == 0; }
};

class MemoryArena {
  public:
    // The first segment of the arena; segments below it are the program's own.
    static constexpr uint16_t first_segment = 0x1000;

    explicit MemoryArena(uint32_t size_paras);

    // Function 48h: a block of size_paras paragraphs (first fit).
    Allocation allocate(uint16_t size_paras);
    // Function 49h: gives a block back; 0 or dos_invalid_block.
    uint16_t release(uint16_t segment);

    // The bytes of an allocated block (empty for a segment that is no block).
    std::span<uint8_t> block(uint16_t segment);

    uint32_t size_paras() const { return m_size_paras; }
    uint16_t largest_free_paras() const;
    int block_count() const { return static_cast<int>(m_blocks.size()); }

  private:
    struct Block {
        uint32_t start_para = 0; // first paragraph, counted from the arena's start
        uint32_t size_paras = 0;
    };
    const Block* find(uint16_t segment) const;

    struct Release {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };

    uint32_t m_size_paras = 0;
    // The arena's memory, size_paras * 16 bytes, zero at the start. It comes zeroed from the
    // system (calloc), so pages the program never touches are never written or even mapped in.
    std::unique_ptr<uint8_t[], Release> m_bytes;
    std::vector<Block> m_blocks; // allocated blocks, kept in address order
};

} // namespace pc
