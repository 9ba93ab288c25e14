// PAINTOUT as a whole on any input file and anything written after the output name (switches,
// blanks, further words): the input's bytes up to its first zero byte are that text, the rest is
// the file. Nothing may crash; when PAINTOUT succeeds its image is the header, the first 4000
// bytes of the file and 1Ah, and PAINTIN gives those bytes back from it. The names are files of
// the sandbox, and a text that would lead the output elsewhere is not run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "convert/paintin_program.h"
#include "convert/paintout_program.h"
#include "convert/paintout_tail.h"
#include "fuzz_check.h"
#include "fuzz_sandbox.h"

using fuzzing::check;

namespace {

constexpr size_t graf_file_bytes = 4000;
constexpr size_t header_bytes = 7;

// Whether the output name stays a file of the sandbox.
bool stays_in_sandbox(std::string_view output_name) {
    const std::string prefix = fuzzing::sandbox_path("");
    return output_name.starts_with(prefix) &&
           output_name.find_first_of("/\\", prefix.size()) == std::string_view::npos;
}

uint16_t word_at(const std::string& bytes, size_t offset) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                                 static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    check(std::freopen("/dev/null", "w", stdout) != nullptr, "the messages can be thrown away");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* const zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    if (zero == nullptr) {
        return 0;
    }
    const std::string_view after_output(reinterpret_cast<const char*>(data),
                                        static_cast<size_t>(zero - data));
    const std::span<const uint8_t> file(zero + 1, data + size);

    const std::string tail = " " + fuzzing::sandbox_path("in.grf") + " " +
                             fuzzing::sandbox_path("out.bsv") + std::string(after_output) + "\r";
    const std::optional<convert::PaintoutCommand> command = convert::read_paintout_tail(tail);
    if (!command || !stays_in_sandbox(command->output_name)) {
        return 0;
    }
    const std::string output_file = command->output_name.substr(fuzzing::sandbox_path("").size());
    fuzzing::empty_sandbox();
    fuzzing::write_sandbox_file("in.grf", file);
    if (convert::paintout(tail) != 0) {
        // Only an output name that cannot be a file (too long, say) may fail.
        check(!fuzzing::read_sandbox_file(output_file), "a failed PAINTOUT leaves no output");
        return 0;
    }
    const std::optional<std::string> image = fuzzing::read_sandbox_file(output_file);
    const size_t kept = std::min(file.size(), graf_file_bytes);
    check(image && image->size() == kept + header_bytes + 1, "the image is the data and 8 bytes");
    check(static_cast<uint8_t>((*image)[0]) == 0xFD, "the image begins with FDh");
    const uint16_t segment = word_at(*image, 1);
    check(segment == 0xB800 || segment == 0xB000, "the image is for one of the two adapters");
    check(word_at(*image, 3) == 0 && word_at(*image, 5) == kept, "offset 0, length of the data");
    check(image->back() == 0x1A, "the image ends with 1Ah");

    const std::string back_tail =
        " " + command->output_name + " " + fuzzing::sandbox_path("back.grf") + "\r";
    check(convert::paintin(back_tail) == 0, "PAINTIN takes PAINTOUT's image");
    const std::optional<std::string> back = fuzzing::read_sandbox_file("back.grf");
    check(back && back->size() == kept && std::memcmp(back->data(), file.data(), kept) == 0,
          "PAINTIN gives back the bytes PAINTOUT was given");
    return 0;
}
