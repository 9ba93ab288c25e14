#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/host.h"
#include "pc/key_words.h"

using namespace pc;
using namespace std::string_view_literals;

namespace {

using Words = std::vector<uint16_t>;

Words drain(KeyDecoder& decoder) {
    Words words;
    while (const std::optional<uint16_t> word = decoder.take_key()) {
        words.push_back(*word);
    }
    return words;
}

// All the keys of the bytes, read in one piece and followed by a pause.
Words decode(std::string_view bytes, DecoderOptions options = {}) {
    KeyDecoder decoder(options);
    decoder.feed(bytes);
    decoder.time_passed(escape_timeout_ms);
    return drain(decoder);
}

std::string hex(const Words& words) {
    std::string text;
    char buffer[8];
    for (const uint16_t word : words) {
        snprintf(buffer, sizeof buffer, "%04X ", word);
        text += buffer;
    }
    return text;
}

// Every key, paste and mouse report that the decoder holds, in order: keys in hex, a paste as
// its text in brackets, a mouse report in braces as its action (Press, Release, Move), its
// button (Left, Middle, Right, Up and Down for the wheel, ? for none named) and its cell.
std::string inputs(KeyDecoder& decoder) {
    std::string text;
    for (;;) {
        if (const std::optional<uint16_t> word = decoder.take_key()) {
            text += hex({*word});
        } else if (const std::optional<Paste> paste = decoder.take_paste()) {
            text += "[" + paste->text + "] ";
        } else if (const std::optional<MouseReport> mouse = decoder.take_mouse_report()) {
            text += std::string("{") + "PRM"[static_cast<int>(mouse->action)] + " " +
                    "LMRUD?"[static_cast<int>(mouse->button)] + " " + std::to_string(mouse->row) +
                    "," + std::to_string(mouse->column) + "} ";
        } else {
            return text;
        }
    }
}

struct Case {
    const char* bytes;
    Words words;
};

void expect_cases(const std::vector<Case>& cases, DecoderOptions options = {}) {
    for (const Case& c : cases) {
        const Words got = decode(c.bytes, options);
        EXPECT_EQ(hex(got), hex(c.words))
            << "bytes: " << testing::PrintToString(std::string(c.bytes));
    }
}

} // namespace

TEST(KeyDecoder, PlainBytes) {
    expect_cases({
        {"aA1 ~", {0x1E61, 0x1E41, 0x0231, 0x3920, 0x297E}},
        {"\x01\x13\x1A", {0x1E01, 0x1F13, 0x2C1A}}, // Ctrl+A, Ctrl+S, Ctrl+Z reach the editor
        {"\r", {key::enter}},
        {"\t", {key::tab}},
        {"\n", {0x240A}},           // Ctrl+J
        {"\x7F", {key::backspace}}, // the erase byte
        {"\x08", {0x2308}},         // Ctrl+H, which most terminals send for Ctrl+Backspace
        {"\x1C\x1D\x1E\x1F", {0x2B1C, 0x1B1D, 0x071E, 0x0C1F}},
    });
}

TEST(KeyDecoder, NulIsCtrl2AndAnEraseByteOf08SwapsTheBackspaces) {
    EXPECT_EQ(decode(std::string_view("\0", 1)), Words{0x0300});
    DecoderOptions options;
    options.erase_byte = 0x08;
    EXPECT_EQ(decode("\x08\x7F", options), (Words{key::backspace, 0x0E7F}));
    EXPECT_EQ(decode("\x1B\x08", options), Words{0x0EF0});
}

