/*
 * Turns a typed name into a host path: separators and drive are rewritten, then, unless the result
 * already exists, the path is walked one component at a time and a missing component is swapped
 * for a directory entry that differs only in case. The two existence checks go through the same
 * walk, so they answer for the path that host_path gives.
 */
#include "convert/host_path.h"

#include <algorithm>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace convert {

namespace {

// lstat does not follow links, so a symbolic link whose target is missing still counts as existing
// and keeps its spelling.
bool exists_as_written(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// The entry of `directory` whose name matches `component` without regard to ASCII case; the
// first such name in byte order when there are several, so the choice never depends on the order
// the host lists them in.
std::string matching_entry(const std::string& directory, const std::string& component) {
    std::string found;
    DIR* listing = opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr) {
        return found;
    }
    while (const dirent* entry = readdir(listing)) {
        const std::string entry_name = entry->d_name;
        if (strcasecmp(entry_name.c_str(), component.c_str()) == 0 &&
            (found.empty() || entry_name < found)) {
            found = entry_name;
        }
    }
    closedir(listing);
    return found;
}

} // namespace

std::string host_path(std::string_view name) {
    std::string written(name);
    std::replace(written.begin(), written.end(), '\\', '/');
    // C:PIC.GRF becomes the relative PIC.GRF, and C: alone becomes empty, which is returned as it
    // is.
    if (written.size() >= 2 && (written[0] == 'C' || written[0] == 'c') && written[1] == ':') {
        written.erase(0, 2);
    }
    if (written.empty() || exists_as_written(written)) {
        return written;
    }
    // With only /pics/logo.grf on disk, C:\PICS\LOGO.GRF arrives here as /PICS/LOGO.GRF and grows
    // to /pics/ and then /pics/logo.grf. Below a missing directory no listing opens, so the
    // remaining components stay as typed.
    std::string resolved = written[0] == '/' ? "/" : "";
    size_t start = 0;
    while (start < written.size()) {
        size_t end = written.find('/', start);
        if (end == std::string::npos) {
            end = written.size();
        }
        const std::string component = written.substr(start, end - start);
        if (!component.empty()) {
            std::string candidate = resolved + component;
            if (!exists_as_written(candidate) && component != "." && component != "..") {
                const std::string match = matching_entry(resolved, component);
                if (!match.empty()) {
                    candidate = resolved + match;
                }
            }
            resolved = candidate;
            if (end < written.size()) {
                resolved += '/';
            }
        }
        start = end + 1;
    }
    return resolved;
}

bool is_existing_directory(std::string_view name) {
    struct stat info {};
    return !name.empty() && stat(host_path(name).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool is_existing_path(std::string_view name) {
    struct stat info {};
    return !name.empty() && stat(host_path(name).c_str(), &info) == 0;
}

} // namespace convert
