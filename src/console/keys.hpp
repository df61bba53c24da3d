#pragma once
// Keys as the program sees them, and the queue of keys typed ahead.

#include <cstdint>
#include <deque>
#include <optional>

namespace lendscan {

// The keys that have no character of their own. Only the line editor tells them apart.
enum class KeyName : std::uint8_t {
  kNone = 0,  // the key has a character
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kCtrlHome,
  kCtrlEnd,
  kCtrlLeft,
  kCtrlRight,
  kCtrlEnter,
  kFunction,  // F1 to F12 and the like
  kOther,     // any other key without a character: Alt combinations, unknown sequences, byte 0
};

// One key press: a character (code 1 to 255) or a key without a character.
class Key {
 public:
  static constexpr Key character(std::uint8_t code) noexcept {
    return code == 0 ? Key(0, KeyName::kOther) : Key(code, KeyName::kNone);
  }
  static constexpr Key named(KeyName name) noexcept { return Key(0, name); }

  static constexpr Key enter() noexcept { return character(13); }
  static constexpr Key escape() noexcept { return character(27); }
  static constexpr Key backspace() noexcept { return character(8); }
  static constexpr Key left() noexcept { return named(KeyName::kLeft); }
  static constexpr Key right() noexcept { return named(KeyName::kRight); }
  static constexpr Key end() noexcept { return named(KeyName::kEnd); }
  static constexpr Key insert() noexcept { return named(KeyName::kInsert); }
  static constexpr Key del() noexcept { return named(KeyName::kDelete); }

  constexpr bool has_character() const noexcept { return name_ == KeyName::kNone; }
  // The character's code; 0 for a key without a character.
  constexpr std::uint8_t code() const noexcept { return code_; }
  constexpr KeyName name() const noexcept { return name_; }

  friend constexpr bool operator==(Key, Key) noexcept = default;

 private:
  constexpr Key(std::uint8_t code, KeyName name) noexcept : code_(code), name_(name) {}

  std::uint8_t code_;
  KeyName name_;
};

inline constexpr std::uint8_t kBreakCode = 3;  // Ctrl-C and Ctrl-Break arrive as this character

// a to z become A to Z; every other code, those above 127 included, stays as it is.
constexpr std::uint8_t upcase_char(std::uint8_t code) noexcept {
  return (code >= 97 && code <= 122) ? static_cast<std::uint8_t>(code - 32) : code;
}

// Keys typed ahead, in order, and the pending-break mark, which the next read takes first.
class KeyQueue {
 public:
  void push(Key key) { keys_.push_back(key); }
  void set_break() noexcept { break_pending_ = true; }
  bool empty() const noexcept { return keys_.empty() && !break_pending_; }

  // The pending break as the character 3, else the oldest key typed ahead, else nothing.
  std::optional<Key> take() {
    if (break_pending_) {
      break_pending_ = false;
      return Key::character(kBreakCode);
    }
    if (keys_.empty()) return std::nullopt;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  std::deque<Key> keys_;
  bool break_pending_ = false;
};

// The keyboard under the console, implemented by each front end.
class KeyPort {
 public:
  virtual ~KeyPort() = default;
  // Moves the keys that are ready, and a pending break, into the queue. With `wait`, first
  // waits until there is at least one (and shows the screen as it stands). Returns false when
  // input has ended and nothing more will come.
  virtual bool collect(KeyQueue& queue, bool wait) = 0;
  // True when keys come a line at a time, each line ended by its Enter: a terminal's own line
  // editing (plain mode), where even a one-key answer is typed as a line.
  virtual bool sends_lines() const { return false; }
};

}  // namespace lendscan
