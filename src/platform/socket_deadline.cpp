// The deadline's thread: it sleeps until the end or until the deadline is dropped.
#include "platform/socket_deadline.hpp"

#include <pthread.h>
#include <sys/socket.h>

#include <algorithm>
#include <csignal>

namespace lendscan {

SocketDeadline::SocketDeadline(Clock::duration limit) : end_(Clock::now() + limit) {
  // The thread starts with every signal blocked, so that the program's handlers keep running on
  // the program's thread, as they did before there was a second one.
  sigset_t all;
  sigset_t previous;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &previous);
  thread_ = std::thread(&SocketDeadline::wait_for_end, this);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

SocketDeadline::~SocketDeadline() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SocketDeadline::guard(int fd) {
  const std::lock_guard lock(mutex_);
  fd_ = fd;
  if (fd_ >= 0 && passed()) shutdown(fd_, SHUT_RDWR);
}

int SocketDeadline::milliseconds_left() const noexcept {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end_ - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

void SocketDeadline::wait_for_end() {
  std::unique_lock lock(mutex_);
  // An absolute end: waking early (spuriously, or for nothing) never moves it.
  if (wake_.wait_until(lock, end_, [this] { return stopping_; })) return;
  if (fd_ >= 0) shutdown(fd_, SHUT_RDWR);
}

}  // namespace lendscan
