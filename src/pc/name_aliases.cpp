/*
 * Gives each host name a DOS name and maps aliases back again. A name whose DOS form is usable
 * passes straight through and is not recorded; otherwise an alias is looked up or made and kept in
 * a list. Both directions search that list by directory, so the same name may be an alias in two
 * directories.
 */
#include "pc/name_aliases.h"

#include <algorithm>

#include "pc/dos_path.h"

namespace pc {

namespace {

// More names than any directory holds that read the same.
constexpr int most_tails = 9999;

// The name with "~n" before its extension (after the whole name when it has none).
std::string with_tail(std::string_view name, int n) {
    const size_t dot = name.rfind('.');
    // A leading dot starts no extension: "a.txt" becomes "a~2.txt", but ".rc" becomes ".rc~2".
    const size_t at = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    return std::string(name.substr(0, at)) + "~" + std::to_string(n) + std::string(name.substr(at));
}

} // namespace

std::string NameAliases::dos_name(const std::string& directory, std::string_view host_name) {
    if (std::optional<std::string> form = dos_form(host_name);
        form && form->find('\\') == std::string::npos) {
        return std::move(*form);
    }
    // An alias given earlier is returned unchanged, so asking twice does not produce a second
    // name.
    for (const Alias& alias : m_aliases) {
        if (alias.directory == directory && alias.host_name == host_name) {
            return alias.dos_name;
        }
    }
    std::string name = marked_dos_form(host_name);
    std::replace(name.begin(), name.end(), '\\', unshown_mark);
    const std::string base = name;
    // Each try starts from base, so the tails do not pile up: after "~2" comes "~3", not "~2~3".
    for (int n = 2; n <= most_tails && taken(directory, name); ++n) {
        name = with_tail(base, n);
    }
    m_aliases.push_back(Alias{directory, name, std::string(host_name)});
    return name;
}

std::optional<std::string> NameAliases::host_name(std::string_view directory,
                                                  std::string_view dos_name) const {
    // Both spellings are compared, since the alias itself may end in a dot.
    const std::string_view plain = without_final_dots(dos_name);
    for (const Alias& alias : m_aliases) {
        if (alias.directory == directory && (equal_ignoring_case(alias.dos_name, dos_name) ||
                                             equal_ignoring_case(alias.dos_name, plain))) {
            return alias.host_name;
        }
    }
    return std::nullopt;
}

bool NameAliases::taken(const std::string& directory, std::string_view name) const {
    const bool aliased = std::any_of(m_aliases.begin(), m_aliases.end(), [&](const Alias& alias) {
        return alias.directory == directory && equal_ignoring_case(alias.dos_name, name);
    });
    return aliased || find_entry(directory, host_form(name), false).has_value();
}

} // namespace pc
