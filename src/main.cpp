// LENDSCAN: reads the command line, chooses the front end, wires the ports and runs the program.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "flow/program.hpp"
#include "platform/print_service.hpp"
#include "platform/stream.hpp"
#include "platform/terminal.hpp"

namespace {

using namespace lendscan;

// ---- the command line ------------------------------------------------------------------------

// What the command line asks for. A new option adds its field here and its row to kOptions.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;  // the arguments that are no options, in order
};

struct OptionRule {
  const char* name;  // the long option, without its "--"
  bool takes_value;  // --name=VALUE or --name VALUE
  const char* help;  // its line in --help, after the option itself
  void (*apply)(CommandLine& line, const char* value);
};

constexpr OptionRule kOptions[] = {
    {"help", false, "show this help and exit",
     [](CommandLine& line, const char*) { line.help = true; }},
    {"version", false, "show the version and exit",
     [](CommandLine& line, const char*) { line.version = true; }},
};

constexpr const char* kAbout = "Works out the whole cost of a home mortgage, year by year.\n";

// After the options: what a first run needs to know. --help fits a 24-row, 80-column terminal.
constexpr const char* kHowTo =
    "On a terminal it runs full screen; in a pipe it reads keys from standard input\n"
    "and writes the screen's text to standard output.\n"
    "To leave: X at the menu, then Y; or Ctrl-C while an answer is being typed.\n"
    "P prints on the print service's default printer: PRINTER=NAME for one run,\n"
    "lpoptions -d NAME for every run; lpstat -d shows which it is.\n"
    "The full manual: man lendscan\n";

std::string usage_text() {
  std::string text = "Usage: lendscan [OPTION]...\n";
  text += kAbout;
  text += "\nOptions:\n";
  for (const OptionRule& rule : kOptions) {
    std::string option = std::string("  --") + rule.name + (rule.takes_value ? "=VALUE" : "");
    option.resize(std::max<std::size_t>(option.size() + 2, 20), ' ');
    text += option + rule.help + "\n";
  }
  text += "\n";
  text += kHowTo;
  return text;
}

// A command line that cannot be run: the message names the argument refused.
struct UsageError {
  std::string message;
};

UsageError refuse(const std::string& what, const char* argument) {
  return {what + " '" + argument + "'"};
}

// GNU style: long options, "--" ends them, options and operands in any order.
CommandLine parse_command_line(int argc, char** argv) {
  std::vector<option> table;
  for (const OptionRule& rule : kOptions) {
    table.push_back({rule.name, rule.takes_value ? required_argument : no_argument, nullptr, 0});
  }
  table.push_back({nullptr, 0, nullptr, 0});

  CommandLine line;
  const char* alone = nullptr;  // the first --help or --version
  opterr = 0;                   // the refusals are ours
  for (;;) {
    int index = -1;
    const int got = getopt_long(argc, argv, ":", table.data(), &index);
    if (got == -1) break;
    if (got == ':') throw refuse("missing value for option", argv[optind - 1]);
    if (got == '?') {
      if (optopt != 0) {
        const char short_option[] = {'-', static_cast<char>(optopt), '\0'};
        throw refuse("unknown option", short_option);
      }
      const std::string refused = argv[optind - 1];
      const bool ours = std::any_of(std::begin(kOptions), std::end(kOptions), [&](auto& rule) {
        return refused.starts_with(std::string("--") + rule.name + "=");
      });
      throw refuse(ours ? "option takes no value" : "unknown option", refused.c_str());
    }
    const OptionRule& rule = kOptions[index];
    rule.apply(line, optarg);
    if ((line.help || line.version) && alone == nullptr) alone = argv[optind - 1];
  }
  for (int i = optind; i < argc; ++i) line.operands.emplace_back(argv[i]);

  // --help and --version stand alone: the first argument beside them is refused. getopt has
  // moved the operands behind the options by now, so the arguments are compared by address.
  if (alone != nullptr) {
    for (int i = 1; i < argc; ++i) {
      if (argv[i] != alone) throw refuse("unexpected argument", argv[i]);
    }
  }
  if (!line.operands.empty()) throw refuse("unexpected argument", line.operands[0].c_str());
  return line;
}

// ---- the front ends --------------------------------------------------------------------------

// The program on the terminal, when both standard input and output are one and its description
// can be used; otherwise in a stream.
int run_interactive(const ProgramStart& start, PrinterPort& printer) {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    if (auto terminal = TerminalFrontEnd::start()) {
      Screen screen(terminal->width());
      screen.add_listener(terminal.get());
      terminal->attach(screen);
      Console console(screen, *terminal, *terminal, printer);
      const int status = run_program(console, start);
      terminal->finish();
      return status;
    }
    // A terminal without a usable description still gets the program, as a stream.
  }
  StreamFrontEnd stream(STDIN_FILENO, STDOUT_FILENO);
  Screen screen(kLineWidth);
  screen.add_listener(&stream);
  Console console(screen, stream, stream, printer);
  return run_program(console, start);
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  try {
    line = parse_command_line(argc, argv);
  } catch (const UsageError& error) {
    std::fprintf(stderr, "lendscan: %s (try --help)\n", error.message.c_str());
    return 2;
  }
  if (line.help) {
    std::fputs(usage_text().c_str(), stdout);
    return 0;
  }
  if (line.version) {
    const std::string text = "lendscan " + std::string(program_version()) + "\n";
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  auto printer = make_print_service();
  return run_interactive(ProgramStart{}, *printer);
}
