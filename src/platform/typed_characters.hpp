#pragma once
// Typed bytes as characters of the locale's encoding, decoded by the program itself so that a
// byte the encoding cannot use costs that byte alone, not the keys typed after it.

#include <string>

#include "console/keys.hpp"

namespace lendscan {

class TypedCharacters {
 public:
  // Takes one typed byte; the characters it completes go to `queue` as their keys. A byte that
  // cannot begin or continue a character is one key that the line editor refuses.
  void feed(unsigned char byte, KeyQueue& queue);
  // No more bytes are coming for now: a character left unfinished is refused, byte by byte.
  void finish(KeyQueue& queue);
  // True while a character has been begun and not finished.
  bool pending() const noexcept { return !bytes_.empty(); }

 private:
  // Turns the pending bytes into keys as far as they decode.
  void decode(KeyQueue& queue);

  std::string bytes_;  // the bytes of the character begun
};

}  // namespace lendscan
