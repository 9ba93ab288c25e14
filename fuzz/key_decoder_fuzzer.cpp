// Any bytes, split anywhere, with pauses anywhere: the decoder must not crash, hang or grow, must
// settle everything after a pause, must give the same keys however the bytes were split, must
// give back every byte unchanged when it keeps them, and must still read a key typed after
// whatever came before.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pc/key_decoder.h"

namespace {

std::vector<uint16_t> drain(pc::KeyDecoder& decoder) {
    std::vector<uint16_t> words;
    while (const std::optional<uint16_t> word = decoder.take_key()) {
        words.push_back(*word);
    }
    return words;
}

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first byte chooses the options, the second the way the rest is cut.
    pc::DecoderOptions options;
    options.erase_byte = (data[0] & 1) ? 0x08 : 0x7F;
    options.utf8 = (data[0] & 2) == 0;
    options.function_keys = static_cast<pc::FunctionKeys>((data[0] >> 2) % 3);
    const uint8_t cut = data[1] | 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);

    pc::KeyDecoder whole(options);
    whole.feed(bytes);
    whole.time_passed(pc::escape_timeout_ms);
    check(whole.settle_in_ms() == -1);
    const std::vector<uint16_t> keys = drain(whole);
    check(keys.size() <= bytes.size());

    pc::KeyDecoder pieces(options);
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = 1 + (at * cut) % 7;
        pieces.feed(bytes.substr(at, length));
        at += length;
    }
    pieces.time_passed(pc::escape_timeout_ms);
    check(drain(pieces) == keys);

    // Keeping the bytes (the relay to a program), every byte comes out again unchanged and in
    // order, and the keys are the same.
    pc::KeyDecoder kept(options);
    kept.keep_bytes(true);
    for (size_t at = 0; at < bytes.size(); at += cut) {
        kept.feed(bytes.substr(at, cut));
    }
    kept.time_passed(pc::escape_timeout_ms);
    std::string passed;
    std::vector<uint16_t> passed_keys;
    while (const std::optional<pc::KeyPassage> passage = kept.take_passage()) {
        check(!passage->bytes.empty());
        passed += passage->bytes;
        if (passage->word) {
            passed_keys.push_back(*passage->word);
        }
    }
    check(passed == bytes && passed_keys == keys);

    // With pauses in the middle the keys may differ, but a key typed after a pause is read.
    pc::KeyDecoder paused(options);
    for (size_t at = 0; at < bytes.size(); at += cut) {
        paused.feed(bytes.substr(at, cut));
        paused.time_passed(static_cast<int>(bytes[at]) % (2 * pc::escape_timeout_ms));
    }
    paused.time_passed(pc::escape_timeout_ms);
    drain(paused);
    paused.feed("z");
    check(paused.take_key() == uint16_t{0x2C7A});
    check(!paused.take_key());
    return 0;
}
