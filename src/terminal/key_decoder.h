// The key decoder: a state machine that turns the bytes a terminal sends (xterm, rxvt, tmux, the
// Linux console, modifyOtherKeys and the kitty keyboard protocol, UTF-8 text) into BIOS key words,
// a bracketed paste into one paste, and the reports of the mouse (the SGR form, and the older X10
// form of three bytes) into mouse reports, in the order in which they came. It knows no clock and
// no file: the host feeds it bytes and tells it how much time passed without input, which is how a
// lone Esc is told from the start of a sequence.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "pc/mouse_report.h"
#include "pc/paste.h"
#include "pc/user_input.h"
#include "terminal/terminal_keys.h"

namespace pc {

// How long an incomplete sequence waits for its next byte before it is taken as typed keys (a
// lone ESC as Esc, ESC and one byte as Alt with that key).
inline constexpr int escape_timeout_ms = 25;
// How long a paste waits for its next byte before it is taken as ended: a terminal sends a paste
// at once, and a paste whose end was lost must not swallow the keys typed after it.
inline constexpr int paste_timeout_ms = 1000;

// How a terminal numbers its shifted function keys (CSI n ~), where the families differ.
enum class FunctionKeys : uint8_t {
    Xterm,   // CSI 23~ and 24~ are F11 and F12 (Shift+F1 is CSI 1;2P)
    Rxvt,    // CSI 23~ and 24~ are Shift+F1 and Shift+F2 (and F11, F12), CSI 25~ to 34~ Shift+F3
             // to Shift+F10
    Console, // the Linux console: CSI 25~ to 34~ are Shift+F1 to Shift+F8
};

// A stretch of the terminal's bytes and the key word it gave, for a host that passes the bytes on
// (to a program on a pseudo-terminal) rather than the keys.
struct KeyPassage {
    std::string bytes;
    std::optional<uint16_t> word; // nothing: bytes that are no key (a reply, the brackets of a
                                  // paste, a character the BIOS has no word for)
};

// An answer of the terminal to a question the host asked, found among the keys.
struct TerminalAnswer {
    enum class Kind : uint8_t {
        Mode,             // DECRQM: mode is the mode's number, value its state (Ps)
        CursorShape,      // DECRQSS for DECSCUSR: value is the shape (Ps)
        DeviceAttributes, // the answer to CSI c
    };
    Kind kind = Kind::DeviceAttributes;
    int mode = 0;
    int value = 0;
};

struct DecoderOptions {
    uint8_t erase_byte = 0x7F; // the byte Backspace sends (the terminal's VERASE)
    bool utf8 = true; // bytes of 80h and up are UTF-8; otherwise each is a Latin-1 character
    FunctionKeys function_keys = FunctionKeys::Xterm;
};

class KeyDecoder {
  public:
    explicit KeyDecoder(DecoderOptions options = {});

    // Takes bytes as they were read; any split of a sequence across calls is fine.
    void feed(std::string_view bytes);
    // elapsed_ms passed without input since the last bytes (or the last call). An incomplete
    // sequence that waited escape_timeout_ms in all is settled, and so is a paste that waited
    // paste_timeout_ms for its end.
    void time_passed(int elapsed_ms);
    // Milliseconds until an incomplete sequence or paste is settled; -1 when none waits.
    int settle_in_ms() const;

    // The modifiers held down on a terminal that leaves them out of the cursor and editing keys
    // (the Linux console, where the host asks the kernel): they are added to those keys when a
    // sequence carries no modifier of its own.
    void set_held_modifiers(uint8_t modifiers) { m_held_modifiers = modifiers; }

    // The next decoded key word, oldest first; nothing when a paste or a mouse report comes
    // before it.
    std::optional<uint16_t> take_key();
    // The character typed that no key word holds, when it comes next.
    std::optional<char32_t> take_character();
    bool character_waiting() const { return next_is(UserInput::Kind::Character); }
    // The paste that comes next, before any key decoded after it.
    std::optional<Paste> take_paste();
    bool paste_waiting() const { return next_is(UserInput::Kind::Paste); }
    // The mouse report that comes next. (While the bytes are kept, a report passes as bytes
    // without a key, as a program that asked for the mouse reads it.)
    std::optional<MouseReport> take_mouse_report();
    bool mouse_waiting() const { return next_is(UserInput::Kind::Mouse); }
    // Keys, pastes and mouse reports decoded and not yet taken.
    size_t inputs_waiting() const { return m_inputs.size(); }
    // Characters refused (broken UTF-8, a modifier with a character code page 437 lacks) since
    // the last call; each deserves the warning beep (a paste counts once, however many it left
    // out).
    int take_refused();

