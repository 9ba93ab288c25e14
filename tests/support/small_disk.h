// A file system of its own, a few kilobytes large (a tmpfs), for the tests of a disk that fills
// while a file is saved. Mounting one needs the right to; where the machine does not give it (a
// user without root, a container), mounted() is false and the test skips.
#pragma once

#include <cstddef>
#include <filesystem>

#include "support/temp_dir.h"

namespace test {

class SmallDisk {
  public:
    explicit SmallDisk(size_t size_bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    // The disk's root, a TempDir's helpers at hand.
    const TempDir& dir() const { return m_dir; }
    size_t free_bytes() const;
    // Fills the disk with a file of its own until free_bytes are left (rounded down to its
    // blocks).
    void leave_free(size_t free_bytes) const;

  private:
    TempDir m_dir;
    bool m_mounted = false;
};

} // namespace test
