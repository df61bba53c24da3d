#pragma once
// A time limit on a conversation over a socket that the other end cannot stretch: when it passes,
// the socket is shut down, so that a wait on it (for the next byte, for room to write) ends at
// once, however steadily the other end keeps it going. A thread of its own waits for the time;
// every signal stays with the program's own thread.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace lendscan {

class SocketDeadline {
 public:
  using Clock = std::chrono::steady_clock;

  explicit SocketDeadline(Clock::duration limit);
  // Stops the thread; the socket is left as it is.
  ~SocketDeadline();
  SocketDeadline(const SocketDeadline&) = delete;
  SocketDeadline& operator=(const SocketDeadline&) = delete;

  // The socket to shut down when the time is up (-1 for none), shut down at once when it is up
  // already. Set -1 before the socket is closed: its number may be reused.
  void guard(int fd);

  bool passed() const noexcept { return Clock::now() >= end_; }

  // The time left in whole milliseconds, never below zero.
  int milliseconds_left() const noexcept;

 private:
  void wait_for_end();

  const Clock::time_point end_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  int fd_ = -1;
  std::thread thread_;
};

}  // namespace lendscan
