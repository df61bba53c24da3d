// The capture printer: jobs kept whole, a failure where the test asks for one.
#include "support/capture_printer.hpp"

#include <utility>

namespace lendscan::testing {

void CapturePrinter::send(unsigned char byte) {
  if (fail_at_ && sent_ == *fail_at_) throw RunFailure(failure_, Location{home::kPrinter, 1});
  ++sent_;
  current_.push_back(static_cast<char>(byte));
}

void CapturePrinter::finish_job() {
  jobs_.push_back(std::move(current_));
  current_.clear();
}

void CapturePrinter::cancel_job() noexcept {
  current_.clear();
  ++cancelled_;
}

}  // namespace lendscan::testing
