// Typed bytes to characters in the locale's encoding.
#include "platform/typed_characters.hpp"

#include <cwchar>

#include "platform/terminal_keys.hpp"

namespace lendscan {

namespace {
constexpr std::size_t kIncomplete = static_cast<std::size_t>(-2);
constexpr std::size_t kInvalid = static_cast<std::size_t>(-1);
}  // namespace

void TypedCharacters::feed(unsigned char byte, KeyQueue& queue) {
  bytes_.push_back(static_cast<char>(byte));
  decode(queue);
}

void TypedCharacters::finish(KeyQueue& queue) {
  while (!bytes_.empty()) {
    // Its first byte begins no character that can still be finished; the rest may.
    queue.push(Key::named(KeyName::kOther));
    bytes_.erase(0, 1);
    decode(queue);
  }
}

void TypedCharacters::decode(KeyQueue& queue) {
  while (!bytes_.empty()) {
    wchar_t c = 0;
    std::mbstate_t state{};
    const std::size_t used = std::mbrtowc(&c, bytes_.data(), bytes_.size(), &state);
    if (used == kIncomplete) return;
    if (used == kInvalid) {
      // The first byte is the one that cannot be used: the bytes after it start afresh.
      queue.push(Key::named(KeyName::kOther));
      bytes_.erase(0, 1);
      continue;
    }
    queue.push(key_from_character(static_cast<char32_t>(c)));
    bytes_.erase(0, used == 0 ? 1 : used);  // 0: the byte was NUL
  }
}

}  // namespace lendscan