TEST(KeyDecoder, CursorAndEditingKeysOfEveryTerminal) {
    expect_cases({
        // xterm normal and application mode, tmux, kitty
        {"\x1B[A\x1B[B\x1B[C\x1B[D", {key::up, key::down, key::right, key::left}},
        {"\x1BOA\x1BOB\x1BOC\x1BOD", {key::up, key::down, key::right, key::left}},
        {"\x1B[H\x1B[F\x1BOH\x1BOF", {key::home, key::end, key::home, key::end}},
        // VT220, tmux and the Linux console; rxvt
        {"\x1B[1~\x1B[4~\x1B[7~\x1B[8~", {key::home, key::end, key::home, key::end}},
        {"\x1B[2~\x1B[3~\x1B[5~\x1B[6~", {key::insert, key::del, key::page_up, key::page_down}},
        // Ctrl: xterm style, rxvt style
        {"\x1B[1;5D\x1B[1;5C\x1B[1;5H\x1B[1;5F",
         {key::ctrl_left, key::ctrl_right, key::ctrl_home, key::ctrl_end}},
        {"\x1B[5;5~\x1B[6;5~", {key::ctrl_page_up, key::ctrl_page_down}},
        {"\x1BOd\x1BOc\x1B[5^\x1B[6^\x1B[7^\x1B[8^",
         {key::ctrl_left, key::ctrl_right, key::ctrl_page_up, key::ctrl_page_down, key::ctrl_home,
          key::ctrl_end}},
        {"\x1B[1;5A\x1B[1;5B", {0x8DE0, 0x91E0}},
        // Shift changes nothing in the word; Alt has words of its own
        {"\x1B[1;2A\x1B[a\x1B[7$", {key::up, key::up, key::home}},
        {"\x1B[1;3A\x1B[3;3~", {0x9800, 0xA300}},
        {"\x1B\x1B[A", {0x9800}}, // rxvt: ESC before the sequence
        // kitty's lock bits are masked off before the key is matched
        {"\x1B[1;129A\x1B[1;133D", {key::up, key::ctrl_left}},
    });
}

TEST(KeyDecoder, FunctionKeysWithTheirModifiers) {
    expect_cases({
        {"\x1BOP\x1BOQ\x1BOR\x1BOS", {key::f1, key::f2, key::f3, key::f4}},
        {"\x1B[15~\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~",
         {key::f5, key::f6, key::f7, key::f8, key::f9, key::f10}},
        {"\x1B[11~\x1B[12~\x1B[13~\x1B[14~", {key::f1, key::f2, key::f3, key::f4}}, // rxvt
        {"\x1B[[A\x1B[[B\x1B[[E", {key::f1, key::f2, key::f5}},                     // Linux
        {"\x1B[P\x1B[Q\x1B[S", {key::f1, key::f2, key::f4}},                        // kitty
        {"\x1B[1;2P\x1B[1;2R\x1B[21;2~", {key::shift_f1, 0x5600, 0x5D00}},
        {"\x1B[1;5P\x1B[1;5S\x1B[21;5~", {key::ctrl_f1, 0x6100, 0x6700}},
        {"\x1B[15;5~\x1B[15^", {0x6200, 0x6200}}, // Ctrl+F5, xterm and rxvt
        {"\x1B[1;3P\x1B[13;3~\x1B[21;3~", {key::alt_f1, 0x6A00, 0x7100}},
        {"\x1BO2P\x1BO5S", {key::shift_f1, 0x6100}}, // old xterm: the modifier in SS3
        {"\x1B[25~\x1B[34~", {0x5600, 0x5D00}},      // rxvt Shift+F3, Shift+F10
        {"\x1B[11^\x1B\x1BOP", {key::ctrl_f1, key::alt_f1}},
        {"\x1B[23~\x1B[24~", {0x8500, 0x8600}},
        {"\x1B[1;129P", {key::f1}},
        // The keys beyond the PC's own: go to line, find next, the previous and the next message.
        {"\x1B[1;5Q\x1B[1;5R\x1B[18;5~\x1B[19;5~", {0x5F00, 0x6000, 0x6400, 0x6500}},
        {"\x1B[12^\x1B[13^\x1B[18^\x1B[19^", {0x5F00, 0x6000, 0x6400, 0x6500}}, // rxvt
    });
    DecoderOptions console;
    console.function_keys = FunctionKeys::Console;
    expect_cases({{"\x1B[25~\x1B[34~\x1B[23~", {key::shift_f1, 0x5B00, 0x8500}}}, console);
    DecoderOptions rxvt;
    rxvt.function_keys = FunctionKeys::Rxvt;
    expect_cases({{"\x1B[23~\x1B[24~\x1B[25~\x1B[23^", {key::shift_f1, 0x5500, 0x5600, 0x5E00}}},
                 rxvt);
}

