// The stream front end on a terminal: an input that echoes has shown each answer, which is not
// written again; an output that is a terminal gets each cell as its glyph, so no byte of an
// answer reaches it as a control code. In pipes the bytes stay as they are.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/console.hpp"
#include "console/line_input.hpp"
#include "platform/stream.hpp"
#include "support/capture_printer.hpp"

namespace lendscan {
namespace {

// One pseudo-terminal: the program's side and the side that types and reads.
struct Pty {
  Pty() {
    EXPECT_EQ(::openpty(&user, &program, nullptr, nullptr, nullptr), 0);
    termios settings{};
    ::tcgetattr(program, &settings);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // what the program writes, unchanged
    ::tcsetattr(program, TCSANOW, &settings);
  }
  ~Pty() {
    ::close(user);
    ::close(program);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  int user = -1;
  int program = -1;
};

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe2(fds, O_CLOEXEC), 0); }
  ~Pipe() {
    for (const int fd : fds) ::close(fd);
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int fds[2] = {-1, -1};
};

// What can be read from `fd` now, without waiting.
std::string ready_bytes(int fd) {
  const int flags = ::fcntl(fd, F_GETFL);
  ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  std::string bytes;
  char buffer[256];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
  ::fcntl(fd, F_SETFL, flags);
  return bytes;
}

// One answer to "Years? " through the stream front end; returns what it wrote.
std::string answer(int in_fd, int out_fd, int out_reader) {
  {
    StreamFrontEnd front_end(in_fd, out_fd);
    Screen screen(80);
    screen.add_listener(&front_end);
    testing::CapturePrinter printer;
    Console console(screen, front_end, front_end, printer);
    EXPECT_EQ(prompt_number(console, "Years? ", false).to_double(), 30.0);
    write_text(console.screen_target(), "done", true);
  }
  return ready_bytes(out_reader);
}

TEST(StreamOnTerminal, AnAnswerTheTerminalHasEchoedIsNotWrittenAgain) {
  Pty typing;
  Pipe out;
  ASSERT_EQ(::write(typing.user, "30\n", 3), 3);
  EXPECT_EQ(answer(typing.program, out.fds[1], out.fds[0]), "Years? done\n");
  EXPECT_EQ(ready_bytes(typing.user), "30\n");  // the terminal's own echo
}

TEST(StreamOnTerminal, ATerminalThatDoesNotEchoGetsTheAnswerWritten) {
  Pty typing;
  termios settings{};
  ::tcgetattr(typing.program, &settings);
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  ::tcsetattr(typing.program, TCSANOW, &settings);
  Pipe out;
  ASSERT_EQ(::write(typing.user, "30\n", 3), 3);
  EXPECT_EQ(answer(typing.program, out.fds[1], out.fds[0]), "Years? 30\ndone\n");
}

TEST(StreamOnTerminal, CellsReachATerminalAsTheirGlyphsAndAPipeAsTheirBytes) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  ::setenv("LC_ALL", "C.UTF-8", 1);  // what the front end takes from the environment
  // An answer of bytes that a terminal would take as controls (1, 7, 0x9B) or as the start
  // of a character (0xE9), refused, then 30.
  const std::string odd = "\x01\x07\x9B\xE9\n30\n";
  {
    Pty screen;
    Pipe in;
    ASSERT_EQ(::write(in.fds[1], odd.data(), odd.size()), static_cast<ssize_t>(odd.size()));
    EXPECT_EQ(answer(in.fds[0], screen.program, screen.user),
              "Years? \u263A\u2022\u00A2\u0398\n?Redo from start\nYears? 30\ndone\n");
  }
  {
    Pipe out;
    Pipe in;
    ASSERT_EQ(::write(in.fds[1], odd.data(), odd.size()), static_cast<ssize_t>(odd.size()));
    EXPECT_EQ(answer(in.fds[0], out.fds[1], out.fds[0]),
              "Years? \x01\x07\x9B\xE9\n?Redo from start\nYears? 30\ndone\n");
  }
  ::unsetenv("LC_ALL");
  std::setlocale(LC_CTYPE, saved.c_str());
}

}  // namespace
}  // namespace lendscan
