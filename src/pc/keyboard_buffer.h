// The BIOS keyboard buffer: a ring of 16 key words of which at most 15 hold keys, and the hook
// point at which every stored key is offered to a handler (the macro recorder attaches there).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace pc {

class KeyboardBuffer;

// Called after the BIOS has stored a key word at the tail of the ring. The hook may take the key
// away again, or put other keys in its place, through the buffer's operations.
class KeyboardHook {
  public:
    virtual ~KeyboardHook() = default;
    virtual void key_stored(KeyboardBuffer& buffer, uint16_t key_word) = 0;
};

class KeyboardBuffer {
  public:
    static constexpr int slots = 16;
    static constexpr int capacity = slots - 1;

    // Stores a key word at the tail as the keyboard interrupt does, then offers it to the hook.
    // Returns false, storing nothing, when the ring already holds 15 keys.
    bool store(uint16_t key_word);

    // Puts a key word at the tail without offering it to the hook (used by hooks themselves).
    bool put(uint16_t key_word);
    // Takes the key word of the head away.
    std::optional<uint16_t> take();
    // The key word at the head, left in place.
    std::optional<uint16_t> peek() const;
    // Removes the key word that was stored last (at the tail).
    std::optional<uint16_t> drop_last();
    void clear() { m_head = m_tail = 0; }

    int count() const { return (m_tail - m_head + slots) % slots; }
    bool empty() const { return m_head == m_tail; }
    bool full() const { return count() == capacity; }

    void set_hook(KeyboardHook* hook) { m_hook = hook; }
    KeyboardHook* hook() const { return m_hook; }

  private:
    std::array<uint16_t, slots> m_words{}; // the ring of key words: scan code high, character low
    int m_head = 0;                        // next word to be read
    int m_tail = 0;                        // where the next key is stored
    KeyboardHook* m_hook = nullptr;        // the handler chained into the keyboard interrupt
};

} // namespace pc
