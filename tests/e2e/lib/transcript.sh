#!/usr/bin/env bash
# Runs lendscan in stream mode on a key script and compares its standard output, byte for
# byte, with the expected output; shows the first differences.
# usage: transcript.sh LENDSCAN KEYS EXPECTED
set -u
binary=$1 keys=$2 expected=$3
actual=$(mktemp)
trap 'rm -f "$actual"' EXIT
timeout 20 "$binary" <"$keys" >"$actual"
status=$?
if [ $status -ne 0 ]; then
  echo "lendscan exited with status $status" >&2
  exit 1
fi
if ! cmp -s "$expected" "$actual"; then
  echo "output differs from $expected (expected < > got):" >&2
  diff <(cat -A "$expected") <(cat -A "$actual") | head -n 40 >&2
  exit 1
fi
