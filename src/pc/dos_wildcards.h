// DOS wildcard patterns, as find first matches them: a name and an extension, split at the last
// dot, each matched on its own. "?" stands for one character or for nothing at the end of its
// part, "*" for the rest of its part, letters match in either case. A pattern without a dot has an
// empty extension, so "*" and "*." match only names without extension, while "*.*" matches all.
// Parts are not cut to 8 and 3 characters: longer host names are matched by the same rules.
#pragma once

#include <string_view>

namespace pc {

bool matches_pattern(std::string_view pattern, std::string_view name);

} // namespace pc
