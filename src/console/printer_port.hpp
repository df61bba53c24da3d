#pragma once
// The printer under the console, implemented by the print service; tests use CapturePrinter.

#include <optional>
#include <string>
#include <vector>

#include "console/run_failure.hpp"

namespace lendscan {

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;
  // Hands one byte to the printer. The first byte after a finished or cancelled job starts a
  // new job. Throws RunFailure (kDeviceUnavailable, kDeviceFault, ...) when the printer fails.
  virtual void send(unsigned char byte) = 0;
  // The printer run is complete: the bytes since the job began go out as one job.
  virtual void finish_job() = 0;
  // Throws the unfinished job away, after a failure. Never fails.
  virtual void cancel_job() noexcept = 0;
};

// Keeps every job in memory; can be told to fail at a given byte.
class CapturePrinter final : public PrinterPort {
 public:
  void send(unsigned char byte) override {
    if (fail_at_ && sent_ == *fail_at_) throw RunFailure(failure_, Location{home::kPrinter, 1});
    ++sent_;
    current_.push_back(static_cast<char>(byte));
  }
  void finish_job() override {
    jobs_.push_back(std::move(current_));
    current_.clear();
  }
  void cancel_job() noexcept override {
    current_.clear();
    ++cancelled_;
  }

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

}  // namespace lendscan
