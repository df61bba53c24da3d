#!/usr/bin/env bash
# Installs the Debian packages that building and testing LENDSCAN need, where they are missing.
# As root it runs apt-get; otherwise it prints the one line to run.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config libncurses-dev  # building
  libtomlplusplus-dev nlohmann-json3-dev  # scenario files, JSON exports
  libgtest-dev libbenchmark-dev clang libclang-rt-14-dev  # tests, benchmarks, fuzzing
  tmux  # terminal tests
  cups-daemon cups-client libcups2-dev  # the print service and its tests
  cups-ipp-utils  # the print tests' look at a job's attributes (ipptool)
  cups-filters poppler-utils  # the tests' PDF queue and counting its pages
  valgrind  # the soak's memory check
  python3  # helpers of some end-to-end tests
  dpkg-dev file groff-base man-db lintian  # the Debian package, its manual page and its checks
)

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
  echo "Missing packages; run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
