#pragma once
// JSON text written piece by piece, indented two blanks a level, one member or element a line.
// Numbers are the program's own values as their shortest decimal: a JSON library's number
// printer would go through double and may print a longer decimal than the value needs.

#include <string>
#include <string_view>
#include <vector>

#include "console/single.hpp"

namespace lendscan {

class JsonWriter {
 public:
  void open_object() { open('{', '}'); }
  void open_array() { open('[', ']'); }
  // Ends the innermost open object or array.
  void close();
  // The name of the next member of the open object.
  void key(std::string_view name);
  void string(std::string_view text);
  void number(Single value);
  void whole(long long value);

  // The text so far; whole once every object and array is closed.
  const std::string& text() const { return text_; }

 private:
  void open(char bracket, char closer);
  // A comma after the previous element, then a new line at the current depth (not after a key).
  void next_element();

  struct Level {
    char closer;
    bool empty = true;
  };
  std::string text_;
  std::vector<Level> levels_;
  bool after_key_ = false;
};

}  // namespace lendscan
