#pragma once
// Keys a test types ahead, and a break it presses, handed to the console as a keyboard would.

#include <string_view>
#include <vector>

#include "console/keys.hpp"

namespace lendscan::testing {

class ScriptedKeys final : public KeyPort {
 public:
  void type(Key key) { script_.push_back(key); }
  // Every byte of the text as a key with that character.
  void type(std::string_view text);
  void press_break() { break_ = true; }
  // All scripted keys are moved to the queue at once: they are type-ahead. When the script is
  // used up, input has ended.
  bool collect(KeyQueue& queue, bool wait) override;

 private:
  std::vector<Key> script_;
  bool break_ = false;
};

}  // namespace lendscan::testing
