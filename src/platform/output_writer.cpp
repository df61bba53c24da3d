// Writes that wait for a full descriptor, keep their first failure and say so on standard error.
#include "platform/output_writer.hpp"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace lendscan {

namespace {

// Waits until `fd` takes more bytes; false when the wait itself fails.
bool wait_writable(int fd) {
  pollfd ready{fd, POLLOUT, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

bool OutputWriter::write(std::string_view bytes) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor that is full: its reader is slower, not gone.
      if (!wait_writable(fd_)) error_ = errno;
    } else {
      error_ = wrote < 0 ? errno : EIO;  // a write of nothing would repeat for ever
    }
  }
  return error_ == 0;
}

int OutputWriter::finish(int status) const {
  if (error_ == 0) return status;
  tell_error(name_, error_reason(error_));
  return 1;
}

std::string_view error_reason(int error) noexcept {
  return std::strerror(error);
}

namespace {

// One line on standard error from its parts, in one write.
void tell_parts(std::initializer_list<std::string_view> parts) noexcept {
  iovec line[8];
  int count = 0;
  for (const std::string_view part : parts) {
    if (count == 8) break;
    line[count++] = iovec{const_cast<char*>(part.data()), part.size()};
  }
  // Nothing more can be done when standard error fails too.
  while (::writev(STDERR_FILENO, line, count) < 0 && errno == EINTR) {
  }
}

}  // namespace

void tell_error(std::string_view what, std::string_view reason) noexcept {
  tell_parts({"lendscan: ", what, ": ", reason, "\n"});
}

void tell(std::string_view message) noexcept {
  tell_parts({"lendscan: ", message, "\n"});
}

}  // namespace lendscan
