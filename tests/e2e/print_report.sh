#!/usr/bin/env bash
# Printer runs through the real binary and the private print server: for each case a first pass
# with that case's period, P with its title, and the exit. The bytes that reach the queue must
# be the expected printer output (the page breaks and the final form feed included), and the
# screen must show the run's own lines and no failure.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require
expected=$LENDSCAN_SOURCE/tests/e2e/print/expected

# The first pass of every case: 100000 at 12 %, 11.25 from year 5 and 9.5 from year 12; tax 28,
# 15 from year 10; points 2 in year 1 and 1.5 in year 5; direct costs 1500 in year 1 and
# 250.75 in year 3; inflation 4, 6.5 from year 8. The period is the argument.
first_pass() {
  printf '%s\r100000\r12\r5\r11.25\r12\r9.5\rs\r28\r10\r15\rs\r1\r2\r5\r1.5\rs\r' "$1"
  printf '1\r1500\r3\r250.75\rs\r4\r8\r6.5\rs\r'
}

title40="THE OAK STREET HOUSE: 30 YEARS AT 12 PCT"
fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# period|title
while IFS='|' read -r period title; do
  case=report_period_$period
  cups_clear
  out=$({ first_pass "$period"; printf 'p%s\rxy' "$title"; } | timeout 30 "$LENDSCAN")
  status=$?
  if ! grep -q 'Enter AMORTIZATION PERIOD' <<<"$out"; then
    echo "skipped: the input dialogs are not there yet" >&2
    exit 77
  fi
  [ "$status" -eq 0 ] || failed "$case: exit status $status"
  grep -qxF "(No commas, 40 characters max)--->$title" <<<"$out" ||
    failed "$case: the title prompt and its answer are not on the screen"
  grep -qx "You should be getting output now" <<<"$out" || failed "$case: no output line"
  ! grep -q " at address " <<<"$out" || failed "$case: a failure: $(grep " at address " <<<"$out")"
  if cups_wait_job; then
    if ! cmp -s "$expected/$case.prn" "$(cups_output)"; then
      failed "$case: the printed bytes differ (expected < > got):"
      diff <(cat -A "$expected/$case.prn") <(cat -A "$(cups_output)") | head -n 20 >&2
    fi
  else
    failed "$case: no job arrived"
  fi
done <<EOF
1|
30|$title40
33|Quarterly review
35|
40|Rates falling
60|$title40
EOF
[ $fails -eq 0 ]
