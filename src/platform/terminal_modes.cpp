// The terminal's special characters while the program runs full screen.
#include "platform/terminal_modes.hpp"

#include <termios.h>
#include <unistd.h>

namespace lendscan {

bool pass_control_keys_through(int fd) {
  termios settings{};
  if (::tcgetattr(fd, &settings) != 0) return false;
  // Ctrl-\ is the line editor's Right; as the quit character it would end the run instead. The
  // interrupt, suspend, start and stop characters stay as the user has them. Erase, kill,
  // word-erase, reprint, end-of-file and end-of-line act only in canonical mode, which cbreak
  // has turned off (and the last two share their slots with VMIN and VTIME on some systems).
  settings.c_cc[VQUIT] = _POSIX_VDISABLE;
  // With IEXTEN, some systems take these even in cbreak mode.
  settings.c_cc[VLNEXT] = _POSIX_VDISABLE;
  settings.c_cc[VDISCARD] = _POSIX_VDISABLE;
#ifdef VDSUSP
  settings.c_cc[VDSUSP] = _POSIX_VDISABLE;
#endif
#ifdef VSTATUS
  settings.c_cc[VSTATUS] = _POSIX_VDISABLE;
#endif
  return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

}  // namespace lendscan
