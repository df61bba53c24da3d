// Text items and line ends on the screen and the printer.
#include "console/output_target.hpp"

namespace lendscan {

void PrinterTarget::write_char(unsigned char c) {
  port_.send(c);
  if (c == 13) {
    port_.send(10);
    column_ = 0;
  } else if (c >= 32) {
    if (++column_ == kLineWidth) end_line();
  }
}

void PrinterTarget::end_line() {
  port_.send(13);
  port_.send(10);
  column_ = 0;
}

void write_text(OutputTarget& target, std::string_view text, bool ends_line) {
  const int length = static_cast<int>(text.size());
  const int column = target.column();
  if (column > 0 && length > target.width() - column) target.end_line();
  target.write_chars(text);
  if (ends_line) target.end_line();
}

}  // namespace lendscan