TEST(KeyDecoder, TextKeysWithModifiers) {
    expect_cases({
        // Alt as an ESC prefix, with either case, with Ctrl, with digits
        {"\x1B"
         "a\x1B"
         "A\x1B\x01",
         {0x1E00, 0x1E00, 0x1E00}},
        {"\x1B"
         "1\x1B"
         "9\x1B"
         "0\x1B-",
         {0x7800, 0x8000, 0x8100, 0x8200}},
        {"\x1B\r\x1B\t\x1B\x7F\x1B ", {0x1CF0, 0xA500, 0x0EF0, 0x3920}},
        {"\x1B[Z\x1B\t", {key::shift_tab, 0xA500}},
        // modifyOtherKeys and CSI u (kitty, tmux extended keys)
        {"\x1B[27;5;13~\x1B[13;5u\x1B[13;2u", {key::ctrl_enter, key::ctrl_enter, key::enter}},
        {"\x1B[27;5;97~\x1B[97;5u\x1B[97;6u\x1B[97;3u\x1B[97;4u",
         {0x1E01, 0x1E01, 0x1E01, 0x1E00, 0x1E00}},
        {"\x1B[9;2u\x1B[9;5u\x1B[27u\x1B[127;5u\x1B[127;3u",
         {key::shift_tab, 0x9400, key::escape, 0x0E7F, 0x0EF0}},
        {"\x1B[49;3u\x1B[50;5u\x1B[54;5u\x1B[45;5u\x1B[32;5u",
         {0x7800, 0x0300, 0x071E, 0x0C1F, 0x3920}},
        {"\x1B[49;5u\x1B[57;5u", {}}, // the BIOS has no Ctrl+1 or Ctrl+9
        {"\x1B[99;5u", {0x2E03}},     // Ctrl+C as a key, not a signal
        {"\x1B[97;2u", {0x1E41}},
        {"\x1B[97;1:3u", {}}, // a release
    });
}

TEST(KeyDecoder, Keypad) {
    expect_cases({
        {"\x1BOM\x1BOk\x1BOm\x1BOj\x1BOo", {0xE00D, 0x4E2B, 0x4A2D, 0x372A, 0xE02F}},
        {"\x1BO5M", {0xE00A}}, // tmux Ctrl+keypad Enter
        {"\x1BOw\x1BOp\x1BOn\x1BOu\x1BOE\x1B[E", {0x4700, 0x5200, 0x5300, 0x4CF0, 0x4CF0, 0x4CF0}},
        {"\x1B[57414u\x1B[57419u\x1B[57406u\x1B[57423;5u", {0xE00D, 0x4800, 0x4737, 0x7700}},
        {"\x1B[57409u\x1B[57426u\x1B[57410u", {0x532E, 0x5300, 0xE02F}},
        // kitty has applied Num Lock and Shift already: Shift+7 under Num Lock is KP_HOME, the
        // cursor key, and Shift+7 without it KP_7, the digit; Shift does not reverse them again.
        {"\x1B[57423;130u\x1B[57424;130u\x1B[57426;130u", {0x4700, 0x4F00, 0x5300}},
        {"\x1B[57406;2u\x1B[57399;2u\x1B[57409;2u", {0x4737, 0x5230, 0x532E}},
    });
}

