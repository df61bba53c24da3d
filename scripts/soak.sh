#!/usr/bin/env bash
# Runs lendscan in stream mode on seeded random sessions: random mixes of menu letters, digits,
# S, Enter, editing keys, terminal key sequences and control bytes. Every run must end at the
# end of its input with status 0 within 5 seconds. A few runs go under valgrind as well (no
# error, no leak).
# usage: soak.sh LENDSCAN [COUNT [VALGRIND_COUNT [FIRST_SEED]]]   (defaults: 2000 5 1)
set -u
binary=${1:?usage: soak.sh LENDSCAN [COUNT [VALGRIND_COUNT [FIRST_SEED]]]}
count=${2:-2000}
valgrind_count=${3:-5}
first_seed=${4:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The printer is never reachable here: a soak must not send jobs anywhere.
export CUPS_SERVER="$work/no-print-server.sock"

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

failures=0
for ((n = 0; n < count; n++)); do
  seed=$((first_seed + n))
  make_session "$seed" "$work/keys"
  timeout 5 "$binary" <"$work/keys" >/dev/null 2>"$work/err"
  status=$?
  if [ $status -ne 0 ]; then
    echo "seed $seed: exit status $status ($(head -c 300 "$work/err"))"
    cp "$work/keys" "soak-failure-$seed.keys" 2>/dev/null || true
    failures=$((failures + 1))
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

echo "soak: $count sessions from seed $first_seed, $failures failed; $valgrind_count under valgrind, $vg_failures failed"
[ $failures -eq 0 ] && [ $vg_failures -eq 0 ]
