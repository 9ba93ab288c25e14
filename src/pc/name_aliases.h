// The DOS names of host names that have none of their own: a name with a character that code page
// 437 has no glyph for (or with bytes that are no UTF-8, or with a "\") gets an alias, its DOS
// form with the mark in place of each such character, and "~2", "~3"... before its extension when
// another name of the directory already reads so. An alias stands for its host name for the rest
// of the run, whether the file exists yet or not, so a file listed or named on the command line
// under its alias is opened and saved under its own name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

class NameAliases {
  public:
    // The DOS name of an entry (existing or to be made) of a host directory: the host name's DOS
    // form when it has one that DOS can hold, else its alias.
    std::string dos_name(const std::string& directory, std::string_view host_name);

    // The host name that an alias of the directory stands for; the alias is matched without
    // regard to case, and a final "." (no extension) is passed over.
    std::optional<std::string> host_name(std::string_view directory,
                                         std::string_view dos_name) const;

  private:
    struct Alias {
        std::string directory;
        std::string dos_name;
        std::string host_name;
    };

    // Whether the name already stands for something else in the directory: another alias, or a
    // host entry of that DOS name.
    bool taken(const std::string& directory, std::string_view name) const;

    std::vector<Alias> m_aliases;
};

} // namespace pc
