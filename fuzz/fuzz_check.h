// The one way a fuzz target reports a broken property: it names the property and aborts, which
// libFuzzer records as a finding together with the input.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

inline void check(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

} // namespace fuzzing
