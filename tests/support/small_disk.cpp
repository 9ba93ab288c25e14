/*
 * Mounts a tmpfs of a given size on a directory and fills it down to a wanted amount of free
 * space.
 */
#include "support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <string>

namespace test {

SmallDisk::SmallDisk(size_t size_bytes) {
    const std::string options = "size=" + std::to_string(size_bytes) + ",mode=0755";
    // Mounting needs privileges and may fail; the destructor unmounts only after a success.
    m_mounted = ::mount("tarn-test", m_dir.path().c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
    if (m_mounted) {
        ::umount2(m_dir.path().c_str(), MNT_DETACH);
    }
}

size_t SmallDisk::free_bytes() const {
    struct statvfs disk {};
    if (::statvfs(m_dir.path().c_str(), &disk) != 0) {
        // A failure reads as a full disk, so leave_free then writes nothing.
        return 0;
    }
    return static_cast<size_t>(disk.f_bavail) * disk.f_frsize;
}

void SmallDisk::leave_free(size_t free_bytes) const {
    const size_t now = this->free_bytes();
    if (now > free_bytes) {
        m_dir.write(".filler", std::string(now - free_bytes, '\0'));
    }
}

} // namespace test
