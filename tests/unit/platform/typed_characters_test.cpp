// Typed bytes as characters of the locale's encoding: whole characters, and bytes that cannot be
// used refused one by one without costing the keys after them.
#include "platform/typed_characters.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

namespace lendscan {
namespace {

// Sets LC_CTYPE for the life of the object.
class CharacterLocale {
 public:
  explicit CharacterLocale(const char* name) : saved_(std::setlocale(LC_CTYPE, nullptr)) {
    EXPECT_NE(std::setlocale(LC_CTYPE, name), nullptr) << name;
  }
  ~CharacterLocale() { std::setlocale(LC_CTYPE, saved_.c_str()); }
  CharacterLocale(const CharacterLocale&) = delete;
  CharacterLocale& operator=(const CharacterLocale&) = delete;

 private:
  std::string saved_;
};

// The keys of the bytes, typed in one go and then nothing more for a while.
std::vector<Key> type(std::string_view bytes) {
  TypedCharacters typed;
  KeyQueue queue;
  for (const char c : bytes) typed.feed(static_cast<unsigned char>(c), queue);
  typed.finish(queue);
  std::vector<Key> keys;
  while (auto key = queue.take()) keys.push_back(*key);
  return keys;
}

Key ch(unsigned char code) {
  return Key::character(code);
}
const Key refused = Key::named(KeyName::kOther);

struct Case {
  std::string_view bytes;
  std::vector<Key> keys;
};

void check(const char* locale, const std::vector<Case>& cases) {
  const CharacterLocale in(locale);
  for (const Case& c : cases) {
    EXPECT_EQ(type(c.bytes), c.keys) << locale << ": " << ::testing::PrintToString(c.bytes);
  }
}

TEST(TypedCharacters, Utf8) {
  check("C.UTF-8", {
                       {"zI", {ch('z'), ch('I')}},
                       {"\xC3\xA9", {ch(130)}},      // é
                       {"\xE2\x96\x91", {ch(176)}},  // ░
                       {"\xE2\x82\xAC", {refused}},  // €, which the PC set lacks
                       // A lead byte without its continuation, a lone continuation byte.
                       {"z\xE9iI", {ch('z'), refused, ch('i'), ch('I')}},
                       {"a\x9B"
                        "b",
                        {ch('a'), refused, ch('b')}},
                       {"\xE2\x82i", {refused, refused, ch('i')}},
                       {"\xFF\xC3\xA9", {refused, ch(130)}},
                       // Cut off: each byte begun is refused.
                       {"a\xE2\x82", {ch('a'), refused, refused}},
                       {std::string_view("\0x", 2), {refused, ch('x')}},
                   });
}

TEST(TypedCharacters, CLocaleRefusesEveryByteAbove127) {
  check("C", {
                 {"z\xE9iI", {ch('z'), refused, ch('i'), ch('I')}},
                 {"z\xC3\xA9i", {ch('z'), refused, refused, ch('i')}},
                 {"\x1B\r", {Key::escape(), Key::enter()}},
             });
}

}  // namespace
}  // namespace lendscan
