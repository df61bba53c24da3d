#pragma once
// The printer under the console, implemented by the print service.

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

}  // namespace lendscan
