/*
 * Makes a uniquely named temporary directory, fills it from a map and reads it back into a map of
 * the same form, so that a test can compare both directly.
 */
#include "scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

ScratchDirectory::ScratchDirectory() {
    std::string name = (fs::temp_directory_path() / "convert_test_XXXXXX").string();
    // mkdtemp replaces the X characters within name itself.
    if (mkdtemp(name.data()) != nullptr) {
        m_path = name;
    }
}

ScratchDirectory::~ScratchDirectory() {
    // With an error code remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

void ScratchDirectory::fill(const DirectoryContents& contents) const {
    for (const auto& [name, bytes] : contents) {
        if (name.ends_with('/')) {
            fs::create_directories(m_path / name);
        } else {
            fs::create_directories((m_path / name).parent_path());
            std::ofstream(m_path / name, std::ios::binary) << bytes;
        }
    }
}

DirectoryContents ScratchDirectory::contents() const {
    DirectoryContents found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_path)) {
        const std::string name = entry.path().lexically_relative(m_path).string();
        if (entry.is_directory()) {
            // Parents made by fill show up too: filling only "sub/a" gives back "sub/" and
            // "sub/a".
            found[name + "/"] = "";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            found[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return found;
}
