#!/usr/bin/env bash
# Installs what is missing, builds LENDSCAN with its tests and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh"
jobs=$(nproc)

cmake -S "$top" -B "$top/build" -G Ninja -DLENDSCAN_TESTS=ON -DLENDSCAN_BENCH=ON >/dev/null
cmake --build "$top/build" -j "$jobs"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"