    // From now on (on) each key comes with the bytes it was read from, through take_passage();
    // take_key() then finds only the keys decoded before. Off: keys alone again, and passages
    // not yet taken are dropped.
    void keep_bytes(bool on);
    // The oldest bytes read and their key, while keep_bytes is on; bytes that are no key come
    // together in one passage.
    std::optional<KeyPassage> take_passage();
    // The bytes of a sequence or character not yet complete, taken out of the decoder.
    std::string take_unfinished();

    // The lock-key bits (shift_caps_lock, shift_num_lock) as the kitty keyboard protocol last
    // reported them; nothing before the terminal said it speaks the protocol.
    std::optional<uint8_t> lock_flags() const { return m_lock_flags; }
    // Whether the terminal answered the kitty protocol's query.
    bool keyboard_protocol_active() const { return m_keyboard_protocol; }
    // The oldest answer to the host's questions not yet taken (modes, the cursor's shape, the
    // device attributes); their bytes give no key.
    std::optional<TerminalAnswer> take_answer();
    bool in_paste() const { return m_paste; }

  private:
    enum class Status { Incomplete, Complete, Invalid };
    struct Parsed {
        Status status = Status::Invalid;
        size_t length = 0;             // bytes used, for Complete and Invalid
        std::optional<KeyEvent> event; // the key, when there is one
        std::optional<uint16_t> word;  // or the word straight away (ESC with a byte)
        bool paste_starts = false;     // CSI 200~: the bytes after it are a paste
        std::optional<MouseReport> mouse = std::nullopt; // or a report of the mouse
    };

    // The input that comes next when it is of the kind, taken away.
    std::optional<UserInput> take_next(UserInput::Kind kind);
    bool next_is(UserInput::Kind kind) const {
        return !m_inputs.empty() && m_inputs.front().kind == kind;
    }

    static Parsed incomplete();
    static Parsed invalid(size_t length);
    static Parsed found_key(size_t length, std::optional<KeyEvent> event);
    static Parsed found_word(size_t length, std::optional<uint16_t> word);
    static Parsed found_mouse(size_t length, std::optional<MouseReport> report);

    void take_byte(uint8_t byte);
    void paste_byte(uint8_t byte);
    void keep_pasted(std::string_view bytes);
    void end_paste();
    void process_pending(bool at_end);
    void plain_byte(uint8_t byte);
    Parsed parse_escape(std::string_view bytes, bool at_end);
    Parsed parse_csi(std::string_view bytes, bool at_end);
    Parsed parse_ss3(std::string_view bytes, bool at_end);
    // ESC P: a DECRQSS answer (ESC P 1 $ r ... ESC \), or Alt+P.
    Parsed parse_status_report(std::string_view bytes, bool at_end);
    void note_answer(const TerminalAnswer& answer);
    Parsed parse_utf8(std::string_view bytes, bool at_end) const;
    std::optional<KeyEvent> csi_event(std::string_view body, char final_byte);
    void passed(std::string_view bytes, size_t keys_before);
    void emit(const KeyEvent& event);
    void emit_word(uint16_t word);
    void emit_mouse(const MouseReport& report);
    void note_modifiers(long parameter);
    uint8_t held_for(TerminalKey key) const;

    DecoderOptions m_options;
    std::string m_pending;          // the bytes of a sequence or character not yet complete
    bool m_skipping = false;        // dropping the rest of an overlong CSI up to its final byte
    int m_idle_ms = 0;              // time without input while m_pending or a paste waits
    std::deque<UserInput> m_inputs; // decoded, not yet taken
    int m_refused = 0;              // characters without a code page 437 byte
    bool m_paste = false;           // between CSI 200~ and CSI 201~
    std::string m_pasted;           // the bytes of the paste so far, as the terminal sent them
    bool m_paste_cut = false;       // the paste went on beyond paste_bytes_max
    size_t m_paste_end_seen = 0;    // bytes of CSI 201~ seen last, held back from m_pasted
    bool m_keyboard_protocol = false;
    std::optional<uint8_t> m_lock_flags;
    uint8_t m_held_modifiers = 0;
    bool m_keep_bytes = false;
    std::deque<KeyPassage> m_passages; // while m_keep_bytes: decoded, not yet taken
    std::deque<TerminalAnswer> m_answers;
};

} // namespace pc
