# Set-up for the export tests: fail() under the test's name, python3 to read what comes out, and
# a work folder holding the scenario files of tests/e2e/exports as the current folder, removed at
# the end. Source it from a tests/e2e/exports_*.sh script.
# shellcheck shell=bash
set -u
fail() { echo "$(basename "$0" .sh): $*" >&2; exit 1; }
command -v python3 >/dev/null || exit 77
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$LENDSCAN_SOURCE"/tests/e2e/exports/*.toml "$work"
cd "$work" || exit 1
