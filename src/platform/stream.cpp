// The stream front end: keys from a descriptor, the screen's characters to another.
#include "platform/stream.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <utility>

#include "platform/locale_glyphs.hpp"
#include "platform/signals.hpp"

namespace lendscan {

namespace {

// True for a terminal whose local modes include `mode` (ECHO, ICANON, ISIG).
bool terminal_with(int fd, tcflag_t mode) {
  termios settings{};
  return ::isatty(fd) == 1 && ::tcgetattr(fd, &settings) == 0 && (settings.c_lflag & mode) != 0;
}

}  // namespace

StreamFrontEnd::StreamFrontEnd(int in_fd, int out_fd)
    : in_fd_(in_fd),
      input_echoes_(terminal_with(in_fd, ECHO)),
      input_by_line_(terminal_with(in_fd, ICANON)),
      breaks_(terminal_with(in_fd, ISIG)),
      out_(out_fd, "standard output") {
  if (breaks_) install_break_handler();
  if (::isatty(out_fd) == 1) {
    std::setlocale(LC_CTYPE, "");  // the character type only, as in full-screen mode
    glyph_output_ = true;
    glyph_text_ = locale_glyphs().text;
  }
}

StreamFrontEnd::~StreamFrontEnd() {
  flush();
  if (breaks_) remove_signal_handlers();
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
  if (breaks_ && take_signal_note(SignalNote::kBreak)) queue.set_break();
  if (!wait) return true;  // a stream has no keys that arrive on their own
  flush();                 // whoever drives us sees everything before we wait
  // Output that cannot be written ends the run: nobody would see the rest.
  if (out_.failed()) return false;
  while (queue.empty()) {
    if (breaks_ && !in_ended_) {
      wait_for_input_or_break(queue);
      if (!queue.empty()) break;
    }
    if (in_ended_ || !read_input(queue)) {
      in_ended_ = true;
      decoder_.finish(queue);
      return !queue.empty();
    }
  }
  return true;
}

void StreamFrontEnd::wait_for_input_or_break(KeyQueue& queue) {
  pollfd fds[2] = {{in_fd_, POLLIN, 0}, {signal_wakeup_fd(), POLLIN, 0}};
  const nfds_t count = fds[1].fd >= 0 ? 2 : 1;
  // A failed poll leaves it to the read to say what is wrong with the input.
  if (::poll(fds, count, -1) > 0 && count == 2 && fds[1].revents != 0) drain_signal_wakeups();
  if (take_signal_note(SignalNote::kBreak)) queue.set_break();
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
