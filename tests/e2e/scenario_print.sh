#!/usr/bin/env bash
# --print: one printer job per file, byte for byte the job of the P run with the same answers
# typed; the title is --title's, else the file's own, else none.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
. "$LENDSCAN_SOURCE/tests/e2e/lib/scenario.sh"
cups_require
work=$(mktemp -d)
cups_at_exit "rm -rf '$work'"
fail() {
  echo "scenario_print: $*" >&2
  exit 1
}
# A queue of this test's own, so that it runs beside the other print tests.
export PRINTER=lendscan-scenario
cups_add_queue "$PRINTER" bytes || fail "no queue"
cd "$work" || fail "no work folder"
scenario_file >sixty.toml
grep -v '^title' sixty.toml >untitled.toml

# The P run's job with the title typed; the file's job must be the same bytes.
printed() {
  cups_wait_job || fail "no job arrived for $1"
  cp "$(cups_output)" "$1"
  cups_clear
}
cups_clear
for title in "Sixty years" "Another title" ""; do
  { scenario_keys; printf 'p%s\rxy' "$title"; } | "$LENDSCAN" >/dev/null || fail "the P run failed"
  printed "typed-$title.prn"
done
"$LENDSCAN" --print sixty.toml || fail "--print exited $?"
printed file.prn
cmp -s "typed-Sixty years.prn" file.prn || fail "--print differs from the P run with the file's title"
"$LENDSCAN" --print --title "Another title" sixty.toml || fail "--print --title exited $?"
printed titled.prn
cmp -s "typed-Another title.prn" titled.prn || fail "--print --title differs from the P run"
"$LENDSCAN" --print untitled.toml || fail "--print of a file without a title exited $?"
printed untitled.prn
cmp -s "typed-.prn" untitled.prn || fail "--print without a title differs from the P run"

# A new title at the P run is a change that --save keeps.
printf 'pNew title\rxy' | "$LENDSCAN" --save saved.toml sixty.toml >/dev/null || fail "P with --save failed"
printed saved.prn
grep -qx 'title = "New title"' saved.toml || fail "the new title was not saved: $(cat saved.toml)"

# One job per file; a file that fails is told and the others are still printed.
jobs_before=$(cups_job_count)
printf 'period = 30\nprincipal = 1000\n[rate]\n1 = 0\n' >zero.toml
"$LENDSCAN" --print sixty.toml zero.toml untitled.toml 2>err
status=$?
[ $status -eq 1 ] || fail "a batch with a failing file exited $status"
grep -qx "lendscan: zero.toml: Division by zero at address 0C01:0002" err || fail "it said: $(cat err)"
deadline=$((SECONDS + 20))
while [ $(($(cups_job_count) - jobs_before)) -lt 2 ] && [ $SECONDS -lt $deadline ]; do sleep 0.05; done
[ $(($(cups_job_count) - jobs_before)) -eq 2 ] || fail "not two jobs: $(($(cups_job_count) - jobs_before))"
exit 0
