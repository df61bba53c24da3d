// Key mapping of the terminal front end.
#include "platform/terminal_keys.hpp"

#include <cstdlib>

#include "platform/cp437.hpp"
#include "platform/curses_library.hpp"

namespace lendscan {

namespace {

// The code ncurses gives the key that the terminal description names `capability`.
int code_of(const char* capability) {
  const char* sequence = curses().tigetstr(capability);
  if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) return -1;
  const int code = curses().key_defined(sequence);
  return code > 0 ? code : -1;
}

// A code that no key of this terminal has yet, for a key its description does not name.
int unused_code() {
  for (int code = KEY_MAX + 1; code <= KEY_MAX + 512; ++code) {
    char* bound = curses().keybound(code, 0);
    if (bound == nullptr) return code;
    std::free(bound);
  }
  return -1;
}

// Binds `sequence` to `code` unless the description gives it a meaning of its own; a `code`
// of -1 first becomes an unused one.
void learn(const char* sequence, int& code) {
  if (curses().key_defined(sequence) != 0) return;
  if (code < 0) code = unused_code();
  if (code >= 0) curses().define_key(sequence, code);
}

struct Sequence {
  const char* bytes;
  int code;
};

// xterm in normal mode (CSI) and application mode (SS3), vt220, the Linux console, screen and
// tmux (ESC [ 1 ~ and ESC [ 4 ~), rxvt (ESC [ 7 ~ and ESC [ 8 ~).
constexpr Sequence kKeySequences[] = {
    {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},   {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},   {"\033OD", KEY_LEFT},
    {"\033[H", KEY_HOME},  {"\033OH", KEY_HOME},  {"\033[1~", KEY_HOME},  {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},   {"\033OF", KEY_END},   {"\033[4~", KEY_END},   {"\033[8~", KEY_END},
    {"\033[2~", KEY_IC},   {"\033[3~", KEY_DC},   {"\033[5~", KEY_PPAGE}, {"\033[6~", KEY_NPAGE},
};

}  // namespace

ModifiedKeyCodes learn_key_sequences() {
  for (const auto& sequence : kKeySequences) {
    int code = sequence.code;
    learn(sequence.bytes, code);
  }
  // With the Ctrl modifier: xterm's style, which tmux also sends, and rxvt's.
  ModifiedKeyCodes codes{code_of("kHOM5"), code_of("kEND5"), code_of("kLFT5"), code_of("kRIT5")};
  learn("\033[1;5H", codes.ctrl_home);
  learn("\033[7^", codes.ctrl_home);
  learn("\033[1;5F", codes.ctrl_end);
  learn("\033[8^", codes.ctrl_end);
  learn("\033[1;5D", codes.ctrl_left);
  learn("\033Od", codes.ctrl_left);
  learn("\033[1;5C", codes.ctrl_right);
  learn("\033Oc", codes.ctrl_right);
  return codes;
}

Key key_from_character(char32_t c) noexcept {
  if (c == 13) return Key::enter();
  if (c == 8 || c == 127) return Key::backspace();  // today's Backspace key sends 127
  if (c < 127) return Key::character(static_cast<std::uint8_t>(c));
  // Only the upper half: a typed ← must not act as the Escape key whose glyph it is.
  const auto byte = cp437_byte(c);
  if (byte && *byte >= 128) return Key::character(*byte);
  return Key::named(KeyName::kOther);
}

std::optional<Key> key_from_code(int code, const ModifiedKeyCodes& modified) noexcept {
  switch (code) {
    case KEY_RESIZE:
      return std::nullopt;
    case KEY_ENTER:
      return Key::enter();
    case KEY_BACKSPACE:
      return Key::backspace();
    case KEY_DC:
      return Key::del();
    case KEY_IC:
      return Key::insert();
    case KEY_LEFT:
      return Key::left();
    case KEY_RIGHT:
      return Key::right();
    case KEY_UP:
      return Key::named(KeyName::kUp);
    case KEY_DOWN:
      return Key::named(KeyName::kDown);
    // The keypad's corners, and the editing pad's Find and Select, stand where Home, End,
    // Page Up and Page Down are.
    case KEY_HOME:
    case KEY_A1:
    case KEY_FIND:
      return Key::named(KeyName::kHome);
    case KEY_END:
    case KEY_C1:
    case KEY_SELECT:
      return Key::end();
    case KEY_PPAGE:
    case KEY_A3:
      return Key::named(KeyName::kPageUp);
    case KEY_NPAGE:
    case KEY_C3:
      return Key::named(KeyName::kPageDown);
    default:
      break;
  }
  if (code >= KEY_F0 && code <= KEY_F(63)) return Key::named(KeyName::kFunction);
  if (code == modified.ctrl_home) return Key::named(KeyName::kCtrlHome);
  if (code == modified.ctrl_end) return Key::named(KeyName::kCtrlEnd);
  if (code == modified.ctrl_left) return Key::named(KeyName::kCtrlLeft);
  if (code == modified.ctrl_right) return Key::named(KeyName::kCtrlRight);
  return Key::named(KeyName::kOther);
}

}  // namespace lendscan
