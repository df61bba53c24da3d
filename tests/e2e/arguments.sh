#!/usr/bin/env bash
# The command line: --help and --version print and exit 0; anything else is refused with one
# line on standard error and status 2, before the program starts. Options are GNU style: "--"
# ends them, so an option written after it is an argument like any other.
set -u
fail() { echo "arguments: $*" >&2; exit 1; }

out=$("$LENDSCAN" --help </dev/null) || fail "--help exited $?"
case $out in Usage:\ lendscan*) ;; *) fail "--help printed: $out" ;; esac

# --help fits a 24-row, 80-column terminal, sends the reader to the manual and gives every long
# option of the parser's table its own line.
[ "$(printf '%s\n' "$out" | wc -l)" -le 24 ] || fail "--help is longer than 24 lines"
long=$(printf '%s\n' "$out" | awk 'length > 79')
[ -z "$long" ] || fail "--help has lines over 79 columns: $long"
grep -q 'man lendscan' <<<"$out" || fail "--help does not name 'man lendscan'"
options=$(sed -n '/kOptions\[\] = {/,/^};/p' "$LENDSCAN_SOURCE/src/main.cpp" |
  sed -nE 's/^ *\{"([a-z][a-z-]*)",.*/\1/p')
[ "$(wc -w <<<"$options")" -ge 2 ] || fail "no option table found in src/main.cpp"
for name in $options; do
  grep -qE "^ +--$name([ =]|\$)" <<<"$out" || fail "--help has no line for --$name"
done

out=$("$LENDSCAN" --version </dev/null) || fail "--version exited $?"
[[ $out =~ ^lendscan\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "--version printed: $out"

# Each refusal names the argument it refuses.
for case in "-x:-x" "--printer=lp:--printer=lp" "one two:two" "--help --version:--version" \
  "--version now:now" "now --version:now" "--help=yes:--help=yes" "-- --help two:two" \
  "--report --plain f:--plain" "--plain=yes:--plain=yes"; do
  args=${case%:*} refused=${case##*:}
  # shellcheck disable=SC2086
  out=$("$LENDSCAN" $args </dev/null 2>"${TMPDIR:-/tmp}/lendscan-args.$$")
  status=$?
  err=$(cat "${TMPDIR:-/tmp}/lendscan-args.$$")
  rm -f "${TMPDIR:-/tmp}/lendscan-args.$$"
  [ $status -eq 2 ] || fail "'$args' exited $status"
  [ -z "$out" ] || fail "'$args' wrote to standard output: $out"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 1 ] || fail "'$args' wrote more than one line: $err"
  [[ $err == *"'$refused'"* ]] || fail "'$args' did not name '$refused': $err"
done

# A scenario from standard input: refused where standard input holds the keys, and the message
# names every option that reads one.
err=$("$LENDSCAN" - </dev/null 2>&1 >/dev/null)
status=$?
[ $status -eq 2 ] || fail "'-' exited $status"
for option in --report --print --csv --json --compare; do
  [[ $err == *"$option"* ]] || fail "the refusal of '-' does not name $option: $err"
done

# A long option may be shortened to a start that only it has: --c (--csv or --compare) and --p
# (--print or --plain) are refused, and each refusal says what is wrong with the option as written.
for case in "--rep=x:option takes no value" "--c:ambiguous option" "--p:ambiguous option" \
  "--p=1:ambiguous option" "--reports:unknown option"; do
  args=${case%:*} reason=${case##*:}
  err=$("$LENDSCAN" "$args" </dev/null 2>&1 >/dev/null)
  status=$?
  [ $status -eq 2 ] || fail "'$args' exited $status"
  [[ $err == *"$reason '$args'"* ]] || fail "'$args' was refused as: $err"
done
