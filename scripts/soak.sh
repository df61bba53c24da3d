#!/usr/bin/env bash
# Runs lendscan in stream mode on seeded random sessions: random mixes of menu letters, digits,
# S, Enter, editing keys, terminal key sequences and control bytes. Each session must:
#  - end at the end of its input with status 0 within 5 seconds;
#  - show a failure line ("... at address XXXX:XXXX") only inside a report run, after its
#    "Please wait...";
#  - give the same output when its keys arrive in one write and in many small writes;
#  - give the same output from the other build of the same sources, when there is one
#    (build/lendscan and build-asan/lendscan side by side, the other no older than the sources).
# A few runs go under valgrind as well (no error, no leak).
# usage: soak.sh LENDSCAN [COUNT [VALGRIND_COUNT [FIRST_SEED]]]   (defaults: 2000 5 1)
set -u
binary=${1:?usage: soak.sh LENDSCAN [COUNT [VALGRIND_COUNT [FIRST_SEED]]]}
count=${2:-2000}
valgrind_count=${3:-5}
first_seed=${4:-1}
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The printer is never reachable here: a soak must not send jobs anywhere.
export CUPS_SERVER="$work/no-print-server.sock"

# The release and the sanitizer build of one tree make the same output from the same keys.
binary=$(realpath "$binary")
twin=
case "$binary" in
  */build/lendscan) twin=${binary%/build/lendscan}/build-asan/lendscan ;;
  */build-asan/lendscan) twin=${binary%/build-asan/lendscan}/build/lendscan ;;
esac
if [ -n "$twin" ] && [ ! -x "$twin" ]; then
  twin=
elif [ -n "$twin" ] && [ -n "$(find "$top/src" -newer "$twin" -print -quit)" ]; then
  echo "soak: $twin is older than the sources; not compared"
  twin=
fi

# Pieces a session is made of, weighted by repetition.
pieces=(A B C D E F G V P S X a c e g v p s x n y N Y
  0 1 2 3 5 9 12 30 60 61 100000 1E39 -5 0.5 12.5 "&H10" ","
  $'\r' $'\r' $'\r' $'\r' $'\n' " " "s" "S" "s" "S"
  $'\b' $'\x7f' $'\x1b' $'\x1d' $'\x1c' $'\x0e' $'\x05' $'\x12' $'\t' $'\x03'
  $'\x1b[A' $'\x1b[D' $'\x1b[C' $'\x1b[2~' $'\x1b[3~' $'\x1b[1;5F' $'\x1bOP' $'\x1b['
  $'\x01' $'\x02' $'\x0c' $'\x1f' $'\xe9' $'\xff')

# Writes the session for one seed to a file.
make_session() {
  local seed=$1 file=$2 length i
  RANDOM=$seed
  length=$((RANDOM % 400 + 1))
  : >"$file"
  for ((i = 0; i < length; i++)); do
    printf '%s' "${pieces[RANDOM % ${#pieces[@]}]}" >>"$file"
  done
}

# Standard input to standard output in writes of 1 to 8 bytes, the sizes drawn from the seed.
dribble() {
  perl -e 'srand(shift); $| = 1;
    while (read(STDIN, my $bytes, 1 + int(rand(8)))) { syswrite(STDOUT, $bytes) or exit 0 }' "$1"
}

# Succeeds when every failure line of the output stands inside a report run: after its
# "Please wait..." and before the menu is shown again. A failure line follows an empty line.
failures_inside_runs() {
  LC_ALL=C awk '
    /^Please wait\.\.\.$/ { running = 1 }
    /^Enter letter of desired option$/ { running = 0 }
    prev == "" && / at address [0-9A-F][0-9A-F][0-9A-F][0-9A-F]:[0-9A-F][0-9A-F][0-9A-F][0-9A-F]$/ &&
      /^[A-Za-z ]+ at address / && !running { print; bad = 1 }
    { prev = $0 }
    END { exit bad }' "$1"
}

failures=0
fail() {
  echo "seed $seed: $1"
  cp "$work/keys" "soak-failure-$seed.keys" 2>/dev/null || true
  failures=$((failures + 1))
}
for ((n = 0; n < count; n++)); do
  seed=$((first_seed + n))
  make_session "$seed" "$work/keys"
  timeout 5 "$binary" <"$work/keys" >"$work/out" 2>"$work/err"
  status=$?
  if [ $status -ne 0 ]; then
    fail "exit status $status ($(head -c 300 "$work/err"))"
    continue
  fi
  if ! failures_inside_runs "$work/out" >"$work/lines"; then
    fail "a failure line outside a report run: $(head -n 1 "$work/lines")"
    continue
  fi
  dribble "$seed" <"$work/keys" | timeout 5 "$binary" >"$work/out-dribbled" 2>/dev/null
  if ! cmp -s "$work/out" "$work/out-dribbled"; then
    fail "the keys in many writes give other output than in one ($(cmp "$work/out" "$work/out-dribbled" 2>&1))"
    continue
  fi
  if [ -n "$twin" ]; then
    timeout 60 "$twin" <"$work/keys" >"$work/out-twin" 2>"$work/err"
    status=$?
    if [ $status -ne 0 ] || ! cmp -s "$work/out" "$work/out-twin"; then
      fail "$twin differs: status $status, $(cmp "$work/out" "$work/out-twin" 2>&1 | head -c 200)"
    fi
  fi
done

vg_failures=0
if [ "$valgrind_count" -gt 0 ] && command -v valgrind >/dev/null; then
  for ((n = 0; n < valgrind_count; n++)); do
    seed=$((first_seed + n))
    make_session "$seed" "$work/keys"
    if ! timeout 120 valgrind -q --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite,indirect \
      "$binary" <"$work/keys" >/dev/null 2>"$work/vg"; then
      echo "seed $seed under valgrind:"
      head -n 30 "$work/vg"
      vg_failures=$((vg_failures + 1))
    fi
  done
fi

echo "soak: $count sessions from seed $first_seed${twin:+, compared with $twin}, $failures failed;" \
  "$valgrind_count under valgrind, $vg_failures failed"
[ $failures -eq 0 ] && [ $vg_failures -eq 0 ]
