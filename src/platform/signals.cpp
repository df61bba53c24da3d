// Signal handlers of the terminal front end and the state they share with the program's thread:
// atomic notes, a wakeup pipe, and the terminal state to restore, all set up before a signal can
// need them.
#include "platform/signals.hpp"

#include <fcntl.h>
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
constexpr std::array kEndingSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS,  SIGFPE, SIGILL,  SIGABRT};

static_assert(std::atomic<bool>::is_always_lock_free, "handlers need lock-free flags");
static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free flags");

std::array<std::atomic<bool>, 4> notes;
int wakeup_pipe[2] = {-1, -1};

int terminal_fd = -1;
termios saved_settings;
std::atomic<bool> settings_saved{false};
char restore_bytes[512];
std::atomic<int> restore_length{0};

std::array<struct sigaction, kNotedSignals.size()> previous_noted;
std::array<struct sigaction, kEndingSignals.size()> previous_ending;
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

// Async-signal-safe from here to the end of the handler: tcsetattr, tcflow, write, sigaction,
// sigprocmask, raise, _exit.
void end_by_signal(int signal) {
  if (terminal_fd >= 0) {
    if (settings_saved.load()) ::tcsetattr(terminal_fd, TCSANOW, &saved_settings);
    ::tcflow(terminal_fd, TCOON);  // output held by Ctrl-S would block the write below
    const int length = restore_length.load();
    if (length > 0) (void)!::write(terminal_fd, restore_bytes, static_cast<std::size_t>(length));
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
  if (::pipe2(wakeup_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wakeup_pipe[0] = wakeup_pipe[1] = -1;
  for (auto& note : notes) note.store(false);

  struct sigaction noting {};
  noting.sa_handler = note_signal;
  sigemptyset(&noting.sa_mask);
  noting.sa_flags = SA_RESTART;  // so that no output of ncurses is cut short by a signal
  for (std::size_t i = 0; i < kNotedSignals.size(); ++i) {
    ::sigaction(kNotedSignals[i], &noting, &previous_noted[i]);
  }
  struct sigaction ending {};
  ending.sa_handler = end_by_signal;
  sigfillset(&ending.sa_mask);  // nothing else runs while the terminal is put back
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], &ending, &previous_ending[i]);
  }
  installed = true;
}

void remove_signal_handlers() {
  if (!installed) return;
  restore_length.store(0);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    ::sigaction(kEndingSignals[i], &previous_ending[i], nullptr);
  }
  for (std::size_t i = 0; i < kNotedSignals.size(); ++i) {
    ::sigaction(kNotedSignals[i], &previous_noted[i], nullptr);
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
