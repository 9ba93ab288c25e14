/*
 * Creates a uniquely named directory, removes its tree on destruction, and resolves the names
 * given to the helpers against it. The two helpers that imitate outside changes hand a callable to
 * one retry loop, which compares the inode's change time with a stat taken before the first
 * attempt. Cleanup ignores its errors, so the destructor does not throw over a failed removal.
 */
#include "support/temp_dir.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarn-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name only once this call has
    // succeeded.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("no temporary directory");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // Give back write permission first, so that read-only directories of a test go too.
    for (auto it = std::filesystem::recursive_directory_iterator(m_path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        // is_directory and permissions both follow links, so links are skipped to leave targets
        // outside the tree alone. The bits are added before the increment descends, which lets a
        // locked directory be opened.
        if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    std::filesystem::remove_all(m_path, ignored);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = m_path / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

template <class Change>
void TempDir::change_until_noticed(std::string_view name, Change change) const {
    const std::string path = (m_path / name).string();
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0) {
        throw std::runtime_error("no file to change: " + path);
    }
    struct stat after {};
    // The stat in before is taken once, so every retry works from the original times; change runs
    // at least once and must bear repeating.
    do {
        change(path, before);
        if (::stat(path.c_str(), &after) != 0) {
            throw std::runtime_error("the file went: " + path);
        }
    } while (after.st_ctim.tv_sec == before.st_ctim.tv_sec &&
             after.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
}

void TempDir::write_keeping_time(std::string_view name, std::string_view bytes) const {
    change_until_noticed(name, [&](const std::string& path, const struct stat& before) {
        write(name, bytes);
        // Writing moves the modification time, so the old times go back afterwards; utimensat
        // itself updates the change time.
        const struct timespec times[2] = {before.st_atim, before.st_mtim};
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
            throw std::runtime_error("cannot put the time back: " + path);
        }
    });
}

void TempDir::change_mode(std::string_view name, std::filesystem::perms mode) const {
    change_until_noticed(name, [&](const std::string& path, const struct stat&) {
        std::filesystem::permissions(path, mode);
    });
}

std::string TempDir::read(std::string_view name) const {
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(m_path / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(std::string_view name) const {
    return std::filesystem::exists(m_path / name);
}

std::vector<std::string> TempDir::names(std::string_view directory) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(m_path / directory)) {
        found.push_back(entry.path().filename().string());
    }
    // Directory iteration has no specified order.
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace test
