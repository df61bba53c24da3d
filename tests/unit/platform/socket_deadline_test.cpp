// The deadline on a socket: a wait on the socket ends at the deadline however steadily the other
// end keeps sending, and a deadline dropped before its end leaves the socket alone.
#include "platform/socket_deadline.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace lendscan {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Two connected stream sockets, closed at the end of the scope.
struct SocketPair {
  SocketPair() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0); }
  ~SocketPair() {
    close(fds[0]);
    close(fds[1]);
  }
  int fds[2] = {-1, -1};
};

TEST(SocketDeadline, EndsAWaitThatATrickleWouldKeepGoing) {
  SocketPair pair;
  std::atomic<bool> done{false};
  // A byte every 20 ms, far more often than any wait for silence would end. Once the deadline
  // has shut the socket a send fails, and must not raise SIGPIPE.
  std::thread trickle([&] {
    while (!done) {
      if (send(pair.fds[1], "x", 1, MSG_NOSIGNAL) != 1) break;
      std::this_thread::sleep_for(milliseconds(20));
    }
  });
  const auto started = Clock::now();
  {
    SocketDeadline deadline(milliseconds(300));
    deadline.guard(pair.fds[0]);
    char byte;
    while (read(pair.fds[0], &byte, 1) == 1) {
      ASSERT_LT(Clock::now() - started, milliseconds(3000)) << "the deadline never came";
    }
    EXPECT_TRUE(deadline.passed());
    EXPECT_EQ(deadline.milliseconds_left(), 0);
  }
  const auto waited = Clock::now() - started;
  done = true;
  trickle.join();
  EXPECT_GE(waited, milliseconds(300));
  EXPECT_LT(waited, milliseconds(1500));
}

TEST(SocketDeadline, ASocketGuardedAfterTheEndIsShutAtOnce) {
  SocketPair pair;
  SocketDeadline deadline(milliseconds(0));
  EXPECT_TRUE(deadline.passed());
  deadline.guard(pair.fds[0]);
  char byte;
  EXPECT_EQ(read(pair.fds[0], &byte, 1), 0);
}

TEST(SocketDeadline, ADeadlineDroppedEarlyLeavesTheSocketAlone) {
  SocketPair pair;
  {
    SocketDeadline deadline(milliseconds(50));
    deadline.guard(pair.fds[0]);
    EXPECT_FALSE(deadline.passed());
    EXPECT_GT(deadline.milliseconds_left(), 0);
  }
  std::this_thread::sleep_for(milliseconds(100));
  ASSERT_EQ(write(pair.fds[1], "x", 1), 1);
  char byte = 0;
  EXPECT_EQ(read(pair.fds[0], &byte, 1), 1);
  EXPECT_EQ(byte, 'x');
}

}  // namespace
}  // namespace lendscan
