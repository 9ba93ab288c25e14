#include "pc/host.h"

extern char** environ;

namespace pc {

std::vector<std::string> Host::environment() const {
    std::vector<std::string> strings;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        strings.emplace_back(*entry);
    }
    return strings;
}

} // namespace pc
