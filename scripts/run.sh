#!/usr/bin/env bash
# Installs what is missing, builds LENDSCAN and starts it.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/deps.sh" run
cmake -S "$top" -B "$top/build" -G Ninja -DLENDSCAN_TESTS=OFF >/dev/null
cmake --build "$top/build" --target lendscan >/dev/null
exec "$top/build/lendscan" "$@"
