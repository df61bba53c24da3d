#!/usr/bin/env bash
# A scenario FILE on the command line starts the program at the main menu with the file's inputs:
# from the menu on, the session is the one that typing the same answers gives. --save keeps a
# file up to date with every change, and a save that cannot complete keeps the old file and
# says why.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/scenario.sh"
work=$(mktemp -d)
mounted=
trap '[ -n "$mounted" ] && umount "$mounted"; rm -rf "$work"' EXIT
fail() {
  echo "scenario_menu: $*" >&2
  exit 1
}
cd "$work" || fail "no work folder"
scenario_file >sixty.toml

# From the first main menu on, without the dialogs of the first pass.
menu_keys='sk xy'
{ scenario_keys; printf '%s' "$menu_keys"; } | "$LENDSCAN" >typed.out || fail "the typed session failed"
printf '%s' "$menu_keys" | "$LENDSCAN" sixty.toml >file.out 2>err || fail "FILE exited $?: $(cat err)"
! grep -q "Enter AMORTIZATION PERIOD" file.out || fail "FILE went through the first pass"
from_menu() { python3 -c 'import sys; d = open(sys.argv[1], "rb").read(); sys.stdout.buffer.write(d[d.index(b"\fA  changes"):])' "$1"; }
from_menu typed.out >typed.menu
from_menu file.out >file.menu
cmp -s typed.menu file.menu || {
  diff typed.menu file.menu | head -n 20 >&2
  fail "from the menu on, FILE differs from typing the same answers"
}

# --save after the first pass and after a change from the menu (C: one rate of 8 %).
change='c8\rs\r'
{ scenario_keys; printf "${change}xy"; } | "$LENDSCAN" --save saved.toml >/dev/null 2>err ||
  fail "--save exited $?: $(cat err)"
{ scenario_keys; printf "${change}sk xy"; } | "$LENDSCAN" >changed.out
scenario_cut_report changed.out >changed.report
"$LENDSCAN" --report saved.toml | cmp -s - changed.report ||
  fail "the saved file does not give the report of the session that made it"
ls -A | grep -q 'saved.toml.' && fail "a temporary file was left: $(ls -A)"

# OUT may be FILE: the file itself is kept up to date.
cp sixty.toml same.toml
printf 'b200000\rxy' | "$LENDSCAN" --save same.toml same.toml >/dev/null || fail "--save FILE FILE failed"
grep -qx "principal = 200000" same.toml || fail "the file was not updated: $(cat same.toml)"
grep -qx 'title = "Sixty years"' same.toml || fail "the title was lost: $(cat same.toml)"

# OUT a symbolic link: the file it points to is kept up to date, and the link stays a link.
mkdir -p kept && cp sixty.toml kept/real.toml && ln -s kept/real.toml link.toml
printf 'b300000\rxy' | "$LENDSCAN" --save link.toml link.toml >/dev/null || fail "--save LINK failed"
[ -L link.toml ] || fail "the link was replaced by a file"
grep -qx "principal = 300000" kept/real.toml || fail "the linked file was not updated"
ls -A kept | grep -q 'real.toml.' && fail "a temporary file was left: $(ls -A kept)"

# A folder that is not there: the session runs on, the failure is told, the status is 1.
printf 'xy' | "$LENDSCAN" --save gone/out.toml sixty.toml >gone.out 2>err
status=$?
[ $status -eq 1 ] || fail "a save into a missing folder exited $status"
grep -q "A  changes" gone.out || fail "the session did not run"
grep -qx "lendscan: gone/out.toml: No such file or directory" err || fail "it said: $(cat err)"

# A full disk: the old file stays as it was and no temporary file is left.
mkdir full
if mount -t tmpfs -o size=16k tmpfs full 2>/dev/null; then
  mounted=$work/full
  cp sixty.toml full/out.toml
  dd if=/dev/zero of=full/filler bs=1k 2>/dev/null
  printf 'b1\rxy' | "$LENDSCAN" --save full/out.toml full/out.toml >/dev/null 2>err
  status=$?
  [ $status -eq 1 ] || fail "a save onto a full disk exited $status"
  grep -qx "lendscan: full/out.toml: No space left on device" err || fail "it said: $(cat err)"
  cmp -s sixty.toml full/out.toml || fail "the old file was changed"
  [ "$(ls -A full)" = "$(printf 'filler\nout.toml')" ] || fail "left behind: $(ls -A full)"
else
  echo "scenario_menu: no tmpfs to fill (not root?); the full-disk case is left out" >&2
fi
exit 0
