// Writes that wait for a full descriptor, keep their first failure and say so on standard error.
#include "platform/output_writer.hpp"

#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace lendscan {

bool wait_if_not_ready(int fd, short events) {
  if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
  const int error = errno;
  pollfd ready{fd, events, 0};
  while (::poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return false;
  }
  errno = error;
  return true;
}

bool OutputWriter::write(std::string_view bytes) {
  if (fd_ < 0 && error_ == 0) error_ = EBADF;
  while (error_ == 0 && !bytes.empty()) {
    const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
    if (wrote > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(wrote));
    } else if (wrote < 0 && errno == EINTR) {
      continue;
    } else if (wrote < 0 && wait_if_not_ready(fd_, POLLOUT)) {
      continue;  // a full non-blocking descriptor: its reader is slower, not gone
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
