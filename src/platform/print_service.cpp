// The print service. Until a destination can be reached, every byte is refused as unavailable.
#include "platform/print_service.hpp"

namespace lendscan {

namespace {

class UnavailablePrinter final : public PrinterPort {
 public:
  void send(unsigned char) override {
    throw RunFailure(FailureKind::kDeviceUnavailable, Location{home::kPrinter, 1});
  }
  void finish_job() override {}
  void cancel_job() noexcept override {}
};

}  // namespace

std::unique_ptr<PrinterPort> make_print_service() {
  return std::make_unique<UnavailablePrinter>();
}

}  // namespace lendscan
