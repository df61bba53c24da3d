#!/usr/bin/env bash
# --json on the real binary: python3 -m json.tool takes it; one object per scenario with its name,
# its inputs as its file holds them, its years under the CSV's names and its totals, which agree
# with the report's closing totals to the cent; a failing scenario has its failure in place of
# its years, is told on standard error, and the status is 1.
. "$LENDSCAN_SOURCE/tests/e2e/lib/exports.sh"

"$LENDSCAN" --json sixty.toml zero-rate.toml >out.json 2>err.txt
status=$?
[ $status -eq 1 ] || fail "a failing scenario exited $status"
grep -qx "lendscan: zero-rate.toml: Division by zero at address 0C01:0002" err.txt ||
  fail "no failure line: $(cat err.txt)"
python3 -m json.tool out.json >/dev/null || fail "json.tool refuses the output"
"$LENDSCAN" --report sixty.toml >report.txt || fail "--report exited $?"

python3 - <<'PY' || fail "the JSON is not what it should be"
import json, struct
def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]
doc = json.load(open("out.json"))
assert [s["scenario"] for s in doc] == ["sixty.toml", "zero-rate.toml"]
sixty, zero = doc
assert sixty["inputs"] == {
    "period": 60, "principal": 150000, "title": "Sixty years",
    "rate": {"1": 9.5, "7": 11, "20": 8.75}, "tax": {"1": 30, "15": 25},
    "points": {"1": 2, "10": 1}, "direct": {"1": 2500, "30": 999.99},
    "inflation": {"1": 3, "40": -1}}, sixty["inputs"]
assert [y["year"] for y in sixty["years"]] == list(range(1, 61))
assert list(sixty["years"][0])[:3] == ["year", "interest_rate", "tax_bracket"]
assert sixty["years"][6]["interest_rate"] == 11 and sixty["years"][39]["inflation_rate"] == -1
lines = open("report.txt").read().split("\n")
def closing(label):
    line = next(l for l in lines if l.startswith(label))
    return float(line[len(label):].strip().replace("$", "").replace(",", ""))
for name, label in (("cash_flow", "TOTAL LOAN COST  W/O INFLATION ="),
                    ("cash_flow_deflated", "TOTAL LOAN COST WITH INFLATION =")):
    assert abs(f32(sixty["totals"][name]) - closing(label)) <= 0.005 + 1e-9, (name, sixty["totals"][name])
assert zero["failure"] == {"text": "Division by zero", "address": "0C01:0002"}
assert "years" not in zero and "totals" not in zero and zero["inputs"]["rate"] == {"1": 0}
PY
exit 0
