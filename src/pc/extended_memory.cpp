/*
 * Hands out host memory in blocks and keeps count of the bytes held. ExtendedMemory::allocate adds
 * a block's size to m_used and leaves a pointer to itself in the block; release uses that pointer
 * to take the size off again. The ExtendedMemory must therefore outlive its blocks.
 */
#include "pc/extended_memory.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace pc {

namespace {

std::unique_ptr<uint8_t[]> host_bytes(size_t n) {
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[n]);
}

// MemAvailable of /proc/meminfo, or the free pages where there is none.
uint64_t available_bytes() {
    char text[4096] = {};
    const int fd = ::open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        // One byte less than the buffer is read, so the zeroed array stays terminated for strstr.
        const ssize_t got = ::read(fd, text, sizeof text - 1);
        ::close(fd);
        const char* field = got > 0 ? std::strstr(text, "MemAvailable:") : nullptr;
        if (field != nullptr) {
            // The field is in units of 1024 bytes: 2048 there gives 2097152.
            return std::strtoull(field + std::strlen("MemAvailable:"), nullptr, 10) * 1024;
        }
    }
    const long pages = ::sysconf(_SC_AVPHYS_PAGES);
    const long page_bytes = ::sysconf(_SC_PAGESIZE);
    return pages > 0 && page_bytes > 0 ? uint64_t(pages) * uint64_t(page_bytes) : 0;
}

uint64_t limit_bytes(int resource) {
    rlimit limit{};
    if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        // No limit, or one that cannot be read, becomes the largest value, so it never decides the
        // minimum in host_memory_bytes.
        return UINT64_MAX;
    }
    return limit.rlim_cur;
}

} // namespace

MemoryBlock& MemoryBlock::operator=(MemoryBlock&& other) noexcept {
    // Moving a block onto itself must skip release, which would free the bytes being moved.
    if (this != &other) {
        release();
        m_bytes = std::move(other.m_bytes);
        m_size = other.m_size;
        m_memory = other.m_memory;
        // The source forgets its size and memory, so its destructor does not subtract the same
        // bytes a second time.
        other.m_size = 0;
        other.m_memory = nullptr;
    }
    return *this;
}

MemoryBlock MemoryBlock::host_block(size_t n) {
    MemoryBlock block;
    block.m_bytes = host_bytes(n);
    block.m_size = block.m_bytes ? n : 0;
    return block;
}

void MemoryBlock::release() {
    if (m_memory != nullptr) {
        m_memory->m_used -= m_size;
        m_memory = nullptr;
    }
    m_bytes.reset();
    m_size = 0;
}

MemoryBlock ExtendedMemory::allocate(size_t n) {
    MemoryBlock block;
    // Comparing with the free bytes keeps m_used within m_size, so free_bytes cannot wrap below
    // zero.
    if (n == 0 || n > free_bytes()) {
        return block;
    }
    block.m_bytes = host_bytes(n);
    if (block.m_bytes) {
        block.m_size = n;
        block.m_memory = this;
        m_used += n;
    }
    return block;
}

uint64_t host_memory_bytes() {
    return std::min({available_bytes(), limit_bytes(RLIMIT_AS), limit_bytes(RLIMIT_DATA)});
}

} // namespace pc