// The answers to the host's questions are no keys, whatever comes around them; an ESC P that
// does not start one is Alt+P.
TEST(KeyDecoder, TerminalAnswersAreTakenApartFromTheKeys) {
    KeyDecoder decoder;
    decoder.feed("a\x1B[?1036;2$yb\x1B[?2004;1$y\x1BP1$r2 q\x1B\\\x1BP0$r\x1B\\c\x1B[?62;22c");
    decoder.feed("\x1B[2$"); // rxvt's Shift+Insert still ends in "$"
    EXPECT_EQ(drain(decoder), (Words{0x1E61, 0x3062, 0x2E63, 0x52E0}));
    std::vector<std::string> answers;
    while (const std::optional<TerminalAnswer> answer = decoder.take_answer()) {
        answers.push_back(std::to_string(static_cast<int>(answer->kind)) + ":" +
                          std::to_string(answer->mode) + "=" + std::to_string(answer->value));
    }
    EXPECT_EQ(answers, (std::vector<std::string>{"0:1036=2", "0:2004=1", "1:0=2", "2:0=0"}));
    expect_cases({
        {"\x1BP", {0x1900}},          // Alt+P
        {"\x1BPx", {0x1900, 0x2D78}}, // Alt+P, then x
        {"\x1BP1x", {0x1900, 0x0231, 0x2D78}},
    });
    // A split answer is one answer.
    KeyDecoder split;
    for (const char c : std::string_view("\x1B[?25;1$y\x1BP1$r4 q\x1B\\")) {
        split.feed(std::string_view(&c, 1));
    }
    EXPECT_EQ(drain(split), Words{});
    ASSERT_TRUE(split.take_answer().has_value());
    EXPECT_EQ(split.take_answer()->value, 4);
}

TEST(KeyDecoder, Utf8BecomesCodePage437) {
    expect_cases({
        {"\xC3\xA9", {0x0082}},     // é
        {"\xE2\x95\x94", {0x00C9}}, // ╔
        {"\x1B\xC3\xA9", {0x0082}}, // Alt with a character beyond ASCII: Alt is dropped
    });
    DecoderOptions latin1;
    latin1.utf8 = false;
    expect_cases({{"\xE9", {0x0082}}}, latin1);
}

// A character that is no glyph of a byte from 80h up (€, β that only looks like ß, ☺ that is
// more than the symbol of 01h) comes whole, in its place among the keys, Alt before it dropped as
// for any character beyond ASCII; what is no UTF-8 is refused.
TEST(KeyDecoder, CharactersWithoutAKeyWordComeWhole) {
    KeyDecoder decoder;
    decoder.feed("a\xE2\x82\xAC\xCE\xB2"
                 "b\xFF\x1B\xE2\x82\xAC" // a byte that is never UTF-8, Alt and €
                 "c\xC3"                 // a cut one
                 "d\xE2\x98\xBA");
    EXPECT_EQ(decoder.take_key(), 0x1E61);
    EXPECT_EQ(decoder.take_character(), U'€');
    EXPECT_EQ(decoder.take_key(), std::nullopt);
    EXPECT_EQ(decoder.take_character(), U'β');
    EXPECT_EQ(decoder.take_character(), std::nullopt);
    EXPECT_EQ(decoder.take_key(), 0x3062);
    EXPECT_EQ(decoder.take_character(), U'€');
    EXPECT_EQ(decoder.take_key(), 0x2E63);
    EXPECT_EQ(decoder.take_key(), 0x2064);
    EXPECT_EQ(decoder.take_character(), U'☺');
    EXPECT_EQ(decoder.inputs_waiting(), 0u);
    EXPECT_EQ(decoder.take_refused(), 2);
    EXPECT_EQ(decoder.take_refused(), 0);
}

TEST(KeyDecoder, LoneEscapeWaitsForTheTimeout) {
    KeyDecoder decoder;
    decoder.feed("\x1B");
    EXPECT_EQ(decoder.take_key(), std::nullopt);
    EXPECT_EQ(decoder.settle_in_ms(), escape_timeout_ms);
    decoder.time_passed(escape_timeout_ms - 1);
    EXPECT_EQ(decoder.take_key(), std::nullopt);
    EXPECT_EQ(decoder.settle_in_ms(), 1);
    decoder.time_passed(1);
    EXPECT_EQ(decoder.take_key(), key::escape);
    EXPECT_EQ(decoder.settle_in_ms(), -1);
}

