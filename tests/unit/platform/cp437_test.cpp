// Code page 437 both ways: control-code glyphs, the upper half, and characters it lacks.
#include "platform/cp437.hpp"

#include <gtest/gtest.h>

#include <set>

namespace lendscan {
namespace {

// Byte 255 is the no-break space and not the plain one, which keeps it apart from byte 32 on the
// way back.
TEST(Cp437, GlyphsAndBytesBothWays) {
  struct Case {
    std::uint8_t byte;
    char32_t glyph;
  };
  const Case cases[] = {
      {1, U'☺'},   {12, U'♀'},  {27, U'←'},  {65, U'A'},       {126, U'~'}, {127, U'⌂'},
      {128, U'Ç'}, {130, U'é'}, {176, U'░'}, {219, U'█'},      {224, U'α'}, {225, U'ß'},
      {239, U'∩'}, {253, U'²'}, {254, U'■'}, {255, U'\u00A0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp437_glyph(c.byte), c.glyph) << int(c.byte);
    EXPECT_EQ(cp437_byte(c.glyph), c.byte) << int(c.byte);
  }
}

// Bytes 0 and 32 share the blank, so the way back has to pick one, and byte 0 does not survive a
// round trip.
TEST(Cp437, ZeroIsShownBlankAndTheBlankIsThirtyTwo) {
  EXPECT_EQ(cp437_glyph(0), U' ');
  EXPECT_EQ(cp437_byte(U' '), 32);
}

TEST(Cp437, CharactersWithoutAByteHaveNone) {
  // Near misses must fail too: β is not the ß of byte 225, and U+0001 is not the ☺ of byte 1.
  for (const char32_t c : {U'€', U'ø', U'β', U'\u0001', U'\u01E8', U'😀'}) {
    EXPECT_FALSE(cp437_byte(c).has_value()) << static_cast<unsigned>(c);
  }
}

TEST(Cp437, EveryByteHasItsOwnGlyph) {
  std::set<char32_t> glyphs;
  // Byte 0 is left out because its blank would collide with that of byte 32.
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t glyph = cp437_glyph(static_cast<std::uint8_t>(byte));
    EXPECT_TRUE(glyphs.insert(glyph).second) << byte;
    EXPECT_EQ(cp437_byte(glyph), byte);
    // No control character may reach the terminal as a glyph.
    EXPECT_GE(glyph, 32u) << byte;
    EXPECT_FALSE(glyph >= 0x7F && glyph < 0xA0) << byte;
  }
}

}  // namespace
}  // namespace lendscan
