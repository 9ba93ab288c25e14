#include "pc/host.h"

#include <cstdlib>

extern char** environ;

namespace pc {

std::vector<std::string> Host::environment() const {
    std::vector<std::string> strings;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        strings.emplace_back(*entry);
    }
    return strings;
}

std::optional<std::string> Host::environment_value(std::string_view name) const {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view text(*entry);
        if (text.size() > name.size() && text.starts_with(name) && text[name.size()] == '=') {
            return std::string(text.substr(name.size() + 1));
        }
    }
    return std::nullopt;
}

std::vector<std::string> Host::save_unsaved_work() {
    UnsavedWork* work = m_unsaved_work;
    m_unsaved_work = nullptr; // written once, whatever comes after
    return work != nullptr ? work->save_unsaved_work() : std::vector<std::string>{};
}

void Host::end_keeping_work(int exit_status) {
    static_cast<void>(save_unsaved_work());
    terminate(exit_status);
    std::abort(); // a host that returned from terminate broke its promise
}

} // namespace pc
