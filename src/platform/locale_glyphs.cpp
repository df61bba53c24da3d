// The cells' glyphs in the locale's encoding.
#include "platform/locale_glyphs.hpp"

#include <climits>
#include <cstdint>
#include <cwchar>

#include "platform/cp437.hpp"

namespace lendscan {

LocaleGlyphs locale_glyphs() {
  LocaleGlyphs glyphs;
  for (std::size_t byte = 0; byte < 256; ++byte) {
    auto glyph = static_cast<wchar_t>(cp437_glyph(static_cast<std::uint8_t>(byte)));
    char text[MB_LEN_MAX];
    std::mbstate_t state{};
    std::size_t length = std::wcrtomb(text, glyph, &state);
    // A glyph this locale cannot show, or one that would not take exactly one cell.
    if (length == static_cast<std::size_t>(-1) || ::wcwidth(glyph) != 1) {
      glyph = L'?';
      text[0] = '?';
      length = 1;
    }
    glyphs.wide[byte] = glyph;
    glyphs.text[byte].assign(text, length);
  }
  return glyphs;
}

}  // namespace lendscan
