#pragma once
// The PC character set (code page 437): the glyph of each byte a screen cell holds, and the
// byte of a character typed in today's terminals.

#include <cstdint>
#include <optional>

namespace lendscan {

// The glyph of `byte`, control codes included (1 is ☺, 27 is ←); 0 is a blank.
char32_t cp437_glyph(std::uint8_t byte) noexcept;

// The byte whose glyph is `c`, if the character set has one (é gives 130).
std::optional<std::uint8_t> cp437_byte(char32_t c) noexcept;

}  // namespace lendscan
