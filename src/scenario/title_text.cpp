// A title's characters: the Unicode text of files and exports, and the program's bytes, one
// per character.
#include "console/utf8.hpp"
#include "inputs/input_rules.hpp"
#include "scenario/scenario.hpp"

namespace lendscan {

namespace {

// The code points of UTF-8 text. The TOML reader has checked a file's; a malformed sequence in
// a --title decodes to some code point, which the character set then takes or refuses.
std::u32string code_points(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length && i + k < text.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    out.push_back(c);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

TitleText title_from_text(std::string_view text, const CharacterSet& characters) {
  TitleText title;
  for (const char32_t c : code_points(text)) {
    const auto byte = characters.byte_of(c);
    if (!byte) return {{}, "holds a character that the screen cannot show"};
    title.bytes.push_back(static_cast<char>(*byte));
  }
  if (title.bytes.size() > kMaxTitleLength) return {{}, "is longer than 40 characters"};
  return title;
}

std::string title_as_text(std::string_view title, const CharacterSet& characters) {
  std::string text;
  for (const char byte : title) {
    append_utf8(text, characters.glyph_of(static_cast<std::uint8_t>(byte)));
  }
  return text;
}

}  // namespace lendscan
