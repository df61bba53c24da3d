// The stream front end: keys from a descriptor, the screen's characters to another.
#include "platform/stream.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <utility>

#include "platform/locale_glyphs.hpp"

namespace lendscan {

namespace {

// True for a terminal that shows what is typed on it.
bool echoes_typing(int fd) {
  termios settings{};
  return ::isatty(fd) == 1 && ::tcgetattr(fd, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
}

}  // namespace

StreamFrontEnd::StreamFrontEnd(int in_fd, int out_fd)
    : in_fd_(in_fd), input_echoes_(echoes_typing(in_fd)), out_(out_fd, "standard output") {
  if (::isatty(out_fd) == 1) {
    std::setlocale(LC_CTYPE, "");  // the character type only, as in full-screen mode
    glyph_output_ = true;
    glyph_text_ = locale_glyphs().text;
  }
}

bool StreamFrontEnd::line_shown_by_terminal() {
  skip_newline_ = input_echoes_;
  return input_echoes_;
}

void StreamFrontEnd::on_write(std::string_view run) {
  skip_newline_ = false;
  if (glyph_output_) {
    for (const char c : run) buffer_ += glyph_text_[static_cast<unsigned char>(c)];
  } else {
    buffer_.append(run);
  }
  if (buffer_.size() >= kFlushAt) flush();
}

void StreamFrontEnd::on_newline() {
  if (std::exchange(skip_newline_, false)) return;
  put('\n');
}

void StreamFrontEnd::on_clear() {
  skip_newline_ = false;
  put('\f');
}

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
    // A non-blocking input with nothing yet: the keys are still to come.
    if (errno == EINTR || wait_if_not_ready(in_fd_, POLLIN)) continue;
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
