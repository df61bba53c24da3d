#!/usr/bin/env bash
# --report: each file's screen report, byte for byte the lines the S run writes for the same
# answers typed, files one after another with a form feed between them; a file that cannot be
# read or loaded, or whose computation fails, is told on standard error with status 1 and the
# other files still run.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/scenario.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "scenario_report: $*" >&2
  exit 1
}

{ scenario_keys; printf 'sk xy'; } | "$LENDSCAN" >"$work/typed.out" || fail "the typed session failed"
scenario_cut_report "$work/typed.out" >"$work/typed.report"
grep -q "TOTAL LOAN COST WITH INFLATION" "$work/typed.report" || fail "no report in the transcript"
scenario_file >"$work/sixty.toml"

"$LENDSCAN" --report "$work/sixty.toml" >"$work/file.report" 2>"$work/err" ||
  fail "--report exited $?: $(cat "$work/err")"
cmp -s "$work/typed.report" "$work/file.report" || {
  diff "$work/typed.report" "$work/file.report" | head -n 20 >&2
  fail "--report differs from the S run of the same answers"
}
[ ! -s "$work/err" ] || fail "--report wrote to standard error: $(cat "$work/err")"

# Standard input as a file.
"$LENDSCAN" --report - <"$work/sixty.toml" | cmp -s - "$work/typed.report" ||
  fail "--report - differs"

# Several files: good ones are written with a form feed between them, the others are told.
printf 'period = 61\nprincipal = 1\nrates = 5\n[rate]\n1 = 5\n' >"$work/bad.toml"
printf 'period = 30\nprincipal = 1000\n[rate]\n1 = 0\n' >"$work/zero.toml"
cd "$work" || fail "no work folder"
"$LENDSCAN" --report sixty.toml bad.toml zero.toml missing.toml sixty.toml >both.report 2>err
status=$?
[ $status -eq 1 ] || fail "a batch with bad files exited $status"
{ cat typed.report; printf '\f'; cat typed.report; } | cmp -s - both.report ||
  fail "the good files' reports are not the two reports with a form feed between them"
cat >expected.err <<'ERR'
lendscan: bad.toml:1:10: period 61 is outside 1 to 60
lendscan: bad.toml:3:1: unknown key 'rates'
lendscan: zero.toml: Division by zero at address 0C01:0002
lendscan: missing.toml: No such file or directory
ERR
diff expected.err err >&2 || fail "the messages differ (expected < > got)"

# A file far larger than any scenario, or one without an end, is refused, not read on.
head -c 2000000 /dev/zero | tr '\0' '#' >huge.toml
timeout 20 "$LENDSCAN" --report huge.toml /dev/zero >/dev/null 2>err
status=$?
[ $status -eq 1 ] || fail "files too large exited $status"
printf 'lendscan: huge.toml: File too large\nlendscan: /dev/zero: File too large\n' | diff - err >&2 ||
  fail "the messages for files too large differ (expected < > got)"

# Output that cannot be written is a failure too.
if [ -w /dev/full ]; then
  "$LENDSCAN" --report sixty.toml >/dev/full 2>err
  status=$?
  [ $status -eq 1 ] || fail "a full standard output exited $status"
  grep -qx "lendscan: standard output: No space left on device" err ||
    fail "a full standard output said: $(cat err)"
fi
exit 0
