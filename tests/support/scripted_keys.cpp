// Scripted keys: type-ahead all at once, then the end of input.
#include "support/scripted_keys.hpp"

#include <cstdint>

namespace lendscan::testing {

void ScriptedKeys::type(std::string_view text) {
  for (const char c : text) script_.push_back(Key::character(static_cast<std::uint8_t>(c)));
}

bool ScriptedKeys::collect(KeyQueue& queue, bool wait) {
  if (break_) {
    queue.set_break();
    break_ = false;
  }
  if (!wait) return true;
  for (const Key key : script_) queue.push(key);
  const bool any = !script_.empty();
  script_.clear();
  return any;
}

}  // namespace lendscan::testing
