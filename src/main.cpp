// LENDSCAN: chooses the front end, wires the ports and runs the program.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "platform/front_ends.hpp"
#include "platform/print_service.hpp"

namespace {

constexpr const char* kUsage =
    "Usage: lendscan [--help | --version]\n"
    "Works out the whole cost of a home mortgage, year by year.\n"
    "On a terminal it runs full screen; with standard input or output not a terminal it\n"
    "reads its keys from standard input and writes the screen's text to standard output.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const bool help = std::strcmp(argv[1], "--help") == 0;
    const bool version = std::strcmp(argv[1], "--version") == 0;
    if (argc == 2 && help) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (argc == 2 && version) {
      std::printf("lendscan %s\n", LENDSCAN_VERSION);
      return 0;
    }
    // The message names the argument refused: after --help or --version, the one that follows.
    const char* refused = help || version ? argv[2] : argv[1];
    std::fprintf(stderr, "lendscan: unexpected argument '%s' (try --help)\n", refused);
    return 2;
  }
  auto printer = lendscan::make_print_service();
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return lendscan::run_terminal_mode(*printer);
  return lendscan::run_stream_mode(STDIN_FILENO, STDOUT_FILENO, *printer);
}
