# Helpers for the scenario tests: the screen report cut out of a stream transcript, and the
# typed answers and file of one 60-year loan. Source it from a tests/e2e/scenario_*.sh script.

# 60 years, 150000 at 9.5 % with changes in years 7 and 20, tax 30 with 15 from year 25, points
# in years 1 and 2, direct costs in years 1 and 30, inflation 3 with -1 from year 40.
scenario_keys() {
  printf '60\r150000\r9.5\r7\r11\r20\r8.75\rs\r30\r25\r15\rs\r1\r2\r2\r0.5\rs\r'
  printf '1\r2500\r30\r999.99\rs\r3\r40\r-1\rs\r'
}
scenario_file() {
  cat "$LENDSCAN_SOURCE/tests/e2e/scenario/sixty_years.toml"
}

# The report lines of the transcript's screen report number N (default 1): what the S run wrote
# between "Output ready..." and its cleared screen, and "Hit SPACEBAR to continue".
scenario_cut_report() {
  python3 - "$1" "${2:-1}" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
start_mark = b"Output ready. Hit any key to start, CTRL-S or PAUSE to suspend.\n\f"
end_mark = b"\n\nHit SPACEBAR to continue\n"  # the run's own empty line, then its pause
at = 0
for _ in range(int(sys.argv[2])):
    start = data.index(start_mark, at) + len(start_mark)
    end = data.index(end_mark, start) + 1  # the report ends with its last line end
    at = end
sys.stdout.buffer.write(data[start:end])
PY
}
