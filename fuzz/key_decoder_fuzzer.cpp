// Any bytes, split anywhere, with pauses anywhere: the decoder must not crash, hang or grow, must
// settle everything after a pause, must give the same keys, characters, pastes and mouse reports
// however the bytes were split, must give back every byte unchanged when it keeps them (a mouse
// report among them, with no key), and must still read a key typed after whatever came before.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/key_decoder.h"

namespace {

// The keys in order, each character that no key word holds, paste or mouse report as a zero word
// marked as not a key, the characters, the pastes' texts and the mouse reports' cells and kinds.
struct Inputs {
    std::vector<uint16_t> words;
    std::vector<bool> is_key;
    std::vector<char32_t> characters;
    std::vector<std::string> pastes;
    std::vector<uint64_t> mouse; // row, column, action and button in one number each
    bool operator==(const Inputs&) const = default;

    // The key words alone, as a relay that keeps the bytes gives them: a character without a key
    // word, a paste and a mouse report pass as bytes.
    std::vector<uint16_t> keys() const {
        std::vector<uint16_t> keys;
        for (size_t i = 0; i < words.size(); ++i) {
            if (is_key[i]) {
                keys.push_back(words[i]);
            }
        }
        return keys;
    }
};

Inputs drain(pc::KeyDecoder& decoder) {
    Inputs inputs;
    for (;;) {
        if (const std::optional<uint16_t> word = decoder.take_key()) {
            inputs.words.push_back(*word);
            inputs.is_key.push_back(true);
        } else if (const std::optional<char32_t> character = decoder.take_character()) {
            inputs.words.push_back(0);
            inputs.is_key.push_back(false);
            inputs.characters.push_back(*character);
        } else if (const std::optional<pc::Paste> paste = decoder.take_paste()) {
            inputs.words.push_back(0);
            inputs.is_key.push_back(false);
            inputs.pastes.push_back(paste->text);
        } else if (const std::optional<pc::MouseReport> report = decoder.take_mouse_report()) {
            inputs.words.push_back(0);
            inputs.is_key.push_back(false);
            inputs.mouse.push_back(uint64_t{report->row} << 32 | uint64_t{report->column} << 16 |
                                   static_cast<uint64_t>(report->action) << 8 |
                                   static_cast<uint64_t>(report->button));
        } else {
            return inputs;
        }
    }
}

// A pause long enough to settle anything.
constexpr int settling_ms = std::max(pc::escape_timeout_ms, pc::paste_timeout_ms);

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
    whole.time_passed(settling_ms);
    check(whole.settle_in_ms() == -1);
    const Inputs keys = drain(whole);
    check(keys.words.size() <= bytes.size());
    for (const std::string& text : keys.pastes) {
        check(text.size() <= 2 * bytes.size()); // a lone CR or LF becomes two bytes
        check(text.find('\0') == std::string::npos);
    }

    pc::KeyDecoder pieces(options);
    for (size_t at = 0; at < bytes.size();) {
        const size_t length = 1 + (at * cut) % 7;
        pieces.feed(bytes.substr(at, length));
        at += length;
    }
    pieces.time_passed(settling_ms);
    check(drain(pieces) == keys);

    // Keeping the bytes (the relay to a program), every byte comes out again unchanged and in
    // order, and the keys are the same, but for pastes, which pass as bytes without a key.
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
    check(passed == bytes && passed_keys == keys.keys());

    // With pauses in the middle the keys may differ, but a key typed after a pause is read.
    pc::KeyDecoder paused(options);
    for (size_t at = 0; at < bytes.size(); at += cut) {
        paused.feed(bytes.substr(at, cut));
        const auto byte = static_cast<uint8_t>(bytes[at]);
        paused.time_passed(byte >= 0xF0 ? pc::paste_timeout_ms
                                        : byte % (2 * pc::escape_timeout_ms));
    }
    paused.time_passed(settling_ms);
    drain(paused);
    paused.feed("z");
    check(paused.take_key() == uint16_t{0x2C7A});
    check(!paused.take_key());
    return 0;
}
