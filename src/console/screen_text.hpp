#pragma once
// The screen's output as the stream front end writes it, kept in a string.

#include <string>
#include <string_view>

#include "console/screen.hpp"

namespace lendscan {

// Every character the screen's writer sent, "\n" for each move to the next row, "\f" for a clear.
class ScreenText final : public ScreenListener {
 public:
  void on_write(std::string_view run) override { text.append(run); }
  void on_newline() override { text.push_back('\n'); }
  void on_clear() override { text.push_back('\f'); }

  std::string text;
};

}  // namespace lendscan
