#pragma once
// The character set of titles in tests: byte b is the character U+00b, and byte 0 has none.

#include <cstdint>
#include <optional>

#include "scenario/scenario.hpp"

namespace lendscan::testing {

inline std::optional<std::uint8_t> latin1_byte(char32_t c) noexcept {
  if (c == 0 || c > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(c);
}
inline char32_t latin1_glyph(std::uint8_t byte) noexcept {
  return byte;
}
inline constexpr CharacterSet kLatin1 = {latin1_byte, latin1_glyph};

}  // namespace lendscan::testing
