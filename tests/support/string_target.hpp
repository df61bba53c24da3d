#pragma once
// An output target into a string, for reading a statement's text back whole.

#include <string>
#include <string_view>

#include "console/output_target.hpp"

namespace lendscan::testing {

// Characters into a string, with no width and no line rules.
class StringTarget final : public OutputTarget {
 public:
  int width() const override { return 1 << 30; }
  int column() const override { return static_cast<int>(text.size()); }
  void write_char(unsigned char c) override { text.push_back(static_cast<char>(c)); }
  void write_chars(std::string_view chars) override { text.append(chars); }
  void end_line() override { text.push_back('\n'); }

  std::string text;
};

}  // namespace lendscan::testing
