// Bytes to keys for stream mode.
#include "platform/stream_decoder.hpp"

namespace lendscan {

namespace {
constexpr std::uint8_t kEsc = 27;
constexpr std::uint8_t kCr = 13;
constexpr std::uint8_t kLf = 10;
}  // namespace

// State lives in the members, so a sequence split between two reads decodes the same. A byte that
// breaks a pending sequence is fed again after the state is back at kGround, where feed never
// calls itself, so the recursion is one level deep. ESC ESC [ A gives Escape, then kUp.
void StreamDecoder::feed(std::uint8_t byte, KeyQueue& queue) {
  switch (state_) {
    case State::kGround:
      if (byte == kLf && after_cr_) {  // the LF of a CR LF pair
        after_cr_ = false;
        return;
      }
      // The CR is queued below at once as character 13; the flag only swallows an LF that comes
      // right after it. Any other byte clears it, so CR LF LF gives two keys.
      after_cr_ = byte == kCr;
      if (byte == kEsc) {
        state_ = State::kEscape;
      } else if (byte == kLf) {
        queue.push(Key::enter());
      } else {
        queue.push(Key::character(byte));
      }
      return;
    case State::kEscape:
      if (byte == '[' || byte == 'O') {
        introducer_ = static_cast<char>(byte);
        params_.clear();
        overlong_ = false;
        state_ = State::kSequence;
        return;
      }
      state_ = State::kGround;
      queue.push(Key::escape());
      feed(byte, queue);
      return;
    case State::kSequence:
      // Only "[" takes parameters: after ESC O, a digit ends the sequence as kOther and is then
      // read as its own key.
      if (introducer_ == '[' && byte >= 0x20 && byte <= 0x3F) {  // parameters and intermediates
        if (params_.size() < kMaxParams) {
          params_.push_back(static_cast<char>(byte));
        } else {
          // Further parameter bytes are dropped but still consumed, so they don't turn up as typed
          // characters.
          overlong_ = true;
        }
        return;
      }
      state_ = State::kGround;
      if (byte >= 0x40 && byte <= 0x7E) {
        finish_sequence(byte, queue);
      } else {
        // Not a sequence the terminal sends: the sequence so far is one unknown key, and the
        // byte that broke it is read as a key of its own.
        queue.push(Key::named(KeyName::kOther));
        feed(byte, queue);
      }
      return;
  }
}

void StreamDecoder::finish_sequence(std::uint8_t final_byte, KeyQueue& queue) {
  const char f = static_cast<char>(final_byte);
  KeyName name = KeyName::kOther;
  if (overlong_) {
    queue.push(Key::named(name));  // one unknown key, whatever its last byte
    return;
  }
  if (introducer_ == 'O') {
    if (f >= 'P' && f <= 'S') name = KeyName::kFunction;
  } else if (params_.empty()) {
    switch (f) {
      case 'A':
        name = KeyName::kUp;
        break;
      case 'B':
        name = KeyName::kDown;
        break;
      case 'C':
        name = KeyName::kRight;
        break;
      case 'D':
        name = KeyName::kLeft;
        break;
      case 'H':
        name = KeyName::kHome;
        break;
      case 'F':
        name = KeyName::kEnd;
        break;
      default:
        break;
    }
  } else if (f == '~') {
    if (params_ == "1") name = KeyName::kHome;
    if (params_ == "2") name = KeyName::kInsert;
    if (params_ == "3") name = KeyName::kDelete;
    if (params_ == "4") name = KeyName::kEnd;
    if (params_ == "5") name = KeyName::kPageUp;
    if (params_ == "6") name = KeyName::kPageDown;
  } else if (params_ == "1;5") {
    switch (f) {
      case 'F':
        name = KeyName::kCtrlEnd;
        break;
      case 'H':
        name = KeyName::kCtrlHome;
        break;
      case 'D':
        name = KeyName::kCtrlLeft;
        break;
      case 'C':
        name = KeyName::kCtrlRight;
        break;
      default:
        break;
    }
  }
  queue.push(Key::named(name));
}

// A CR needs nothing here, since its key is already queued. Returning to kGround makes a second
// call push nothing, which matters because StreamFrontEnd::collect calls this again whenever it
// needs keys after the end.
void StreamDecoder::finish(KeyQueue& queue) {
  if (state_ == State::kEscape) queue.push(Key::escape());
  if (state_ == State::kSequence) queue.push(Key::named(KeyName::kOther));
  state_ = State::kGround;
}

}  // namespace lendscan
