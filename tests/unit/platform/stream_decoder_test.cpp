// Stream mode's bytes as keys: every terminal key sequence the stream knows, the unknown and
// cut-off ones, the Enter pairs and a lone Escape, in one table.
#include "platform/stream_decoder.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lendscan {

// "'a'", "13" or "key 5" in failure messages.
void PrintTo(const Key& key, std::ostream* os) {
  if (!key.has_character()) {
    *os << "key " << static_cast<int>(key.name());
  } else if (key.code() > 32 && key.code() < 127) {
    *os << "'" << static_cast<char>(key.code()) << "'";
  } else {
    *os << static_cast<int>(key.code());
  }
}

namespace {

// The keys of the bytes, the whole input at once, with the end of input after them.
std::vector<Key> decode(std::string_view bytes) {
  StreamDecoder decoder;
  KeyQueue queue;
  for (const char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), queue);
  decoder.finish(queue);
  std::vector<Key> keys;
  while (auto key = queue.take()) keys.push_back(*key);
  return keys;
}

Key ch(char c) {
  return Key::character(static_cast<std::uint8_t>(c));
}
Key named(KeyName name) {
  return Key::named(name);
}

TEST(StreamDecoder, TurnsBytesIntoKeys) {
  using enum KeyName;
  const Key enter = Key::enter();
  const Key escape = Key::escape();
  const Key other = named(kOther);
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      // Each byte is the key of its character; byte 0 has none.
      {"a", {ch('a')}},
      {"\x03\x08\x7F", {ch(3), ch(8), ch(127)}},
      {"\x1C\x1D\x0E\x05\x12", {ch(28), ch(29), ch(14), ch(5), ch(18)}},
      {"\x80\xFF", {Key::character(128), Key::character(255)}},
      {std::string_view("\0", 1), {other}},
      // CR or LF is Enter; CR directly followed by LF is one.
      {"\r", {enter}},
      {"\n", {enter}},
      {"\r\n", {enter}},
      {"\r\r\n", {enter, enter}},
      {"\r\n\n", {enter, enter}},
      {"\n\r", {enter, enter}},
      {"\rx\n", {enter, ch('x'), enter}},
      // The sequences of the terminal's keys.
      {"\x1B[A", {named(kUp)}},
      {"\x1B[B", {named(kDown)}},
      {"\x1B[C", {named(kRight)}},
      {"\x1B[D", {named(kLeft)}},
      {"\x1B[H", {named(kHome)}},
      {"\x1B[1~", {named(kHome)}},
      {"\x1B[F", {named(kEnd)}},
      {"\x1B[4~", {named(kEnd)}},
      {"\x1B[2~", {named(kInsert)}},
      {"\x1B[3~", {named(kDelete)}},
      {"\x1B[5~", {named(kPageUp)}},
      {"\x1B[6~", {named(kPageDown)}},
      {"\x1BOP\x1BOQ\x1BOR\x1BOS",
       {named(kFunction), named(kFunction), named(kFunction), named(kFunction)}},
      {"\x1B[1;5F", {named(kCtrlEnd)}},
      {"\x1B[1;5H", {named(kCtrlHome)}},
      {"\x1B[1;5D", {named(kCtrlLeft)}},
      {"\x1B[1;5C", {named(kCtrlRight)}},
      {"\x1B[Ax\x1B[B", {named(kUp), ch('x'), named(kDown)}},
      // Any other Escape is the Escape key, also the last byte of the input.
      {"\x1B", {escape}},
      {"a\x1B", {ch('a'), escape}},
      {"\x1Bx", {escape, ch('x')}},
      {"\x1B\x1B[A", {escape, named(kUp)}},
      {"\x1B\r\n", {escape, enter}},
      // A sequence not listed is one key without a character.
      {"\x1B[Z", {other}},
      {"\x1B[7~", {other}},
      {"\x1B[15~", {other}},
      {"\x1B[1;2A", {other}},
      {"\x1BOA", {other}},
      // A sequence cut off by the end of input is one too; one broken by a byte that cannot
      // belong to it is one, and the byte is read as a key of its own.
      {"\x1B[", {other}},
      {"\x1B[1;5", {other}},
      {"\x1BO", {other}},
      {"\x1B[1\r", {other, enter}},
      {"\x1B[\x1B[A", {other, named(kUp)}},
      {"\x1BO\r\n", {other, enter}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(StreamDecoder, AnOverlongSequenceIsOneUnknownKey) {
  const Key other = named(KeyName::kOther);
  const std::string ones(100000, '1');
  struct Case {
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      // However long, one key; what follows it is read as it stands.
      {"\x1B[" + ones + "~x", {other, ch('x')}},
      {"\x1B[1;" + ones + "5F\x1B[1;5F", {other, named(KeyName::kCtrlEnd)}},
      {"\x1B[" + ones, {other}},
      {"\x1B[" + ones + "\r", {other, Key::enter()}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decode(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
  }
}

}  // namespace
}  // namespace lendscan
