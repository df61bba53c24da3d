// The banner, the first pass, the main menu and the exit confirmation.
#include "flow/program.hpp"

#include <string_view>

// The build gives this file alone the version, so that a new version rebuilds only it.
#ifndef LENDSCAN_VERSION
#error "LENDSCAN_VERSION is set by the build"
#endif

namespace lendscan {

// Carries one run from the banner to its exit status. run_program builds a Session, fills it from
// the given inputs or by the first pass through the dialogs, then hands it to a menu loop that has
// no normal way out. The operations all receive that same Session by reference, so the inputs and
// title that one leaves there are what the next is given. The loop is left by an exception, and an
// EndOfRun becomes the returned status.
const std::string_view kCreditLine1 =
    "LENDSCAN version " LENDSCAN_VERSION ", by the LENDSCAN developers";

// The macro is joined to other literals above, so it must be a string literal itself; the returned
// view therefore stays valid for the whole run.
std::string_view program_version() {
  return LENDSCAN_VERSION;
}

namespace {

void run(Operation operation, Session& session) {
  // An operation may be null: its menu key then does nothing and the menu is drawn again.
  if (operation != nullptr) operation(session);
}

// The seven dialogs in the order A to G, with the separators between them.
void first_pass(Session& session, const Operations& operations) {
  Console& console = session.console;
  for (std::size_t dialog = 0; dialog < operations.dialogs.size(); ++dialog) {
    run(operations.dialogs[dialog], session);
    // The index gives the letter, 1 becoming B and 2 becoming C, so a blank line follows the
    // second and third dialogs.
    const char letter = static_cast<char>('A' + dialog);
    if (letter == 'B' || letter == 'C') write_line(console.screen_target());
  }
  write_lines(console.screen_target(), {"", "Standby"});
}

void tell_change(const ProgramStart& start, const Session& session) {
  // Calling an empty std::function throws, so a start without a listener is tested for here.
  if (start.on_change) start.on_change(session.inputs, session.report_title);
}

void draw_menu(Console& console) {
  console.clear_screen();
  write_lines(console.screen_target(), {
                                           "A  changes      Amortization Period of loan",
                                           "B  changes      Loan Principal amount",
                                           "C  changes      Loan Interest Rate schedule",
                                           "D  changes      Tax Bracket schedule",
                                           "E  changes      Loan Points",
                                           "F  changes      Direct Costs",
                                           "G  changes      Inflation Rate schedule",
                                           "",
                                           "V  View current settings of inputs",
                                           "",
                                           "P  compute results and send outputo PRINTER",
                                           "S  compute results and send output to SCREEN",
                                           "",
                                           "X  Exit program",
                                           "",
                                           "",
                                           "Enter letter of desired option",
                                           "",
                                       });
}

// Y ends the run, N goes back to the menu; other keys are ignored.
void confirm_exit(Console& console) {
  write_lines(console.screen_target(),
              {"", "", "***CAUTION***", "", "Are you sure that you want to EXIT program? (Y/N)"});
  // On N this simply returns, and the menu loop redraws the screen.
  if (console.wait_key_among("YN") == 'Y') console.end_program();
}

[[noreturn]] void main_menu(Session& session, const ProgramStart& start,
                            const Operations& operations) {
  static constexpr std::string_view kOptions = "ABCDEFGPSXV";
  Console& console = session.console;
  for (;;) {
    draw_menu(console);
    // The branches below rely on this key set: X has no test of its own and takes the last else,
    // as would a letter added to kOptions without a branch.
    const char letter = static_cast<char>(console.wait_key_among(kOptions));
    if (letter >= 'A' && letter <= 'G') {
      // The same indexing as in the first pass: C gives 2, the third dialog.
      run(operations.dialogs[static_cast<std::size_t>(letter - 'A')], session);
      // Told after every dialog, even when the answers leave the inputs as they were.
      tell_change(start, session);
    } else if (letter == 'P') {
      // A copy, not a reference, because the printer run can replace the title in the session.
      const std::string title_before = session.report_title;
      run(operations.run_printer_report, session);
      if (session.report_title != title_before) tell_change(start, session);
    } else if (letter == 'S') {
      run(operations.run_screen_report, session);
    } else if (letter == 'V') {
      run(operations.show_settings, session);
    } else {
      confirm_exit(console);
    }
  }
}

}  // namespace

void show_banner(Console& console) {
  console.clear_screen();
  write_lines(console.screen_target(),
              {
                  "LENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL",
                  "",
                  "This program is capable of computing the overall costs of a",
                  "home mortgage. The effect of variable interest rates, so called",
                  "'points' or direct costs, the tax advantages of the loan, and",
                  "the influence of inflation are all considered in the analysis.",
                  "",
                  kCreditLine1,
                  kCreditLine2,
                  "",
                  "See documentation file LENDSCAN.DOC for program features,",
                  "capabilities, and instructions, plus restrictions on commercial",
                  "use and distribution.",
                  "",
                  "",
              });
}

int run_program(Console& console, const ProgramStart& start, const Operations& operations) {
  Session session(console);
  // Two levels are needed because an EndOfRun thrown while the inner handler runs would not be
  // caught by a handler beside it, only by the enclosing try.
  try {
    try {
      show_banner(console);
      session.report_title = start.report_title;
      if (start.inputs) {
        session.inputs = *start.inputs;
      } else {
        first_pass(session, operations);
      }
      run(operations.prepare_report_strings, session);
      // Inputs that came with the start are no change, so the listener first hears of them after a
      // menu change.
      if (!start.inputs) tell_change(start, session);
      main_menu(session, start, operations);
    } catch (const RunFailure& failure) {
      // Failures that ordinary use can cause are handled where they arise; one that reaches
      // this far ends the run with its failure line.
      console.fatal_error(failure);
    }
  } catch (const EndOfRun& end) {
    return end.status;
  }
  return 0;  // not reached: the menu leaves only through the end of the run
}

}  // namespace lendscan
