// The JSON writer: strings escaped by nlohmann-json (invalid UTF-8 replaced, not refused), numbers
// by the shortest decimal, the layout by hand.
#include "exports/json_writer.hpp"

#include <nlohmann/json.hpp>

#include "console/shortest_decimal.hpp"

namespace lendscan {

// Appends JSON to one string, with levels_ as the stack of open brackets. Every value, key and
// bracket passes through next_element, which places commas and indentation. The caller must pair
// each open with a close and give each object member a key and then one value.
void JsonWriter::open(char bracket, char closer) {
  next_element();
  text_ += bracket;
  levels_.push_back({closer});
}

void JsonWriter::close() {
  const Level level = levels_.back();
  levels_.pop_back();
  // An empty level closes on the same line, as [] or {}.
  if (!level.empty) {
    text_ += '\n';
    text_.append(2 * levels_.size(), ' ');
  }
  text_ += level.closer;
  if (levels_.empty()) text_ += '\n';
}

void JsonWriter::key(std::string_view name) {
  string(name);
  text_ += ": ";
  // Set only after string() has run, or the name itself would use up the flag and lose its comma
  // and indentation.
  after_key_ = true;
}

void JsonWriter::string(std::string_view text) {
  next_element();
  text_ += nlohmann::json(std::string(text))
               .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void JsonWriter::number(Single value) {
  next_element();
  text_ += shortest_decimal(value);
}

void JsonWriter::whole(long long value) {
  next_element();
  text_ += std::to_string(value);
}

void JsonWriter::next_element() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (levels_.empty()) return;
  if (!levels_.back().empty) text_ += ',';
  levels_.back().empty = false;
  text_ += '\n';
  text_.append(2 * levels_.size(), ' ');
}

}  // namespace lendscan
