#pragma once
// A printer that keeps every job in memory and can be told to fail at a given byte.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/printer_port.hpp"
#include "console/run_failure.hpp"

namespace lendscan::testing {

class CapturePrinter final : public PrinterPort {
 public:
  void send(unsigned char byte) override;
  void finish_job() override;
  void cancel_job() noexcept override;

  // The next send after `bytes` bytes in all fails with `kind`.
  void fail_after(std::size_t bytes, FailureKind kind) {
    fail_at_ = bytes;
    failure_ = kind;
  }

  const std::vector<std::string>& jobs() const noexcept { return jobs_; }
  const std::string& unfinished() const noexcept { return current_; }
  int cancelled() const noexcept { return cancelled_; }

 private:
  std::vector<std::string> jobs_;
  std::string current_;
  std::size_t sent_ = 0;
  std::optional<std::size_t> fail_at_;
  FailureKind failure_ = FailureKind::kDeviceFault;
  int cancelled_ = 0;
};

}  // namespace lendscan::testing
