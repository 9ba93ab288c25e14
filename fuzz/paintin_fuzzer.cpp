// PAINTIN as a whole on any input file: nothing may crash; an input of fewer than 8 bytes is
// refused without an output, and any other gives the bytes after the 7-byte header up to, not
// including, the last byte read, of at most 4008 bytes read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>

#include "convert/paintin_program.h"
#include "fuzz_check.h"
#include "fuzz_sandbox.h"

using fuzzing::check;

namespace {

constexpr size_t most_read_bytes = 4008;
constexpr size_t header_bytes = 7;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    check(std::freopen("/dev/null", "w", stdout) != nullptr, "the messages can be thrown away");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::empty_sandbox();
    fuzzing::write_sandbox_file("in.bsv", std::span(data, size));
    const std::string tail =
        " " + fuzzing::sandbox_path("in.bsv") + " " + fuzzing::sandbox_path("out.grf") + "\r";
    const int status = convert::paintin(tail);
    const std::optional<std::string> graf = fuzzing::read_sandbox_file("out.grf");
    if (size < header_bytes + 1) {
        check(status == 1 && !graf, "a short input is refused without an output");
        return 0;
    }
    const size_t read = std::min(size, most_read_bytes);
    check(status == 0 && graf, "an image of 8 bytes or more converts");
    check(*graf == std::string(reinterpret_cast<const char*>(data) + header_bytes,
                               read - header_bytes - 1),
          "the Graf file is the bytes between the header and the last byte read");
    return 0;
}
