// Signal handlers of the terminal front end and the state they share with the program's thread:
// atomic notes, a wakeup pipe, and the terminal state to restore, all set up before a signal can
// need them.
#include "platform/signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace lendscan {

namespace {

constexpr std::array kNotedSignals = {SIGINT, SIGWINCH, SIGTSTP, SIGCONT};
// What a fault of the program raises: its handler is installed whatever was there before.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
// Every other signal whose default action ends the process, besides the real-time ones.
constexpr std::array kEndingSignals = {
    SIGTERM,   SIGHUP,  SIGQUIT, SIGUSR1,   SIGUSR2, SIGALRM,
    SIGPIPE,   SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

static_assert(std::atomic<bool>::is_always_lock_free, "handlers need lock-free flags");
static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free flags");

std::array<std::atomic<bool>, 4> notes;
int wakeup_pipe[2] = {-1, -1};

int terminal_fd = -1;
termios saved_settings;
std::atomic<bool> settings_saved{false};
char restore_bytes[512];
std::atomic<int> restore_length{0};
// The longest the restore sequence waits for a terminal that takes no output: 5 times 50 ms.
constexpr int kRestoreWaits = 5;
constexpr int kRestoreWaitMs = 50;

// The dispositions replaced, by signal number, to be put back.
std::array<struct sigaction, NSIG> previous;
std::array<bool, NSIG> replaced{};
bool installed = false;

std::atomic<bool>& note_flag(SignalNote note) {
  return notes[static_cast<std::size_t>(note)];
}

void note_signal(int signal) {
  const int saved_errno = errno;
  switch (signal) {
    case SIGINT:
      note_flag(SignalNote::kBreak).store(true);
      break;
    case SIGWINCH:
      note_flag(SignalNote::kResize).store(true);
      break;
    case SIGTSTP:
      note_flag(SignalNote::kSuspend).store(true);
      break;
    default:
      note_flag(SignalNote::kContinue).store(true);
      break;
  }
  const char byte = 0;
  if (wakeup_pipe[1] >= 0) (void)!::write(wakeup_pipe[1], &byte, 1);  // full: already awake
  errno = saved_errno;
}

// Writes the restore sequence, giving up rather than waiting long for a terminal that takes no
// output.
void write_restore_bytes() {
  const int flags = ::fcntl(terminal_fd, F_GETFL);
  if (flags >= 0) ::fcntl(terminal_fd, F_SETFL, flags | O_NONBLOCK);
  const auto length = static_cast<std::size_t>(restore_length.load());
  std::size_t done = 0;
  for (int waits = 0; done < length && waits < kRestoreWaits;) {
    const ssize_t wrote = ::write(terminal_fd, restore_bytes + done, length - done);
    if (wrote > 0) {
      done += static_cast<std::size_t>(wrote);
    } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{terminal_fd, POLLOUT, 0};
      (void)::poll(&ready, 1, kRestoreWaitMs);
      ++waits;
    } else {
      break;
    }
  }
  if (flags >= 0) ::fcntl(terminal_fd, F_SETFL, flags);
}

// Async-signal-safe from here to the end of the handler: tcsetattr, tcflow, fcntl, write, poll,
// sigaction, sigprocmask, raise, _exit.
void end_by_signal(int signal) {
  if (terminal_fd >= 0) {
    // Output held by Ctrl-S would hold the restore sequence too. Turning flow control off lets
    // it go (Linux), as tcflow does on systems where it also undoes the user's stop; the
    // terminal is left to the shell with its output running.
    termios released = saved_settings;
    released.c_iflag &= ~static_cast<tcflag_t>(IXON);
    if (settings_saved.load()) ::tcsetattr(terminal_fd, TCSANOW, &released);
    ::tcflow(terminal_fd, TCOON);
    write_restore_bytes();
    if (settings_saved.load()) ::tcsetattr(terminal_fd, TCSANOW, &saved_settings);
  }
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  ::sigaction(signal, &by_default, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);  // not reached: the default action of these signals ends the process
}

// Puts our handler on `signal`, keeping what was there.
void replace(int signal, const struct sigaction& ours) {
  const auto index = static_cast<std::size_t>(signal);
  replaced[index] = ::sigaction(signal, &ours, &previous[index]) == 0;
}

// A signal ignored by whoever started us (nohup, a shell's background job) stays ignored.
bool ignored_at_start(int signal) {
  struct sigaction current {};
  return ::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// The notes cleared, and the pipe that wakes a wait for them open.
void start_noting() {
  if (::pipe2(wakeup_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wakeup_pipe[0] = wakeup_pipe[1] = -1;
  for (auto& note : notes) note.store(false);
}

struct sigaction noting_action() {
  struct sigaction noting {};
  noting.sa_handler = note_signal;
  sigemptyset(&noting.sa_mask);
  noting.sa_flags = SA_RESTART;  // so that no output of ncurses is cut short by a signal
  return noting;
}

}  // namespace

void save_terminal_settings(int fd) {
  terminal_fd = fd;
  settings_saved.store(::tcgetattr(fd, &saved_settings) == 0);
}

void set_terminal_restore_sequence(std::string_view bytes) {
  restore_length.store(0);
  const std::size_t length = std::min(bytes.size(), sizeof restore_bytes);
  std::memcpy(restore_bytes, bytes.data(), length);
  restore_length.store(static_cast<int>(length));
}

void install_signal_handlers() {
  if (installed) return;
  start_noting();
  for (const int signal : kNotedSignals) replace(signal, noting_action());
  struct sigaction ending {};
  ending.sa_handler = end_by_signal;
  sigfillset(&ending.sa_mask);  // nothing else runs while the terminal is put back
  for (const int signal : kCrashSignals) replace(signal, ending);
  for (const int signal : kEndingSignals) {
    if (!ignored_at_start(signal)) replace(signal, ending);
  }
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    if (!ignored_at_start(signal)) replace(signal, ending);
  }
  installed = true;
}

void install_break_handler() {
  if (installed) return;
  start_noting();
  if (!ignored_at_start(SIGINT)) replace(SIGINT, noting_action());
  installed = true;
}

void remove_signal_handlers() {
  if (!installed) return;
  restore_length.store(0);
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!replaced[static_cast<std::size_t>(signal)]) continue;
    ::sigaction(signal, &previous[static_cast<std::size_t>(signal)], nullptr);
    replaced[static_cast<std::size_t>(signal)] = false;
  }
  for (int& fd : wakeup_pipe) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  installed = false;
}

bool take_signal_note(SignalNote note) noexcept {
  return note_flag(note).exchange(false);
}

int signal_wakeup_fd() noexcept {
  return wakeup_pipe[0];
}

void drain_signal_wakeups() noexcept {
  char buffer[64];
  if (wakeup_pipe[0] < 0) return;
  while (::read(wakeup_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

void stop_process() {
  struct sigaction by_default {};
  by_default.sa_handler = SIG_DFL;
  sigemptyset(&by_default.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &by_default, &ours);
  ::raise(SIGTSTP);  // the process stops here until SIGCONT
  ::sigaction(SIGTSTP, &ours, nullptr);
}

}  // namespace lendscan
