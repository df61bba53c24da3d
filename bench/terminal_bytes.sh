#!/usr/bin/env bash
# Counts the bytes a terminal receives for a 60-year screen report, from the key that starts it
# to the pause after it, against plain ncurses drawing the same rows with a refresh every 23 rows
# (bench/reference/curses_rows.cpp). Both run on a pseudo-terminal of COLS x 25 with
# TERM=tmux-256color. Goal: at most the reference's bytes at 40 columns.
# usage: bench/terminal_bytes.sh [LENDSCAN] [COLS...]   (default build/lendscan, 40 and 80)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lendscan=$(realpath "${1:-$top/build/lendscan}")
shift || true
widths=("$@")
[ ${#widths[@]} -gt 0 ] || widths=(40 80)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

g++ -std=c++20 -O2 -Wall -Wextra -Werror -o "$work/curses_rows" \
  "$top/bench/reference/curses_rows.cpp" -lncursesw

# 60 years, 150000 at 9.5 % with two changes, tax, points, direct costs and inflation.
printf '60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r15\r25\rs\r1\r2\r10\r1\rs\r' >"$work/first-pass.keys"
printf '1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r' >>"$work/first-pass.keys"
{ cat "$work/first-pass.keys"; printf 'sg xy'; } | "$lendscan" >"$work/stream.out"

python3 - "$lendscan" "$work" "${widths[@]}" <<'PY'
import fcntl, os, pty, select, struct, sys, termios

lendscan, work, widths = sys.argv[1], sys.argv[2], [int(w) for w in sys.argv[3:]]

# The report's text as the screen shows it: from the clear before it to its last line end, and
# the cursor's empty row after it.
out = open(f"{work}/stream.out", "rb").read()
end = out.index(b"Hit SPACEBAR to continue\n") + len(b"Hit SPACEBAR to continue\n")
lines = out[out.rindex(b"\f", 0, end) + 1:end].decode("ascii").split("\n")

def fold(width):
    """The rows a screen `width` wide makes of the lines: a line that fills its last row
    exactly leaves an empty row behind it."""
    rows = []
    for line in lines[:-1]:
        rows += [line[i:i + width] for i in range(0, len(line), width)] or [""]
        if line and len(line) % width == 0:
            rows.append("")
    return rows + [""]

class Pane:
    """A program on a pseudo-terminal of `cols` x 25; counts what it writes."""
    def __init__(self, argv, cols):
        pid, self.fd = pty.fork()
        if pid == 0:
            fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, cols, 0, 0))
            env = dict(os.environ, TERM="tmux-256color", LC_ALL="C.UTF-8")
            os.execve(argv[0], argv, env)
        self.pid, self.out = pid, b""

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            self.out += os.read(self.fd, 65536)
        except OSError:
            return False
        return True

    def wait_for(self, text, since=0):
        while text.encode() not in self.out[since:]:
            if not self.read(20):
                sys.exit(f"{text!r} never came")

    def settle(self):
        """Reads until the program has been quiet for a while: it waits for a key."""
        while self.read(0.3):
            pass
        return len(self.out)

    def type(self, keys):
        os.write(self.fd, keys)

    def end(self, keys):
        self.type(keys)
        while self.read(5):
            pass
        os.waitpid(self.pid, 0)

def lendscan_bytes(cols):
    pane = Pane([lendscan], cols)
    pane.wait_for("years?")
    pane.type(open(f"{work}/first-pass.keys", "rb").read())
    pane.wait_for("Enter letter of desired option")
    pane.type(b"s")
    pane.wait_for("Output ready")
    start = pane.settle()
    pane.type(b"g")
    pane.wait_for("Hit SPACEBAR", start)
    count = pane.settle() - start
    pane.end(b" xy")
    return count

def reference_bytes(cols):
    with open(f"{work}/rows", "w") as f:
        f.write("\n".join(fold(40 if cols < 80 else 80)) + "\n")
    pane = Pane([f"{work}/curses_rows", f"{work}/rows"], cols)
    start = pane.settle()
    pane.type(b"g")
    count = pane.settle() - start
    pane.end(b" ")
    return count

ok = True
for cols in widths:
    ours, theirs = lendscan_bytes(cols), reference_bytes(cols)
    ratio = ours / theirs
    line = f"{cols} columns: lendscan {ours} bytes, plain ncurses {theirs} bytes; ratio {ratio:.2f}"
    if cols < 80:
        met = ratio <= 1
        ok &= met
        line += f" (goal <= 1: {'met' if met else 'MISSED'})"
    print(line)
sys.exit(0 if ok else 1)
PY