TEST(KeyDecoder, WhatAPauseSettles) {
    // Each sequence stops where the terminal paused.
    expect_cases({
        {"\x1B\x1B", {key::escape, key::escape}}, // two quick presses, not Alt+Esc
        {"\x1B[", {0x1AF0}},                      // Alt+[
        {"\x1BO", {0x1800}},                      // Alt+O
        {"\x1B[1;5", {}},                         // the start of a key: dropped
        {"\x1B\x1B[", {key::escape, 0x1AF0}},
        {"\xC3", {}},
    });
}

TEST(KeyDecoder, AnySplitGivesTheSameKeys) {
    const std::string stream =
        "x\x1B[1;5A\x1BOP\xE2\x95\x94\x1B[200~a\r\nb\xC3\xA9\x1B[20x\x1B[201~\x1B[97;5u\x1B"
        "a"
        "\x1B[[A\x1B\x1B[B\x1B[13;5uz";
    KeyDecoder once;
    once.feed(stream);
    once.time_passed(escape_timeout_ms);
    const std::string whole = inputs(once);
    ASSERT_EQ(whole, "2D78 8DE0 3B00 00C9 [a\r\nb\x82\x1B[20x] 1E01 1E00 3B00 A000 1C0A 2C7A ");
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        KeyDecoder decoder;
        decoder.feed(std::string_view(stream).substr(0, cut));
        decoder.feed(std::string_view(stream).substr(cut));
        decoder.time_passed(escape_timeout_ms);
        EXPECT_EQ(inputs(decoder), whole) << "cut at " << cut;
    }
    KeyDecoder bytewise;
    for (const char c : stream) {
        bytewise.feed(std::string_view(&c, 1));
        bytewise.time_passed(escape_timeout_ms / 5);
    }
    bytewise.time_passed(escape_timeout_ms);
    EXPECT_EQ(inputs(bytewise), whole);
}

TEST(KeyDecoder, KeysAroundABrokenSequenceAreKept) {
    expect_cases({
        {"a\x1B[1;\rb", {0x1E61, key::enter, 0x3062}}, // a control byte inside a CSI
        {"\x1B[1;5\x1B[Bc", {key::down, 0x2E63}},      // a new ESC inside a CSI
        {"\x1B[\x7F", {0x1AF0, key::backspace}},
        {"\x1BO\r", {0x1800, key::enter}},
        {"\x1B[?1;2c\x1B[24;80R\x1B[I\x1B[>4;1m"
         "d",
         {0x2064}},              // replies are no keys
        {"\x1B[99Xe", {0x1265}}, // an unknown final
        {"\x1B[[Zf", {0x2C5A, 0x2166}},
    });
}

TEST(KeyDecoder, AnOverlongSequenceIsDroppedWithoutGrowing) {
    KeyDecoder decoder;
    decoder.feed("\x1B[");
    for (int i = 0; i < 100000; ++i) {
        decoder.feed("1;");
    }
    decoder.feed("Ag");
    EXPECT_EQ(drain(decoder), Words{0x2267});
    decoder.feed("\x1B[");
    for (int i = 0; i < 1000; ++i) {
        decoder.feed("9");
    }
    decoder.time_passed(escape_timeout_ms);
    decoder.feed("h");
    EXPECT_EQ(drain(decoder), Words{0x2368});
}

