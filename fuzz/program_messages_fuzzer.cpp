// Any bytes a program may write, split anywhere: the reader of its messages must not crash or
// grow beyond its bounds, must find the same messages however the bytes were split, and every
// message must name a place it can stand for (a line from 1, a column from 1, an absolute path).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "tools/program_messages.h"

namespace {

using fuzzing::check;

std::vector<tarn::ProgramMessage> read(std::string_view bytes, size_t piece) {
    tarn::MessageReader reader("/run");
    for (size_t at = 0; at < bytes.size(); at += piece) {
        reader.write(bytes.substr(at, piece));
    }
    reader.end();
    return reader.take_messages();
}

bool same(const std::vector<tarn::ProgramMessage>& a, const std::vector<tarn::ProgramMessage>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].path != b[i].path || a[i].line != b[i].line || a[i].column != b[i].column ||
            a[i].count != b[i].count || a[i].text != b[i].text) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the size of the pieces the relay hands over.
    const size_t piece = size_t{data[0]} % 17 + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<tarn::ProgramMessage> whole = read(bytes, bytes.size() + 1);
    check(whole.size() <= tarn::ProgramMessages::max_messages, "the messages stay bounded");
    for (const tarn::ProgramMessage& message : whole) {
        check(message.line >= 1 && message.column >= 1, "a place counts from 1");
        check(!message.path.empty() && message.path.front() == '/', "a path is absolute");
        check(message.text.size() <= pc::ProgramOutput::max_line_bytes, "a text is one line");
    }
    check(same(whole, read(bytes, piece)), "the same messages in any pieces");
    return 0;
}
