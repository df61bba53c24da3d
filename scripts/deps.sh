#!/usr/bin/env bash
# Installs the Debian packages that LENDSCAN needs, where they are missing: `run` those that
# building and running the program need, `test` those and what the tests, benchmarks, fuzzing and
# the package need as well. As root it runs apt-get; otherwise it prints the one line to run.
#   usage: scripts/deps.sh run|test
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config  # building
  libncurses-dev libcups2-dev  # the terminal's and the print service's headers (both libraries are loaded at run time)
  libtomlplusplus-dev nlohmann-json3-dev  # scenario files, JSON exports
)
test_packages=(
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev  # tests, benchmarks, fuzzing
  clang-format  # the format check
  tmux ncurses-term  # terminal tests, and the descriptions of more terminals they try keys on
  cups-daemon cups-client  # the print service for the print tests
  cups-ipp-utils  # the print tests' look at a job's attributes (ipptool)
  cups-filters poppler-utils  # the tests' PDF queue and counting its pages
  printer-driver-cups-pdf  # the README's PDF printer, which its recipe's test drives
  valgrind  # the soak's memory check
  python3  # helpers of some end-to-end tests
  dpkg-dev file groff-base man-db lintian  # the Debian package, its manuals and its checks
)

case "${1:-}" in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: scripts/deps.sh run|test" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
else
  echo "Missing packages; as root, or with sudo, run: apt-get install -y ${missing[*]}" >&2
  exit 1
fi
