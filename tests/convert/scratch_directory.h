// A directory of its own for each run of a converter, removed with everything in it afterwards,
// and what it holds as a map that a test compares whole.
#pragma once

#include <filesystem>
#include <map>
#include <string>

// Names relative to the directory, to their bytes; a name ending with "/" is a directory.
using DirectoryContents = std::map<std::string, std::string>;

class ScratchDirectory {
  public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return m_path; }

    // Makes the files and directories of `contents`.
    void fill(const DirectoryContents& contents) const;

    // Everything below the directory now.
    DirectoryContents contents() const;

  private:
    std::filesystem::path m_path;
};
