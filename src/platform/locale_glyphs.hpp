#pragma once
// What each byte of a screen cell is drawn as on today's terminals: its code page 437 glyph,
// in the encoding of the current locale, or "?" where the locale cannot show it in one cell.

#include <array>
#include <string>

namespace lendscan {

struct LocaleGlyphs {
  std::array<wchar_t, 256> wide{};    // the glyph of each byte as a wide character
  std::array<std::string, 256> text;  // the same, as the locale's multibyte text
};

// The glyphs for the current LC_CTYPE.
LocaleGlyphs locale_glyphs();

}  // namespace lendscan
