/*
 * Matches a name against a wildcard pattern by splitting both at the last dot and comparing base
 * with base and extension with extension; both must match.
 */
#include "pc/dos_wildcards.h"

#include "pc/dos_path.h"

namespace pc {

namespace {

struct NameParts {
    std::string_view base;
    std::string_view extension;
};

// "." and ".." are names without extension, as in a DOS directory.
NameParts split_at_last_dot(std::string_view name) {
    if (name == "." || name == "..") {
        return {name, {}};
    }
    // "a.b.txt" splits into "a.b" and "txt"; "name." and "name" split alike, both with an empty
    // extension.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        return {name, {}};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

bool part_matches(std::string_view pattern, std::string_view part) {
    size_t at = 0;
    for (const char p : pattern) {
        if (p == '*') {
            return true;
        }
        if (p == '?') {
            if (at < part.size()) {
                ++at;
            }
            continue;
        }
        if (at >= part.size() || fold_case(p) != fold_case(part[at])) {
            return false;
        }
        ++at;
    }
    return at == part.size();
}

} // namespace

bool matches_pattern(std::string_view pattern, std::string_view name) {
    const NameParts wanted = split_at_last_dot(pattern);
    const NameParts parts = split_at_last_dot(name);
    return part_matches(wanted.base, parts.base) && part_matches(wanted.extension, parts.extension);
}

} // namespace pc