TEST(KeyDecoder, APasteIsOneInputBetweenTheKeys) {
    struct PasteCase {
        std::string_view bytes;
        const char* inputs;
        int beeps;
    };
    // clang-format off
    const PasteCase cases[] = {
        // Every line end becomes CR LF; tabs and other control characters stay, NUL goes.
        {"q\x1B[200~a\r\nb\nc\rd\r\r\ne\t\x01\x00\x1B[201~\r\n"sv,
         "1071 [a\r\nb\r\nc\r\nd\r\n\r\ne\t\x01] 1C0D 240A ", 0},
        // UTF-8 in code page 437; without a glyph (the euro sign, broken UTF-8) or with the
        // glyph of a line end (U+266A is 0Dh) a character is left out, with one beep in all.
        {"\x1B[200~\xC3\xA9\xE2\x82\xAC\xE2\x99\xAA\xC3x\xE2\x95\x94\x1B[201~",
         "[\x82x\xC9] ", 1},
        // What looks like the start of the end is text when it breaks off.
        {"\x1B[200~\x1B\x1B[2\x1B[20y\x1B[201~", "[\x1B\x1B[2\x1B[20y] ", 0},
        {"\x1B[200~\x1B[201~a", "[] 1E61 ", 0},
        // An Esc before the paste stays a key of its own.
        {"\x1B\x1B[200~z\x1B[201~", "011B [z] ", 0},
    };
    // clang-format on
    for (const PasteCase& c : cases) {
        KeyDecoder decoder;
        decoder.feed(c.bytes);
        EXPECT_FALSE(decoder.in_paste());
        EXPECT_EQ(inputs(decoder), c.inputs) << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(decoder.take_refused(), c.beeps);
    }
    DecoderOptions latin1;
    latin1.utf8 = false;
    KeyDecoder decoder(latin1);
    decoder.feed("\x1B[200~\xE9\x80\x1B[201~");
    EXPECT_EQ(inputs(decoder), "[\x82] ");
}

TEST(KeyDecoder, APasteWhoseEndIsLostEndsAfterAPause) {
    KeyDecoder decoder;
    decoder.feed("\x1B[200~ab");
    decoder.time_passed(escape_timeout_ms);
    EXPECT_TRUE(decoder.in_paste()) << "a short pause is part of a paste";
    EXPECT_EQ(decoder.settle_in_ms(), paste_timeout_ms - escape_timeout_ms);
    decoder.feed("c");
    decoder.time_passed(paste_timeout_ms);
    EXPECT_FALSE(decoder.in_paste());
    decoder.feed("d\x1B[201~");
    EXPECT_EQ(inputs(decoder), "[abc] 2064 ");
}

TEST(KeyDecoder, APasteLongerThanTheLimitIsCut) {
    KeyDecoder decoder;
    decoder.feed("\x1B[200~");
    const std::string piece(4096, 'x');
    for (size_t fed = 0; fed <= paste_bytes_max; fed += piece.size()) {
        decoder.feed(piece);
    }
    decoder.feed("\x1B[201~y");
    const std::optional<Paste> paste = decoder.take_paste();
    ASSERT_TRUE(paste);
    EXPECT_TRUE(paste->cut);
    EXPECT_EQ(paste->text.size(), paste_bytes_max);
    EXPECT_EQ(decoder.take_key(), 0x1579);
}

