#!/usr/bin/env bash
# Installs what is missing, builds LENDSCAN with its tests and runs every test: the unit and
# end-to-end tests in the normal build, the same again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
#   FUZZ_SECONDS=N   how long each fuzz target runs (default 30; 0 skips fuzzing)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-30}

stage() { printf '\n== %s (%s)\n' "$1" "$(date -u +%T)"; }

stage "build"
cmake -S "$top" -B "$top/build" -G Ninja -DLENDSCAN_TESTS=ON -DLENDSCAN_BENCH=ON >/dev/null
cmake --build "$top/build" -j "$jobs"

stage "build with sanitizers"
cmake -S "$top" -B "$top/build-asan" -G Ninja -DLENDSCAN_TESTS=ON -DLENDSCAN_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$top/build-asan" -j "$jobs"

# The print tests send their jobs to a private print server of their own.
if [ -x "$top/scripts/cupsd.sh" ]; then
  eval "$("$top/scripts/cupsd.sh" start)"
  trap '"$top/scripts/cupsd.sh" stop' EXIT
fi

stage "tests"
ctest --test-dir "$top/build" --output-on-failure -j "$jobs"

stage "tests with sanitizers"
# The package test installs the same package again; it says nothing new in this build.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$top/build-asan" --output-on-failure -j "$jobs" -E 'package_deb'

if [ "$fuzz_seconds" -gt 0 ]; then
  stage "fuzzing, ${fuzz_seconds} s a target"
  cmake -S "$top" -B "$top/build-fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DLENDSCAN_TESTS=OFF \
    -DLENDSCAN_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$top/build-fuzz" -j "$jobs"
  for target in "$top"/build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    corpus=$(mktemp -d)
    [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$corpus/"
    echo "fuzzing $name"
    "$target" -max_total_time="$fuzz_seconds" -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
    rm -rf "$corpus"
  done
fi
stage "done"
