#!/usr/bin/env bash
# --csv on the real binary, read back by Python's csv module: the header, one row per scenario and
# year, every figure the shortest decimal that reads back to its binary32 value, the payments and
# the principal left as the report shows them to the cent. A scenario that fails and a file that
# cannot be read are told on standard error with status 1, and the others still come out; so is
# standard output that cannot be written.
. "$LENDSCAN_SOURCE/tests/e2e/lib/exports.sh"

"$LENDSCAN" --csv house-a.toml sixty.toml >out.csv 2>err.txt || fail "--csv exited $?: $(cat err.txt)"
[ -s err.txt ] && fail "--csv wrote to standard error: $(cat err.txt)"
"$LENDSCAN" --report sixty.toml >report.txt || fail "--report exited $?"

python3 - <<'PY' || fail "the CSV does not read back"
import csv, struct, sys

def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]

def shortest(text):
    """The text reads back to a binary32 value that no decimal with fewer digits reads back to."""
    value = f32(float(text))
    digits = len(text.lstrip("-").split("e")[0].replace(".", "").strip("0")) or 1
    return float(text) == 0 or all(f32(float(f"{value:.{k - 1}e}")) != value for k in range(1, digits))

with open("out.csv", newline="") as f:
    data = f.read()
assert "\r\n" in data and "\n" not in data.replace("\r\n", ""), "lines end in CR LF"
rows = list(csv.reader(data.splitlines()))
header = ("scenario,year,interest_rate,tax_bracket,points,direct_cost,inflation_rate,monthly_payment,"
          "interest_paid,principal_paid,principal_left,points_cost,interest_and_points,tax_deduction,"
          "cash_flow,cash_flow_deflated,inflation_factor,cum_net_cost,cum_net_cost_deflated,"
          "cum_cash_flow,cum_cash_flow_deflated").split(",")
assert rows[0] == header, rows[0]
body = [dict(zip(header, r)) for r in rows[1:]]
assert [(r["scenario"], r["year"]) for r in body] == \
    [("house-a.toml", str(y)) for y in range(1, 31)] + [("sixty.toml", str(y)) for y in range(1, 61)]
for r in body:
    for name in header[2:]:
        assert shortest(r[name]), (r["scenario"], r["year"], name, r[name])
first = body[0]
assert (first["interest_rate"], first["tax_bracket"], first["inflation_rate"]) == ("7", "24", "3")

# Table 1 of the report ends with the payment, table 2 with the principal left, both to the cent
# of the binary32 value.
lines = open("report.txt").read().split("\n")
sixty = {int(r["year"]): r for r in body if r["scenario"] == "sixty.toml"}
def money(text):
    return float(text.strip().replace("$", "").replace(",", ""))
t1 = lines[lines.index("        FEY     FEY     FEY         SOY         SOY       SOY            FEY") + 2:][:60]
t2 = lines[lines.index("           FEY            FEY             EOY         FEY                 EOY") + 2:][:60]
for y in range(1, 61):
    for line, name in ((t1[y - 1], "monthly_payment"), (t2[y - 1], "principal_left")):
        assert int(line[:3]) == y, line
        assert abs(money(line[63:]) - f32(float(sixty[y][name]))) <= 0.005 + 1e-9, (y, name, line)
PY

# A failing scenario and a missing file are told; the other scenario still comes out.
"$LENDSCAN" --csv zero-rate.toml missing.toml house-b.toml >out.csv 2>err.txt
status=$?
[ $status -eq 1 ] || fail "a failing scenario exited $status"
grep -qx "lendscan: zero-rate.toml: Division by zero at address 0C01:0002" err.txt ||
  fail "no failure line: $(cat err.txt)"
grep -q "^lendscan: missing.toml: " err.txt || fail "the missing file is not told: $(cat err.txt)"
[ "$(wc -l <err.txt)" -eq 2 ] || fail "more than two lines on standard error: $(cat err.txt)"
[ "$(grep -c '^house-b.toml,' out.csv)" -eq 30 ] || fail "the good scenario's rows are missing"
[ "$(wc -l <out.csv)" -eq 31 ] || fail "rows of a failing scenario came out"

# Output that cannot be written.
if [ -w /dev/full ]; then
  "$LENDSCAN" --csv house-a.toml >/dev/full 2>err.txt
  status=$?
  [ $status -eq 1 ] || fail "a full standard output exited $status"
  grep -qx "lendscan: standard output: No space left on device" err.txt ||
    fail "the output failure is not told: $(cat err.txt)"
fi
exit 0