TEST(KeyDecoder, MouseReportsInTheSgrAndTheX10Form) {
    struct MouseCase {
        std::string_view bytes;
        const char* inputs;
    };
    // clang-format off
    const MouseCase cases[] = {
        // SGR: CSI < code ; column ; row, M for a press or a move and m for a release.
        {"\x1B[<0;10;5M\x1B[<0;10;5m", "{P L 4,9} {R L 4,9} "},
        {"\x1B[<32;11;5M", "{M L 4,10} "},
        {"\x1B[<1;1;1M\x1B[<2;1;1M\x1B[<34;2;1M", "{P M 0,0} {P R 0,0} {M R 0,1} "},
        {"\x1B[<64;3;7M\x1B[<65;3;7M", "{P U 6,2} {P D 6,2} "},
        {"\x1B[<20;2;2M", "{P L 1,1} "},                 // Shift and Ctrl are no other click
        {"\x1B[<0;300;100M", "{P L 99,299} "},            // beyond what X10 can say
        // What TARN has no use for is read and dropped: a move with no button, the sideways
        // wheel, the further buttons, a cell of 0.
        {"\x1B[<35;5;5M\x1B[<66;1;1M\x1B[<128;1;1M\x1B[<0;0;4M\x1B[<0;4Ma", "1E61 "},
        // X10: CSI M and three bytes, each 32 more than the code, the column and the row.
        {"\x1B[M !!\x1B[M#!!", "{P L 0,0} {R ? 0,0} "},
        {"\x1B[M@*%", "{M L 4,9} "},
        {"\x1B[M`!!\x1B[Ma!!", "{P U 0,0} {P D 0,0} "},
        {"\x1B[M \xFF\xFF", "{P L 222,222} "},         // bytes that are no UTF-8
        {"\x1B[M  !", ""},                                // a column of 0
        // Keys around them are kept; a code below 32 says nothing, and its three bytes go.
        {"a\x1B[<0;2;2Mb\x1B[M\x1B!!c", "1E61 {P L 1,1} 3062 2E63 "},
    };
    // clang-format on
    for (const MouseCase& c : cases) {
        KeyDecoder decoder;
        decoder.feed(c.bytes);
        decoder.time_passed(escape_timeout_ms);
        EXPECT_EQ(inputs(decoder), c.inputs) << testing::PrintToString(std::string(c.bytes));
    }
    // Any split gives the same; an X10 report cut short by a pause is dropped whole.
    const std::string stream = "\x1B[<32;11;5M\x1B[M@*%z";
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        KeyDecoder decoder;
        decoder.feed(std::string_view(stream).substr(0, cut));
        decoder.feed(std::string_view(stream).substr(cut));
        EXPECT_EQ(inputs(decoder), "{M L 4,10} {M L 4,9} 2C7A ") << "cut at " << cut;
    }
    KeyDecoder decoder;
    decoder.feed("\x1B[M ");
    decoder.time_passed(escape_timeout_ms);
    decoder.feed("!q");
    EXPECT_EQ(inputs(decoder), "0221 1071 ");
}

TEST(KeyDecoder, KeptBytesPassAMouseReportOnToTheProgramThatAskedForIt) {
    KeyDecoder decoder;
    decoder.keep_bytes(true);
    decoder.feed("\x1B[<0;2;2M\x1B[M !!a");
    EXPECT_FALSE(decoder.mouse_waiting());
    const std::optional<KeyPassage> report = decoder.take_passage();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->bytes, "\x1B[<0;2;2M\x1B[M !!");
    EXPECT_EQ(report->word, std::nullopt);
    EXPECT_EQ(decoder.take_passage()->word, 0x1E61);
}

TEST(KeyDecoder, LockFlagsFromTheKittyProtocol) {
    KeyDecoder decoder;
    decoder.feed("\x1B[97;197u");
    EXPECT_EQ(decoder.lock_flags(), std::nullopt); // not before the terminal answered the query
    decoder.feed("\x1B[?1u");
    EXPECT_TRUE(decoder.keyboard_protocol_active());
    decoder.feed("\x1B[97;197u");
    EXPECT_EQ(decoder.lock_flags(), shift_caps_lock | shift_num_lock);
    decoder.feed("\x1B[1;129A");
    EXPECT_EQ(decoder.lock_flags(), shift_num_lock);
    decoder.feed("\x1B[A");
    EXPECT_EQ(decoder.lock_flags(), 0);
    EXPECT_EQ(drain(decoder), (Words{0x1E01, 0x1E01, key::up, key::up}));
}

TEST(KeyDecoder, HeldModifiersFromTheConsoleReachTheCursorKeys) {
    KeyDecoder decoder;
    decoder.set_held_modifiers(modifier_ctrl);
    decoder.feed("\x1B[D\x1B[6~\x1B[1~a\x1B[[A\x1B[1;2C");
    EXPECT_EQ(drain(decoder), (Words{key::ctrl_left, key::ctrl_page_down, key::ctrl_home, 0x1E61,
                                     key::f1, key::right}));
}

