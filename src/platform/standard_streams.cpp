// Closed standard descriptors are held on /dev/null and remembered as closed.
#include "platform/standard_streams.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace lendscan {

namespace {

// True when `fd` was closed; it is then open on /dev/null.
bool hold_if_closed(int fd) {
  if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) return false;
  // open takes the lowest free number, and the lower ones are open by now: it is `fd`.
  (void)::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
  return true;
}

}  // namespace

StandardStreams claim_standard_streams() {
  StandardStreams streams;
  // In order, so that each open fills the lowest closed number.
  if (hold_if_closed(STDIN_FILENO)) streams.input = -1;
  if (hold_if_closed(STDOUT_FILENO)) streams.output = -1;
  hold_if_closed(STDERR_FILENO);
  return streams;
}

}  // namespace lendscan
