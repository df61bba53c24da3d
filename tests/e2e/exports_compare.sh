#!/usr/bin/env bash
# --compare on the real binary: the table at 80 columns for three scenarios, the least in total
# first, a sentence for every pair in both kinds of dollars; --compare --json through
# python3 -m json.tool; two to four files, otherwise a usage error; a failing scenario is told
# and the others are still compared.
. "$LENDSCAN_SOURCE/tests/e2e/lib/exports.sh"

"$LENDSCAN" --compare house-a.toml house-b.toml sixty.toml >out.txt 2>err.txt ||
  fail "--compare exited $?: $(cat err.txt)"
[ "$(grep -c '^ *[0-9][0-9]* ' out.txt)" -eq 60 ] || fail "not one row per year up to 60"
awk 'length($0) > 79 && !/costs? (less|least|the same)/ { exit 1 }' out.txt ||
  fail "a table line is wider than 79 columns"
grep -qx "house-b.toml costs less than house-a.toml from year 4 on, by \$7,621 over 30 years." out.txt ||
  fail "no sentence for the point bought: $(cat out.txt)"
grep -qx "In start-of-loan dollars, house-b.toml costs less than house-a.toml from year 5 on, by \$4,912 over 30 years." out.txt ||
  fail "no deflated sentence for the point bought"
first=$(grep -n 'costs\? least in total' out.txt | head -1 | cut -d: -f1)
pair=$(grep -n 'costs less than' out.txt | head -1 | cut -d: -f1)
[ -n "$first" ] && [ "$first" -lt "$pair" ] || fail "the least in total does not come first"
[ "$(grep -c 'costs less than\|cost the same' out.txt)" -eq 6 ] || fail "not two sentences for each of three pairs"

"$LENDSCAN" --compare --json house-a.toml house-b.toml >out.json || fail "--compare --json exited $?"
python3 -m json.tool out.json >/dev/null || fail "json.tool refuses the comparison"
python3 - <<'PY' || fail "the comparison's JSON is not what it should be"
import json
doc = json.load(open("out.json"))
assert doc["scenarios"] == ["house-a.toml", "house-b.toml"]
assert len(doc["years"]) == 30 and len(doc["years"][0]["cum_net_cost"]) == 2
nominal = doc["pairs"][0]
assert (nominal["dollars"], nominal["standing"], nominal["cheaper"], nominal["from_year"]) == \
    ("nominal", "less_from_year", "house-b.toml", 4), nominal
assert doc["least"][0]["scenarios"] == ["house-b.toml"]
PY

# A failing scenario is told; the other two are compared.
"$LENDSCAN" --compare house-a.toml zero-rate.toml house-b.toml >out.txt 2>err.txt
status=$?
[ $status -eq 1 ] || fail "a failing scenario exited $status"
grep -qx "lendscan: zero-rate.toml: Division by zero at address 0C01:0002" err.txt ||
  fail "no failure line: $(cat err.txt)"
grep -q "house-b.toml costs less than house-a.toml" out.txt || fail "the other two are not compared"

# Two to four files.
for files in "house-a.toml" "house-a.toml house-b.toml sixty.toml house-a.toml house-b.toml"; do
  # shellcheck disable=SC2086
  "$LENDSCAN" --compare $files >out.txt 2>err.txt
  status=$?
  [ $status -eq 2 ] || fail "--compare with '$files' exited $status"
  [ -s out.txt ] && fail "--compare with '$files' wrote to standard output"
  [ "$(wc -l <err.txt)" -eq 1 ] || fail "--compare with '$files' said: $(cat err.txt)"
done
exit 0
