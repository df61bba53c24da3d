#!/usr/bin/env python3
"""Compares two builds of lendscan over seeded random stream sessions that reach the report.

Each session answers the first pass with plausible and odd values (long schedules, large and
negative amounts, values on rounding edges), runs the screen report one to three times and
exits; both builds must give the same output and exit status. Meant for changes that must not
change a character, a speed-up above all: build the commit before the change elsewhere and
compare.

usage: scripts/compare_builds.py OLD NEW [COUNT [FIRST_SEED]]   (defaults: 1000 sessions, seed 1)
"""
import os
import random
import subprocess
import sys


def number(r):
    """An answer for an amount or a rate."""
    kind = r.random()
    if kind < 0.3:
        return str(round(r.uniform(0, 30), r.randint(0, 4)))
    if kind < 0.5:
        return str(r.randint(0, 100))
    if kind < 0.7:
        return str(round(r.uniform(0, 10 ** r.randint(0, 9)), r.randint(0, 3)))
    if kind < 0.8:
        return "-" + str(round(r.uniform(0, 50), 2))
    if kind < 0.9:
        return r.choice(["99999.99", "100000", "0.005", "2.675", "1E6", "12345678", "0", ".5",
                         "99.995", "9999999"])
    return str(r.uniform(0, 1e12))


def schedule(r, period, first):
    """The answers of a per-year dialog: year 1's, then changes in later years, then S."""
    keys = first + "\r"
    year = 1
    while r.random() < 0.6:
        year += r.randint(1, max(1, period // 3))
        if year > period:
            break
        keys += f"{year}\r{number(r)}\r"
    return keys + "s\r"


def session(seed):
    r = random.Random(seed)
    period = r.choice([1, 2, 5, 10, 15, 30, 40, 59, 60, r.randint(1, 60)])
    keys = f"{period}\r{number(r)}\r"
    keys += schedule(r, period, number(r))  # rates
    keys += schedule(r, period, number(r))  # tax brackets
    keys += schedule(r, period, "1\r" + number(r))  # points
    keys += schedule(r, period, "1\r" + number(r))  # direct costs
    keys += schedule(r, period, number(r))  # inflation
    return (keys + "sg " * r.randint(1, 3) + "xy").encode("latin-1")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    old, new = sys.argv[1], sys.argv[2]
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
    first = int(sys.argv[4]) if len(sys.argv) > 4 else 1
    # The printer is never reachable here: nothing is sent anywhere.
    env = dict(os.environ, CUPS_SERVER="/nonexistent/print-server.sock")
    differ = reports = 0
    for seed in range(first, first + count):
        keys = session(seed)
        a = subprocess.run([old], input=keys, capture_output=True, timeout=20, env=env)
        b = subprocess.run([new], input=keys, capture_output=True, timeout=20, env=env)
        reports += b"TOTAL LOAN COST WITH INFLATION" in b.stdout
        if (a.stdout, a.returncode) != (b.stdout, b.returncode):
            differ += 1
            print(f"seed {seed} differs: {keys!r}")
    print(f"{count} sessions, {reports} with a whole report, {differ} differ")
    sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
