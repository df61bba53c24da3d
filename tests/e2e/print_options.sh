#!/usr/bin/env bash
# The destination's options go with the job as they go with a job of `lp`: the user's lpoptions
# file names cpi=17 and lpi=8 for the queue, and the job on the server carries them; without the
# file it carries neither. What describes the printer rather than the job (printer-name here) is
# not sent, and the printed bytes are the report's either way. A queue that holds every job by
# its policy (job-hold-until) takes the job, held, and the run has not failed.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require
if ! command -v ipptool >/dev/null; then
  echo "skipped: ipptool is not installed (package cups-ipp-utils)" >&2
  exit 77
fi

fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# The first pass of the print report test's one-year case, then P with an empty title and exit.
keys=$'1\r100000\r12\r5\r11.25\r12\r9.5\rs\r28\r10\r15\rs\r1\r2\r5\r1.5\rs\r1\r1500\r3\r250.75\rs\r4\r8\r6.5\rs\rp\rxy'
expected=$LENDSCAN_SOURCE/tests/e2e/print/expected/report_period_1.prn

# The user's own files are in a home of this test's own.
home=$(mktemp -d)
cups_at_exit "rm -rf '$home'"
mkdir "$home/.cups"

# Prints once with HOME at the test's home; the job's attributes in $attributes.
print_job() {
  local case=$1 before out
  before=$(cups_last_job)
  cups_clear
  out=$(printf '%s' "$keys" | HOME=$home timeout 30 "$LENDSCAN")
  ! grep -q " at address " <<<"$out" || failed "$case: $(grep " at address " <<<"$out")"
  cups_wait_job || failed "$case: no job arrived"
  cmp -s "$expected" "$(cups_output)" || failed "$case: the printed bytes are not the report's"
  job=$(cups_last_job)
  [ "$job" != "$before" ] || failed "$case: no new job on the server"
  attributes=$(cups_job_attributes "$job") || failed "$case: no attributes for job $job"
}

printf 'Dest %s cpi=17 lpi=8 printer-name=attic\n' "$PRINTER" >"$home/.cups/lpoptions"
print_job "with the user's options"
grep -qx ' *cpi ([a-zA-Z]*) = 17' <<<"$attributes" || failed "with the user's options: no cpi=17"
grep -qx ' *lpi ([a-zA-Z]*) = 8' <<<"$attributes" || failed "with the user's options: no lpi=8"
! grep -q 'attic' <<<"$attributes" || failed "with the user's options: the printer's name went with the job"

rm "$home/.cups/lpoptions"
print_job "without options"
! grep -Eq '^ *(cpi|lpi) ' <<<"$attributes" || failed "without options: $(grep -E '^ *(cpi|lpi) ' <<<"$attributes")"
grep -qx ' *document-format (mimeMediaType) = text/plain' <<<"$attributes" ||
  failed "without options: the job is not text/plain"

queue=held-$$
cups_add_queue "$queue" || exit 1
lpadmin -p "$queue" -o job-hold-until-default=indefinite
out=$(printf '%s' "$keys" | HOME=$home PRINTER=$queue timeout 30 "$LENDSCAN")
! grep -q " at address " <<<"$out" || failed "held queue: $(grep " at address " <<<"$out")"
grep -q "Are you sure that you want to EXIT program?" <<<"$out" || failed "held queue: no menu after the run"
job=$(cups_last_job "$queue")
if [ -z "$job" ]; then
  failed "held queue: no job on the server"
else
  attributes=$(cups_job_attributes "$job" "$queue")
  grep -qx ' *job-state (enum) = pending-held' <<<"$attributes" ||
    failed "held queue: job $job is not held: $(grep job-state <<<"$attributes")"
fi
[ ! -s "$(cups_output "$queue")" ] || failed "held queue: something was printed"

[ $fails -eq 0 ]
