#pragma once
// The signals of a run on a terminal: full screen, or Ctrl-C alone in a stream whose input is a
// terminal. A handler does one of two things only: it notes the signal
// for the program's thread and wakes it (Ctrl-C, resize, suspend, continue), or, for a signal
// that ends the run, it puts the terminal back with async-signal-safe calls and ends the
// process by that same signal, so that the parent sees it.

#include <string_view>

namespace lendscan {

enum class SignalNote { kBreak, kResize, kSuspend, kContinue };

// Saves the settings of the terminal `fd`; a signal that ends the run sets them back and writes
// its restore sequence there. Call before full-screen mode starts.
void save_terminal_settings(int fd);

// The bytes that leave full-screen mode (alternate screen, keypad mode, hidden cursor). They are
// copied now, so that a handler needs nothing but write(2).
void set_terminal_restore_sequence(std::string_view bytes);

// Installs the handlers: for every signal whose default action ends the process, except those
// ignored when the program started, which stay ignored. Call before ncurses starts: it leaves
// alone the signals that have a handler already.
void install_signal_handlers();

// For a stream whose input is a terminal: Ctrl-C, the terminal's interrupt, notes the break
// and nothing else, unless SIGINT was ignored when the program started.
void install_break_handler();

// Puts back the dispositions that were there before; the restore sequence is forgotten.
void remove_signal_handlers();

// True when the signal came since the note was last taken.
bool take_signal_note(SignalNote note) noexcept;

// Becomes readable when a note is made, so that a wait for keys can also wait for signals.
int signal_wakeup_fd() noexcept;
// Empties the wakeup descriptor.
void drain_signal_wakeups() noexcept;

// Stops the process as the default action of SIGTSTP does; returns once it is continued.
void stop_process();

}  // namespace lendscan
