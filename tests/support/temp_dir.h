// A fresh directory under the system's temporary directory for one test, removed with everything
// in it when the test ends, and small helpers to put files there and read them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(std::string_view name) const { return m_path / name; }

    // Writes a file (making its directories), and reads one back whole.
    void write(std::string_view name, std::string_view bytes) const;
    // Another program's changes of an existing file: its bytes written over with the
    // modification time put back, as touch -d does after an edit, or its mode changed. Each is
    // made again until the inode's change time has moved on (the clock that sets it may count in
    // ticks of a few milliseconds), as it has for a change made after the file was loaded.
    void write_keeping_time(std::string_view name, std::string_view bytes) const;
    void change_mode(std::string_view name, std::filesystem::perms mode) const;
    std::string read(std::string_view name) const;
    bool exists(std::string_view name) const;
    // The names in a directory, sorted.
    std::vector<std::string> names(std::string_view directory = "") const;

  private:
    template <class Change> void change_until_noticed(std::string_view name, Change change) const;

    std::filesystem::path m_path;
};

} // namespace test
