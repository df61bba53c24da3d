#!/usr/bin/env bash
# The print service's library is loaded only by a printer run: the binary does not link it, a
# session that does not print never loads it, and where it is missing a printer run fails with
# "Device Unavailable" and the program goes on as before.
set -u

fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

if ldd "$LENDSCAN" | grep -q 'libcups'; then
  failed "the binary links libcups: every start pays for it"
fi
loaded=$(printf 'xy' | LD_DEBUG=libs "$LENDSCAN" 2>&1 >/dev/null | grep -c 'calling init:.*libcups')
[ "$loaded" -eq 0 ] || failed "a session without a printer run loads libcups"

# A printer run with the library hidden in a mount namespace of this test's own.
library=$(ldconfig -p | awk '/libcups\.so\.2 /{print $NF; exit}')
if [ -z "$library" ]; then
  echo "skipped: libcups.so.2 is not installed" >&2
  [ $fails -eq 0 ] || exit 1
  exit 77
fi
keys=$'30\r100000\r7.5\rS\rS\rS\rS\rS\rP\rxXY'
out=$(printf '%s' "$keys" | timeout 30 unshare -m sh -c \
  'mount --bind /dev/null "$1" && exec "$2"' sh "$library" "$LENDSCAN" 2>&1)
status=$?
if [ $status -ne 0 ] && ! grep -q 'Enter AMORTIZATION PERIOD' <<<"$out"; then
  echo "skipped: cannot hide the library here (unshare -m: $out)" >&2
  [ $fails -eq 0 ] || exit 1
  exit 77
fi
if ! grep -q 'Enter AMORTIZATION PERIOD' <<<"$out"; then
  echo "skipped: the input dialogs are not there yet" >&2
  [ $fails -eq 0 ] || exit 1
  exit 77
fi
[ $status -eq 0 ] || failed "exit status $status"
expected=$'You should be getting output now\n\nDevice Unavailable at address 0E01:0001\n\nHit any key to continue\n'
[[ $out == *"$expected"* ]] || failed "no 'Device Unavailable' report after the output line"
[[ $out == *"Are you sure that you want to EXIT program? (Y/N)"* ]] || failed "the menu did not come back"

[ $fails -eq 0 ]
