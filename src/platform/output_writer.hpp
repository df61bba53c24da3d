#pragma once
// Writing to a descriptor whole, waiting on a non-blocking one, and telling of a failure on
// standard error: the stream front end's output, --help and --version, and every batch output go
// through this.

#include <string>
#include <string_view>
#include <utility>

namespace lendscan {

// Writes to a descriptor whole: a write cut short goes on with the rest, one interrupted by a
// signal is retried, and a full non-blocking descriptor is waited on. The first write that cannot
// complete is kept; every write after it is dropped.
class OutputWriter {
 public:
  // `name` says what the descriptor is in a failure's line: "standard output". A descriptor of
  // -1 (closed when the program started) fails at the first write.
  OutputWriter(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  // Writes all of `bytes`; false when this write or an earlier one failed.
  bool write(std::string_view bytes);

  bool failed() const noexcept { return error_ != 0; }
  int error() const noexcept { return error_; }  // the errno of the first failure, 0 for none

  // After a failure, "lendscan: NAME: REASON" on standard error and 1; otherwise `status`.
  int finish(int status) const;

 private:
  int fd_;
  std::string name_;
  int error_ = 0;  // the errno of the first failure
};

// After a read or write on `fd` failed with errno: when the descriptor is non-blocking and only
// not ready (EAGAIN), waits until it is ready for `events` (POLLIN or POLLOUT) and returns true;
// the operation is then tried again. False for every other failure, errno kept.
bool wait_if_not_ready(int fd, short events);

// "lendscan: WHAT: REASON" as one line on standard error; allocates nothing, so it can tell of a
// failure to allocate.
void tell_error(std::string_view what, std::string_view reason) noexcept;

// "lendscan: MESSAGE" as one line on standard error.
void tell(std::string_view message) noexcept;

// The reason for an errno value, as strerror gives it: "No space left on device".
std::string_view error_reason(int error) noexcept;

}  // namespace lendscan
