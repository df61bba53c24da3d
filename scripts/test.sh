#!/usr/bin/env bash
# Installs what is missing, builds LENDSCAN with its tests and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
jobs=$(nproc)

cmake -S "$top" -B "$top/build" -G Ninja -DLENDSCAN_TESTS=ON -DLENDSCAN_BENCH=ON >/dev/null
cmake --build "$top/build" -j "$jobs"

# The print tests send their jobs to a private print server of their own.
if [ -x "$top/scripts/cupsd.sh" ]; then
  eval "$("$top/scripts/cupsd.sh" start)"
  trap '"$top/scripts/cupsd.sh" stop' EXIT
fi

ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
