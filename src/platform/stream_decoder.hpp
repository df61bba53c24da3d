#pragma once
// Stream mode's keys: the bytes of standard input turned into keys, one byte at a time.

#include <cstdint>
#include <string>

#include "console/keys.hpp"

namespace lendscan {

// Each byte is the key of that character, except: CR directly followed by LF is one Enter; LF
// is Enter; ESC followed by "[" or "O" begins a terminal key sequence, which is one key
// without a character (however long, it takes bounded space); any other ESC is the Escape key.
class StreamDecoder {
 public:
  // Takes one byte; the keys it completes go to `queue`.
  void feed(std::uint8_t byte, KeyQueue& queue);
  // Input has ended: whatever is pending becomes its key.
  void finish(KeyQueue& queue);

 private:
  enum class State { kGround, kEscape, kSequence };
  void finish_sequence(std::uint8_t final_byte, KeyQueue& queue);

  // No sequence that a key sends has more parameter bytes; a longer one is an unknown key,
  // whatever its length, and only this many of its bytes are kept.
  static constexpr std::size_t kMaxParams = 16;

  State state_ = State::kGround;
  bool after_cr_ = false;
  char introducer_ = 0;  // '[' or 'O'
  std::string params_;
  bool overlong_ = false;  // the sequence has more parameter bytes than kMaxParams
};

}  // namespace lendscan
