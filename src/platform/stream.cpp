// The stream front end: keys from a descriptor, the screen's characters to another.
#include "platform/stream.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace lendscan {

bool StreamFrontEnd::collect(KeyQueue& queue, bool wait) {
  if (!wait) return true;  // a stream has no keys that arrive on their own
  flush();                 // whoever drives us sees everything before we wait
  // Output that cannot be written ends the run: nobody would see the rest.
  if (out_.failed()) return false;
  while (queue.empty()) {
    if (in_ended_ || !read_input(queue)) {
      in_ended_ = true;
      decoder_.finish(queue);
      return !queue.empty();
    }
  }
  return true;
}

bool StreamFrontEnd::read_input(KeyQueue& queue) {
  if (in_fd_ < 0) {
    in_error_ = EBADF;  // closed when the program started
    return false;
  }
  unsigned char bytes[4096];
  for (;;) {
    const ssize_t got = ::read(in_fd_, bytes, sizeof bytes);
    if (got > 0) {
      for (ssize_t i = 0; i < got; ++i) decoder_.feed(bytes[i], queue);
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) {
      // A non-blocking input with nothing yet: the keys are still to come.
      pollfd ready{in_fd_, POLLIN, 0};
      if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    in_error_ = errno;
    return false;
  }
}

void StreamFrontEnd::flush() {
  out_.write(buffer_);
  buffer_.clear();
}

int StreamFrontEnd::finish(int status) {
  flush();
  status = out_.finish(status);
  if (in_error_ != 0) {
    tell_error("standard input", error_reason(in_error_));
    status = 1;
  }
  return status;
}

}  // namespace lendscan
