// The stream front end: keys from a descriptor, the screen's characters to another.
#include "platform/stream.hpp"

#include <unistd.h>

#include <cerrno>

namespace lendscan {

bool StreamFrontEnd::collect(KeyQueue& queue, bool wait) {
  if (!wait) return true;  // a stream has no keys that arrive on their own
  flush();                 // whoever drives us sees everything before we wait
  unsigned char buffer[4096];
  while (queue.empty()) {
    if (in_ended_) return false;
    const ssize_t got = ::read(in_fd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      in_ended_ = true;
      decoder_.finish(queue);
      return !queue.empty();
    }
    for (ssize_t i = 0; i < got; ++i) decoder_.feed(buffer[i], queue);
  }
  return true;
}

void StreamFrontEnd::flush() {
  std::size_t done = 0;
  while (!out_broken_ && done < out_.size()) {
    const ssize_t wrote = ::write(out_fd_, out_.data() + done, out_.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // Nobody reads the output any more; the run goes on to the end of its input.
      out_broken_ = true;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  out_.clear();
}

}  // namespace lendscan
