#!/usr/bin/env bash
# Installs what is missing, checks the sources' format, builds LENDSCAN with its tests and runs
# every test: the unit and end-to-end tests in the normal build, the same again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# Each stage's full output goes to a log under build/test-logs; the screen shows the stages, the
# output of what failed, and a summary whose last line is "N passed, N failed".
#   FUZZ_SECONDS=N   how long each fuzz target runs (default 30; 0 skips fuzzing)
#   JOBS=N           parallel jobs for building and testing (default: the processors)
set -uo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" test || exit 1
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-30}
logs=$top/build/test-logs
mkdir -p "$logs"
cd "$top" || exit 1

passed=0 failed=0
summary=()
stage_start=0
stage() {
  printf '\n== %s (%s)\n' "$1" "$(date -u +%T)"
  stage_start=$SECONDS
}
# Adds a line to the summary: the stage, its time, what it found.
note() {
  local took=$((SECONDS - stage_start))
  summary+=("$(printf '%-24s %3d:%02d  %s' "$1" $((took / 60)) $((took % 60)) "$2")")
}

# The sources in clang-format's style: one failure for the check, the files named.
stage "format check"
mapfile -t sources < <(find src tests fuzz bench -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)
if clang-format --dry-run -Werror "${sources[@]}" >"$logs/format.log" 2>&1; then
  passed=$((passed + 1))
  note "format check" "${#sources[@]} files as clang-format would write them"
else
  failed=$((failed + 1))
  grep -E '^[^ ].*: (error|warning):' "$logs/format.log" | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
  note "format check" "FAILED (clang-format -i the files above)"
fi

# Configures and builds one preset; false when either fails.
build() {
  local preset=$1 label=$2
  shift 2
  stage "$label"
  if cmake --preset "$preset" "$@" >"$logs/$preset-build.log" 2>&1 &&
    cmake --build --preset "$preset" -j "$jobs" >>"$logs/$preset-build.log" 2>&1; then
    note "$label" "built"
    return 0
  fi
  tail -n 40 "$logs/$preset-build.log"
  failed=$((failed + 1))
  note "$label" "FAILED (log: $logs/$preset-build.log)"
  return 1
}

# Runs one build's tests with the output in a log; the failures are shown in full.
run_tests() {
  local preset=$1 label=$2 log=$logs/$1-tests.log
  shift 2
  stage "$label"
  ctest --preset "$preset" -j "$jobs" "$@" >"$log" 2>&1
  local results total good skipped bad
  results=$(grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$log")
  total=$(grep -oE 'tests failed out of [0-9]+' "$log" | grep -oE '[0-9]+$')
  good=$(grep -cE ' Passed +[0-9.]+ sec' <<<"$results")
  skipped=$(grep -cE '\*\*\*Skipped' <<<"$results")
  if [ -z "$total" ]; then
    # ctest itself did not finish: one failure, and its last words.
    tail -n 40 "$log"
    total=$((good + skipped + 1))
  fi
  bad=$((total - good - skipped))
  if [ "$bad" -gt 0 ]; then
    # Each failed test's block: from its result line to the next test's start or result.
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { show = !/ Passed +[0-9.]+ sec|\*\*\*Skipped/ }
         /^ *Start +[0-9]+: / { show = 0 }
         /^[0-9]+% tests passed/ { show = 0 }
         show' "$log"
    grep -A 1000 -E '^The following tests FAILED' "$log"
  fi
  passed=$((passed + good))
  failed=$((failed + bad))
  note "$label" "$good passed, $bad failed, $skipped skipped"
}

# The print tests send their jobs to a private print server of their own.
if [ -x "$top/scripts/cupsd.sh" ]; then
  eval "$("$top/scripts/cupsd.sh" start)"
  trap '"$top/scripts/cupsd.sh" stop' EXIT
fi

if build default "build" -DLENDSCAN_BENCH=ON; then
  run_tests default "tests"
fi
if build asan "build with sanitizers"; then
  # The package test installs the same package again; it says nothing new in this build.
  run_tests asan "tests with sanitizers" -E 'package_deb'
fi

if [ "$fuzz_seconds" -gt 0 ] && build fuzz "build fuzzers"; then
  stage "fuzzing, ${fuzz_seconds} s a target"
  executions=0 targets=0 crashed=0
  for target in "$top"/build-fuzz/fuzz/*_fuzz; do
    name=$(basename "$target" _fuzz)
    corpus=$(mktemp -d)
    [ -d "$top/fuzz/corpus/$name" ] && cp -r "$top/fuzz/corpus/$name/." "$corpus/"
    log=$logs/fuzz-$name.log
    targets=$((targets + 1))
    if "$target" -max_total_time="$fuzz_seconds" -print_final_stats=1 "$corpus" >"$log" 2>&1; then
      passed=$((passed + 1))
    else
      crashed=$((crashed + 1))
      failed=$((failed + 1))
      echo "fuzzing $name failed (log: $log):"
      grep -E -A 30 '^==[0-9]+==|^INFO: .*crash|SUMMARY' "$log" | head -n 60
    fi
    runs=$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+$')
    executions=$((executions + ${runs:-0}))
    printf '  %-16s %s executions\n' "$name" "${runs:-?}"
    rm -rf "$corpus"
  done
  note "fuzzing" "$targets targets, $executions executions, $crashed failed"
fi

printf '\n== summary (logs in %s)\n' "$logs"
printf '%s\n' "${summary[@]}"
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