namespace {

// The passages of the bytes, fed in two pieces cut at `cut` and followed by a pause.
std::vector<KeyPassage> passages_of(std::string_view bytes, size_t cut) {
    KeyDecoder decoder;
    decoder.keep_bytes(true);
    decoder.feed(bytes.substr(0, cut));
    decoder.feed(bytes.substr(cut));
    decoder.time_passed(escape_timeout_ms);
    EXPECT_EQ(decoder.take_key(), std::nullopt);
    std::vector<KeyPassage> passages;
    while (std::optional<KeyPassage> passage = decoder.take_passage()) {
        passages.push_back(std::move(*passage));
    }
    return passages;
}

} // namespace

// Keeping the bytes, every byte read comes out again, in order and unchanged, each key with the
// bytes it was read from, and the keys are those read without the bytes.
// While the bytes are kept, a paste passes as the bytes it came in, brackets and all, with no key:
// the program they go to asked for the brackets, and no keyboard hook takes a paste for typing.
TEST(KeyDecoder, PassagesKeepEveryByteWithItsKey) {
    const std::string stream = "a\x1BOA\x1B[1;2P\xE2\x82\xAC\x1B[?1;2c\x1B[200~x\r\ny\x1B[201~"
                               "\x1B[1;5\rb\xC3\xA9\x1B";
    struct Passage {
        std::string bytes;
        std::optional<uint16_t> word;
    };
    const std::vector<Passage> expected = {
        {"a", 0x1E61},
        {"\x1BOA", key::up},
        {"\x1B[1;2P", key::shift_f1},
        // No key: together.
        {"\xE2\x82\xAC\x1B[?1;2c\x1B[200~x\r\ny\x1B[201~\x1B[1;5", std::nullopt},
        {"\r", key::enter},
        {"b", 0x3062},
        {"\xC3\xA9", 0x0082},
        {"\x1B", key::escape},
    };
    Words keys;
    for (const Passage& passage : expected) {
        if (passage.word) {
            keys.push_back(*passage.word);
        }
    }
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        std::string bytes;
        Words words;
        for (const KeyPassage& passage : passages_of(stream, cut)) {
            EXPECT_FALSE(passage.bytes.empty());
            bytes += passage.bytes;
            if (passage.word) {
                words.push_back(*passage.word);
            }
        }
        EXPECT_EQ(bytes, stream) << "cut at " << cut;
        EXPECT_EQ(hex(words), hex(keys)) << "cut at " << cut;
    }
    const std::vector<KeyPassage> got = passages_of(stream, stream.size());
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].bytes, expected[i].bytes) << i;
        EXPECT_EQ(got[i].word, expected[i].word) << i;
    }
}

TEST(KeyDecoder, KeepingBytesBeginsAndEndsBetweenKeys) {
    KeyDecoder decoder;
    decoder.feed("a\x1B[");
    decoder.keep_bytes(true);
    decoder.feed("Ab");
    // The key read before waits as a key; the sequence begun before comes whole with its bytes.
    EXPECT_EQ(decoder.take_key(), 0x1E61);
    std::optional<KeyPassage> up = decoder.take_passage();
    ASSERT_TRUE(up);
    EXPECT_EQ(up->bytes, "\x1B[A");
    EXPECT_EQ(up->word, key::up);
    decoder.feed("\x1B[1");
    EXPECT_EQ(decoder.take_unfinished(), "\x1B[1");
    EXPECT_EQ(decoder.settle_in_ms(), -1);
    decoder.keep_bytes(false); // the passage of "b" is dropped
    decoder.feed("c");
    EXPECT_EQ(decoder.take_passage(), std::nullopt);
    EXPECT_EQ(drain(decoder), Words{0x2E63});
}
