# Helpers for the terminal tests: a private tmux server per test, one pane of a chosen size, and
# waits that poll the pane against a deadline. Source it; it skips the test (77) without tmux.
# shellcheck shell=bash

command -v tmux >/dev/null 2>&1 || { echo "tmux is not installed" >&2; exit 77; }
: "${LENDSCAN:?LENDSCAN must name the binary}"

# Today's terminals speak UTF-8; the C library always has this locale.
export LC_ALL=C.UTF-8

WORK=$(mktemp -d "${TMPDIR:-/tmp}/lendscan-tmux.XXXXXX")
TMUX_SOCKET=$WORK/socket.0
trap 'tmux -S "$TMUX_SOCKET" kill-server >/dev/null 2>&1; rm -rf "$WORK"' EXIT

# tmux on this test's own server, without any configuration file.
t() { tmux -S "$TMUX_SOCKET" -f /dev/null "$@"; }

fail() {
  echo "FAIL: $*" >&2
  if t has-session 2>/dev/null; then
    echo "--- pane (dead: $(t display -p '#{pane_dead} #{pane_dead_status}')):" >&2
    t capture-pane -p >&2
    echo "---" >&2
  fi
  exit 1
}

# tmux_stop: ends the server and its panes; a test that starts another one gets a new socket, as
# the old server may still be on its way out.
tmux_stop() {
  t kill-server >/dev/null 2>&1 || true
  TMUX_SOCKET=$WORK/socket.$((${TMUX_SOCKET##*.} + 1))
}

# tmux_start COLS ROWS COMMAND...: one detached pane of COLS x ROWS running COMMAND. The pane
# stays when its program ends.
tmux_start() {
  local cols=$1 rows=$2
  shift 2
  # window-size is set once the session exists: set before, it ends tmux 3.3's server.
  t start-server \; set -g default-terminal tmux-256color \; set -g remain-on-exit on \; \
    new-session -d -s lendscan -x "$cols" -y "$rows" "$@" \; \
    set -g window-size manual || fail "tmux did not start"
}

# tmux_start_shell COLS ROWS: a pane running an interactive sh with the prompt "$ ". The shell
# leaves the terminal's settings alone, so that they show what the program left behind.
tmux_start_shell() {
  tmux_start "$1" "$2" env -i PATH="$PATH" HOME="$HOME" LC_ALL="$LC_ALL" TERM=tmux-256color PS1='$ ' sh -i
  tmux_wait_for '$'
}

# tmux_type TEXT...: each argument as literal keys.
tmux_type() {
  local text
  for text in "$@"; do t send-keys -l -- "$text"; done
}

# tmux_run COMMAND: types a shell command and Enter.
tmux_run() {
  tmux_type "$1"
  t send-keys Enter
}

pane() { t capture-pane -p; }
pane_format() { t display -p "$1"; }

# tmux_wait_for TEXT [SECONDS]: until the pane shows TEXT (a fixed string).
tmux_wait_for() {
  local text=$1 deadline=$((SECONDS + ${2:-10}))
  until pane | grep -qF -- "$text"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for '$text'"
    sleep 0.02
  done
}

# tmux_wait_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
tmux_wait_gone() {
  local text=$1 deadline=$((SECONDS + ${2:-10}))
  while pane | grep -qF -- "$text"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for '$text' to go"
    sleep 0.02
  done
}

# Rows of standard input without the empty rows at the end.
without_trailing_empty_rows() {
  awk '{ row[NR] = $0 } $0 != "" { last = NR } END { for (i = 1; i <= last; i++) print row[i] }'
}

# tmux_wait_screen FILE [SECONDS]: until the pane shows exactly FILE's rows; empty rows at the end
# of either do not count.
tmux_wait_screen() {
  local expected deadline=$((SECONDS + ${2:-10}))
  expected=$(without_trailing_empty_rows <"$1")
  until [ "$(pane | without_trailing_empty_rows)" = "$expected" ]; do
    if [ $SECONDS -ge $deadline ]; then
      diff <(echo "$expected") <(pane | without_trailing_empty_rows) >&2
      fail "the screen is not as expected (expected < > shown)"
    fi
    sleep 0.02
  done
}

# tmux_wait_bottom FILE [SECONDS]: until the last rows that hold text are exactly FILE's rows.
tmux_wait_bottom() {
  local expected deadline=$((SECONDS + ${2:-10})) count
  expected=$(cat "$1")
  count=$(wc -l <"$1")
  until [ "$(pane | without_trailing_empty_rows | tail -n "$count")" = "$expected" ]; do
    if [ $SECONDS -ge $deadline ]; then
      diff <(echo "$expected") <(pane | without_trailing_empty_rows | tail -n "$count") >&2
      fail "the last rows are not as expected (expected < > shown)"
    fi
    sleep 0.02
  done
}

# The first prompt of the program, and the pane row it stands on once the banner is shown.
FIRST_PROMPT="Enter AMORTIZATION PERIOD (length) of loan in years? "
FIRST_PROMPT_ROW=16

# tmux_expect_answer TEXT INDEX [SHOWN]: until the first prompt's row reads the prompt and TEXT,
# with the cursor INDEX cells after the prompt and, when SHOWN is given, the cursor's visibility
# (#{cursor_flag}) SHOWN. EXPECT_CONTEXT, when set, begins the failure's message.
tmux_expect_answer() {
  local want="${FIRST_PROMPT}$1" deadline=$((SECONDS + 10)) format='#{cursor_x} #{cursor_y}'
  local cursor="$((${#FIRST_PROMPT} + $2)) $((FIRST_PROMPT_ROW - 1))"
  if [ $# -ge 3 ]; then
    format="#{cursor_flag} $format"
    cursor="$3 $cursor"
  fi
  want=${want%"${want##*[! ]}"}  # the pane shows no trailing blanks
  until [ "$(pane | sed -n "${FIRST_PROMPT_ROW}p")" = "$want" ] &&
    [ "$(pane_format "$format")" = "$cursor" ]; do
    [ $SECONDS -lt $deadline ] ||
      fail "${EXPECT_CONTEXT:+$EXPECT_CONTEXT: }expected '$want' with the cursor $2 after the prompt (cursor: $(pane_format "$format"))"
    sleep 0.02
  done
}

# tmux_start_program COLS ROWS: a pane running lendscan alone; its exit status goes to a file,
# since tmux 3.3 may lose it when the terminal closes before the process ends. The shell that
# waits for it outlives a Ctrl-C (which the terminal sends to both).
tmux_start_program() {
  rm -f "$WORK/status"
  # shellcheck disable=SC2016 # expanded by the pane's shell
  tmux_start "$1" "$2" sh -c 'trap : INT; "$0"; echo $? >"$1.new"; mv "$1.new" "$1"' \
    "$LENDSCAN" "$WORK/status"
}

# tmux_wait_died [SECONDS]: until the program of tmux_start_program has ended; sets STATUS.
tmux_wait_died() {
  local deadline=$((SECONDS + ${1:-10}))
  until [ -e "$WORK/status" ]; do
    [ $SECONDS -lt $deadline ] || fail "the program did not end"
    sleep 0.02
  done
  STATUS=$(cat "$WORK/status")
}

# The process that runs in the pane's shell (its one child), by id.
pane_child() {
  pgrep -P "$(pane_format '#{pane_pid}')" | head -n 1
}

# tmux_check_terminal_restored: the pane's terminal is back in the shell's modes.
tmux_check_terminal_restored() {
  local settings
  settings=$(stty -F "$(pane_format '#{pane_tty}')" -a) || fail "stty failed"
  for mode in echo icanon isig ixon; do
    grep -qE "(^|[ ;])$mode( |;|$)" <<<"$settings" || fail "terminal mode $mode is off: $settings"
  done
  for key in 'quit = ^\' 'lnext = ^V' 'discard = ^O'; do
    grep -qF "$key;" <<<"$settings" || fail "the terminal's $key is not back: $settings"
  done
  [ "$(pane_format '#{alternate_on}')" = 0 ] || fail "the alternate screen is still on"
  [ "$(pane_format '#{keypad_cursor_flag}')" = 0 ] || fail "keypad mode is still on"
  [ "$(pane_format '#{cursor_flag}')" = 1 ] || fail "the cursor is still hidden"
}

# fold_rows WIDTH: lines of standard input (shorter than 80) as the rows a screen WIDTH columns
# wide makes of them: cut every WIDTH characters, and a line that fills its last row exactly
# leaves an empty row behind it. Rows lose their trailing blanks, as the pane shows them.
fold_rows() {
  awk -v width="$1" '{ n = length($0); if (n == 0) print ""
    for (i = 1; i <= n; i += width) { row = substr($0, i, width); sub(/ +$/, "", row); print row }
    if (n > 0 && n % width == 0) print "" }'
}

# The main menu's rows, as the program draws them.
menu_rows() {
  printf '%s\n' \
    "A  changes      Amortization Period of loan" \
    "B  changes      Loan Principal amount" \
    "C  changes      Loan Interest Rate schedule" \
    "D  changes      Tax Bracket schedule" \
    "E  changes      Loan Points" \
    "F  changes      Direct Costs" \
    "G  changes      Inflation Rate schedule" \
    "" \
    "V  View current settings of inputs" \
    "" \
    "P  compute results and send outputo PRINTER" \
    "S  compute results and send output to SCREEN" \
    "" \
    "X  Exit program" \
    "" \
    "" \
    "Enter letter of desired option"
}
MENU_END="Enter letter of desired option"

# tmux_reach_menu: waits for the start and answers the first pass with a short loan (30 years,
# 100000 at 10%, every other input skipped), as far as its dialogs exist, up to the menu.
# Each answer is typed only once its prompt shows, so that no answer reaches the menu as an
# option. The texts waited for start their lines and fit in 40 columns: they never wrap.
tmux_reach_menu() {
  local step prompt answer
  local -a steps=(
    "years?|30"
    "Enter LOAN PRINCIPAL  \$|100000"
    "Enter here-->|10"
    "NOTE:  FIRST YEAR OF LOAN IS YEAR 1|S"
    "Enter S to skip if you do not want tax|S"
    "Enter S for year when finished.|S"
    "(DOLLARS).  Enter S for YEAR|S"
    "Enter INFLATION estimate-->|S"
  )
  for step in "${steps[@]}"; do
    prompt=${step%|*} answer=${step##*|}
    tmux_wait_either "$prompt" "$MENU_END" || return 0
    tmux_type "$answer"
    t send-keys Enter
    tmux_wait_gone_from_bottom "$prompt"
  done
  tmux_wait_for "$MENU_END" 20
}

# tmux_wait_either FIRST SECOND [SECONDS]: until the pane shows one of them; true for FIRST.
tmux_wait_either() {
  local deadline=$((SECONDS + ${3:-10})) shown
  for (( ; ; )); do
    shown=$(pane)
    grep -qF -- "$2" <<<"$shown" && return 1
    grep -qF -- "$1" <<<"$shown" && return 0
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for '$1' or '$2'"
    sleep 0.02
  done
}

# tmux_wait_gone_from_bottom TEXT: until the last row that holds text no longer shows TEXT.
tmux_wait_gone_from_bottom() {
  local deadline=$((SECONDS + 10))
  while pane | without_trailing_empty_rows | tail -n 1 | grep -qF -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "'$1' is still the last row"
    sleep 0.02
  done
}
