// LENDSCAN: reads the command line, chooses the front end, wires the ports and runs the program.
#include <getopt.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "console/console.hpp"
#include "console/run_failure.hpp"
#include "exports/comparison.hpp"
#include "exports/export_run.hpp"
#include "flow/program.hpp"
#include "platform/cp437.hpp"
#include "platform/output_writer.hpp"
#include "platform/print_service.hpp"
#include "platform/scenario_files.hpp"
#include "platform/standard_streams.hpp"
#include "platform/stream.hpp"
#include "platform/terminal.hpp"
#include "scenario/batch_reports.hpp"
#include "scenario/scenario.hpp"

namespace {

using namespace lendscan;

// Titles in files are Unicode; on the screen each byte is its glyph of the PC character set.
constexpr CharacterSet kTitleCharacters{cp437_byte, cp437_glyph};

// ---- the command line ------------------------------------------------------------------------

// What the command line asks for. A new option adds its field here and its row to kOptions.
struct CommandLine {
  bool help = false;
  bool version = false;
  std::optional<std::string> save;    // --save OUT: kept up to date with the inputs
  bool report = false;                // --report: the screen report of each FILE
  bool print = false;                 // --print: the printer job of each FILE
  std::optional<std::string> title;   // --title T: the printed title in place of the files'
  bool csv = false;                   // --csv: the year figures of each FILE as CSV
  bool json = false;                  // --json: the same as JSON, or the comparison with --compare
  bool compare = false;               // --compare: which of the FILEs costs less, from when on
  bool plain = false;                 // --plain: the stream front end on the terminal too
  std::vector<std::string> operands;  // the arguments that are no options, in order
};

// An option without a value sets its flag; one with a value keeps the value in its field.
struct OptionRule {
  const char* name;        // the long option, without its "--"
  const char* value_name;  // --name=VALUE or --name VALUE; nullptr when it takes none
  const char* help;        // its line in --help, after the option itself
  bool CommandLine::*flag = nullptr;
  std::optional<std::string> CommandLine::*value = nullptr;
};

constexpr OptionRule kOptions[] = {
    {"help", nullptr, "show this help and exit", &CommandLine::help},
    {"version", nullptr, "show the version and exit", &CommandLine::version},
    {"save", "OUT", "save the inputs to OUT after every change", nullptr, &CommandLine::save},
    {"report", nullptr, "write the screen report of each FILE to standard output",
     &CommandLine::report},
    {"print", nullptr, "print the report of each FILE, one job each", &CommandLine::print},
    {"title", "T", "with --print: the title T in place of the files' own", nullptr,
     &CommandLine::title},
    {"csv", nullptr, "write the year figures of each FILE as CSV", &CommandLine::csv},
    {"json", nullptr, "the year figures as JSON; with --compare, the comparison",
     &CommandLine::json},
    {"compare", nullptr, "compare 2 to 4 FILEs: which costs less, from which year on",
     &CommandLine::compare},
    {"plain", nullptr, "plain lines on the terminal, for screen readers", &CommandLine::plain},
};

constexpr const char* kAbout = "Works out the whole cost of a home mortgage, year by year.\n";

// After the options: what a first run needs to know. --help fits a 24-row, 80-column terminal.
constexpr const char* kHowTo =
    "On a terminal it runs full screen, or in plain lines with --plain or TERM=dumb;\n"
    "in a pipe it reads keys from standard input and writes the screen's text out.\n"
    "To leave: X at the menu, then Y; or Ctrl-C while an answer is being typed.\n"
    "P prints on the print service's default printer: PRINTER=NAME for one run,\n"
    "lpoptions -d NAME for every run; lpstat -d shows which it is.\n"
    "The full manual: man lendscan\n";

std::string usage_text() {
  std::string text =
      "Usage: lendscan [--plain] [--save OUT] [FILE]\n"
      "       lendscan --report FILE...\n"
      "       lendscan --print [--title T] FILE...\n"
      "       lendscan --csv|--json FILE...\n"
      "       lendscan --compare [--json] FILE FILE...\n";
  text += kAbout;
  text += "Options (FILE: a scenario file, the loan's inputs in TOML):\n";
  for (const OptionRule& rule : kOptions) {
    std::string option = std::string("  --") + rule.name;
    if (rule.value_name != nullptr) option += std::string("=") + rule.value_name;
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

// The export options: one format, nothing of the other ways of running, and two to four files to
// compare.
void check_export_combination(const CommandLine& line) {
  const char* const exporting = line.compare ? "--compare" : line.csv ? "--csv" : "--json";
  if (line.csv && line.json) throw refuse("option cannot be used with --csv", "--json");
  if (line.csv && line.compare) throw refuse("option cannot be used with --compare", "--csv");
  if (line.report || line.print) {
    throw refuse("option cannot be used with --report or --print", exporting);
  }
  if (line.save) throw refuse(std::string("option cannot be used with ") + exporting, "--save");
  if (line.title) throw refuse("option needs --print", "--title");
  if (line.operands.empty()) throw UsageError{"missing FILE"};
  if (!line.compare) return;
  if (line.operands.size() < kMinCompared) throw UsageError{"--compare needs 2 to 4 FILEs"};
  if (line.operands.size() > kMaxCompared) {
    throw refuse("--compare takes at most 4 FILEs; unexpected argument",
                 line.operands[kMaxCompared].c_str());
  }
}

// The options that make sense together, and the files each way of running takes: a batch run
// takes one or more, the program on the screen at most one and not standard input, which is its
// keyboard.
void check_combination(const CommandLine& line) {
  if (line.help || line.version) return;
  if (line.csv || line.json || line.compare) return check_export_combination(line);
  const bool batch = line.report || line.print;
  if (line.report && line.print) throw refuse("option cannot be used with --report", "--print");
  if (batch && line.save) throw refuse("option cannot be used with --report or --print", "--save");
  if (batch && line.plain) {
    throw refuse("option cannot be used with --report or --print", "--plain");
  }
  if (line.title && !line.print) throw refuse("option needs --print", "--title");
  if (line.title) {
    const TitleText title = title_from_text(*line.title, kTitleCharacters);
    if (!title.error.empty()) throw refuse("title " + title.error, line.title->c_str());
  }
  if (batch) {
    if (line.operands.empty()) throw UsageError{"missing FILE"};
    return;
  }
  if (line.operands.size() > 1) throw refuse("unexpected argument", line.operands[1].c_str());
  if (!line.operands.empty() && line.operands[0] == kStandardInputName) {
    throw refuse(
        "standard input holds the keys; a scenario from it needs --report, --print, --csv, "
        "--json or --compare",
        kStandardInputName);
  }
}

// GNU style: long options, "--" ends them, options and operands in any order.
CommandLine parse_command_line(int argc, char** argv) {
  // Each option has a value of its own, above every short option's character: getopt takes a
  // shortened name that several options begin as ambiguous only when their values differ.
  constexpr int kFirstLongValue = 256;
  std::vector<option> table;
  for (const OptionRule& rule : kOptions) {
    table.push_back({rule.name, rule.value_name != nullptr ? required_argument : no_argument,
                     nullptr, kFirstLongValue + static_cast<int>(table.size())});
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
      if (optopt > 0 && optopt < kFirstLongValue) {
        const char short_option[] = {'-', static_cast<char>(optopt), '\0'};
        throw refuse("unknown option", short_option);
      }
      // A long option may be shortened: the options that the part before any "=" begins.
      const std::string refused = argv[optind - 1];
      const std::string given = refused.substr(0, refused.find('='));
      const auto named = std::count_if(std::begin(kOptions), std::end(kOptions), [&](auto& rule) {
        return (std::string("--") + rule.name).starts_with(given);
      });
      if (named > 1) throw refuse("ambiguous option", refused.c_str());
      throw refuse(named == 1 ? "option takes no value" : "unknown option", refused.c_str());
    }
    const OptionRule& rule = kOptions[index];
    if (rule.flag != nullptr) {
      line.*rule.flag = true;
    } else {
      line.*rule.value = optarg;
    }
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
  check_combination(line);
  return line;
}

// ---- the front ends --------------------------------------------------------------------------

// Both standard input and output are a terminal.
bool on_terminal(const StandardStreams& streams) {
  return isatty(streams.input) && isatty(streams.output);
}

// The program on the terminal, when both standard input and output are one, its description
// can be used and plain lines are not asked for; otherwise in a stream.
int run_interactive(const StandardStreams& streams, const ProgramStart& start, bool plain,
                    PrinterPort& printer) {
  if (!plain && on_terminal(streams)) {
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
  StreamFrontEnd stream(streams.input, streams.output);
  Screen screen(kLineWidth);
  screen.add_listener(&stream);
  Console console(screen, stream, stream, printer);
  return stream.finish(run_program(console, start));
}

// A text for standard output, and the status: 1 when it cannot be written whole.
int write_out(const StandardStreams& streams, std::string_view text) {
  OutputWriter out(streams.output, "standard output");
  out.write(text);
  return out.finish(0);
}

// ---- scenario files --------------------------------------------------------------------------

std::string shown_name(const std::string& path) {
  return path == kStandardInputName ? "standard input" : path;
}

// The scenario in the file, or nothing when it cannot be read or has faults (each one told).
std::optional<Scenario> load_scenario(const StandardStreams& streams, const std::string& path) {
  const std::string name = shown_name(path);
  const auto text = read_whole_file(path, streams.input);
  if (const auto* failure = std::get_if<FileFailure>(&text)) {
    tell_error(name, failure->reason);
    return std::nullopt;
  }
  ScenarioRead read = read_scenario(std::get<std::string>(text), kTitleCharacters);
  for (const ScenarioError& error : read.errors) {
    tell(format_error(name, error));
  }
  return std::move(read.scenario);
}

// Keeps a scenario file up to date with the inputs. While the terminal shows the program, a
// message would only garble its screen: failures are told when the run is over.
class ScenarioSaver {
 public:
  ScenarioSaver(std::string path, bool hold_messages)
      : path_(std::move(path)), hold_messages_(hold_messages) {}

  void save(const LoanInputs& inputs, std::string_view title) {
    const std::string text = write_scenario({inputs, std::string(title)}, kTitleCharacters);
    const auto failure = save_atomically(path_, text);
    if (!failure) return;
    failed_ = true;
    if (!hold_messages_) return tell_error(path_, failure->reason);
    if (held_.empty() || held_.back() != failure->reason) held_.push_back(failure->reason);
  }

  // Tells the failures held back; true when every save succeeded.
  bool finish() {
    for (const std::string& reason : held_) tell_error(path_, reason);
    held_.clear();
    return !failed_;
  }

 private:
  std::string path_;
  bool hold_messages_;
  bool failed_ = false;
  std::vector<std::string> held_;
};

// The program on the screens, from the file's inputs when one is given, saving as it goes with
// --save.
int run_with_screens(const StandardStreams& streams, const CommandLine& line,
                     PrinterPort& printer) {
  ProgramStart start;
  if (!line.operands.empty()) {
    auto scenario = load_scenario(streams, line.operands.front());
    if (!scenario) return 1;
    start.inputs = std::move(scenario->inputs);
    start.report_title = std::move(scenario->title);
  }
  if (!line.save) return run_interactive(streams, start, line.plain, printer);

  ScenarioSaver saver(*line.save, on_terminal(streams));
  if (start.inputs) saver.save(*start.inputs, start.report_title);
  start.on_change = [&saver](const LoanInputs& inputs, std::string_view title) {
    saver.save(inputs, title);
  };
  const int status = run_interactive(streams, start, line.plain, printer);
  const bool saved = saver.finish();
  return status != 0 ? status : saved ? 0 : 1;
}

// --report and --print: each file loaded, computed and written or printed; a file that fails is
// told and the others still run.
int run_batch(const StandardStreams& streams, const CommandLine& line, PrinterPort& printer) {
  OutputWriter out(streams.output, "standard output");
  int status = 0;
  bool first_report = true;
  for (const std::string& path : line.operands) {
    const auto scenario = load_scenario(streams, path);
    if (!scenario) {
      status = 1;
      continue;
    }
    try {
      if (line.print) {
        const std::string title =
            line.title ? title_from_text(*line.title, kTitleCharacters).bytes : scenario->title;
        print_scenario_report(printer, scenario->inputs, title);
        continue;
      }
      std::string text = screen_report_text(scenario->inputs);
      if (!first_report) text.insert(0, "\f");
      first_report = false;
      if (!out.write(text)) return out.finish(1);
    } catch (const RunFailure& failure) {
      tell_error(shown_name(path), failure.line());
      status = 1;
    }
  }
  return status;
}

// --csv, --json and --compare: each file loaded and computed, then one text to standard output. A
// file that cannot be loaded or whose computation fails is told, and the others still go in.
int run_exports(const StandardStreams& streams, const CommandLine& line) {
  int status = 0;
  std::vector<ScenarioFigures> scenarios;
  for (const std::string& path : line.operands) {
    const auto scenario = load_scenario(streams, path);
    if (!scenario) {
      status = 1;
      continue;
    }
    scenarios.push_back(
        compute_figures(path, scenario->inputs, title_as_text(scenario->title, kTitleCharacters)));
    if (const auto& failure = scenarios.back().failure) {
      tell_error(shown_name(path), failure->line());
      status = 1;
    }
  }
  const ExportFormat format =
      line.compare ? (line.json ? ExportFormat::kComparisonJson : ExportFormat::kComparison)
      : line.json  ? ExportFormat::kJson
                   : ExportFormat::kCsv;
  std::string text;
  try {
    text = export_scenarios(format, scenarios);
  } catch (const RunFailure& failure) {
    tell_error("comparison", failure.line());
    return 1;
  }
  // A comparison is empty when fewer than two of its scenarios computed.
  if (line.compare && text.empty()) {
    tell_error("comparison", "fewer than two scenarios to compare");
    return 1;
  }
  OutputWriter out(streams.output, "standard output");
  if (!out.write(text)) return out.finish(1);
  return status;
}

int run(int argc, char** argv) {
  const StandardStreams streams = claim_standard_streams();
  CommandLine line;
  try {
    line = parse_command_line(argc, argv);
  } catch (const UsageError& error) {
    tell(error.message + " (try --help)");
    return 2;
  }
  if (line.help) return write_out(streams, usage_text());
  if (line.version) return write_out(streams, "lendscan " + std::string(program_version()) + "\n");
  if (line.csv || line.json || line.compare) return run_exports(streams, line);
  auto printer = make_print_service();
  if (line.report || line.print) return run_batch(streams, line, *printer);
  return run_with_screens(streams, line, *printer);
}

}  // namespace

int main(int argc, char** argv) {
  // A fault of the program itself: by now the front end has restored the terminal and sent what
  // was written.
  try {
    return run(argc, argv);
  } catch (const std::exception& fault) {
    tell_error("internal error", fault.what());
  } catch (...) {
    tell_error("internal error", "an exception of unknown type");
  }
  return 70;
}
