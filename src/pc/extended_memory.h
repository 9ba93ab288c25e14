// Extended memory: the PC's memory beyond the 640 KB of DOS, handed out in blocks as an XMS driver
// hands out its blocks. Its size is fixed when the PC is built; a PC without any (size 0) has
// only the DOS arena. A block is host memory whose bytes count against that size while it is
// held, so a request fails when the memory is used up, whatever the host would still give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pc {

class ExtendedMemory;

// A block of extended memory, its bytes not cleared. A block without a memory to count in (made
// by host_block) is the program's own host memory, counted nowhere.
class MemoryBlock {
  public:
    MemoryBlock() = default;
    MemoryBlock(MemoryBlock&& other) noexcept { *this = std::move(other); }
    MemoryBlock& operator=(MemoryBlock&& other) noexcept;
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;
    ~MemoryBlock() { release(); }

    // n bytes of host memory counted nowhere; an empty block when the host has none.
    static MemoryBlock host_block(size_t n);

    uint8_t* data() const { return m_bytes.get(); }
    size_t size() const { return m_size; }
    std::span<uint8_t> bytes() const { return {m_bytes.get(), m_size}; }
    explicit operator bool() const { return m_bytes != nullptr; }
    // Gives the block back now.
    void release();

  private:
    friend class ExtendedMemory;
    std::unique_ptr<uint8_t[]> m_bytes;
    size_t m_size = 0;
    ExtendedMemory* m_memory = nullptr; // where its bytes count, if anywhere
};

class ExtendedMemory {
  public:
    explicit ExtendedMemory(uint64_t size_bytes) : m_size(size_bytes) {}
    ExtendedMemory(const ExtendedMemory&) = delete;
    ExtendedMemory& operator=(const ExtendedMemory&) = delete;

    bool present() const { return m_size > 0; }
    uint64_t size_bytes() const { return m_size; }
    uint64_t free_bytes() const { return m_size - m_used; }

    // A block of n bytes (n > 0), or an empty block when fewer are free or the host refuses.
    MemoryBlock allocate(size_t n);

  private:
    friend class MemoryBlock;
    uint64_t m_size = 0;
    uint64_t m_used = 0;
};

// The memory the host can give the program: what it has available, within the process's limits
// on its address space and its data.
uint64_t host_memory_bytes();

} // namespace pc
