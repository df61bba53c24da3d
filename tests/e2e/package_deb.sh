#!/usr/bin/env bash
# The Debian package: CPack builds it from the build directory and Debian's checker (lintian) finds
# nothing to warn of; `cmake --install` lays out the same documents; then, as root, apt installs
# the package machine-wide, the installed program is hardened, runs a session in stream mode, its
# manual page renders without warnings and its plain-text manual is there; then the package is
# purged again, also when a check fails.
set -u
build=$(cd "$(dirname "$LENDSCAN")" && pwd)
fail() { echo "FAIL: $*" >&2; exit 1; }

# The manual page is checked first, so that it is checked without root as well.
page=$build/lendscan.1
[ -f "$page" ] || fail "no manual page $page in the build directory"
# Typeset, and as the plain text of LENDSCAN.DOC, which is ASCII: a letter it lacks is dropped.
for device in ps ascii; do
  warnings=$(groff -ww -z -man -T$device "$page" 2>&1) || fail "groff -T$device failed on $page"
  [ -z "$warnings" ] || fail "groff -T$device warns about $page: $warnings"
done

work=$(mktemp -d)
installed=0
cleanup() {
  if [ $installed -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=120 lendscan \
      </dev/null >"$work/purge.log" 2>&1 || { echo "could not remove the package:" >&2; cat "$work/purge.log" >&2; }
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

# Build the package into a directory of its own, so that parallel tests and earlier runs do not meet.
(cd "$build" && cpack --config "$build/CPackConfig.cmake" -B "$work") >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/lendscan_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single lendscan_*.deb"
deb=${debs[0]}

# Debian's checker, at every level: an error or a warning fails; what it says below that is shown.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/deps.sh test installs it)"
lintian -I -E --pedantic --allow-root "$deb" >"$work/lintian.txt" 2>&1
grep -q '^[EW]: ' "$work/lintian.txt" && { cat "$work/lintian.txt" >&2; fail "lintian finds errors or warnings"; }
[ ! -s "$work/lintian.txt" ] || { echo "lintian says:" >&2; cat "$work/lintian.txt" >&2; }

# Depends is computed from the binary, with the terminal library, which is loaded at run time and
# is the program's screen; libcups is loaded at run time and is only recommended.
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $depends == *libc6* ]] || fail "Depends was not computed from the binary: '$depends'"
[[ $depends == *libncursesw6* ]] || fail "the package does not depend on libncursesw6: '$depends'"
[[ $depends != *libcups* ]] || fail "the package hard-depends on libcups: '$depends'"
[[ $recommends == *libcups2* ]] || fail "the package does not recommend libcups2: '$recommends'"
doc=./usr/share/doc/lendscan
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/lendscan ./usr/share/man/man1/lendscan.1.gz $doc/LENDSCAN.DOC $doc/changelog.gz $doc/copyright; do
  grep -q " $path\$" <<<"$contents" || fail "the package holds no $path"
done

# The changelog's newest entry is this release, signed by the package's maintainer; the copyright
# notice names the holder and grants no licence.
dpkg-deb -x "$deb" "$work/unpacked"
gzip -dc "$work/unpacked/$doc/changelog.gz" >"$work/changelog" || fail "changelog.gz is no gzip file"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version) || fail "the changelog does not parse"
[ "$changelog_version" = "$(dpkg-deb -f "$deb" Version)" ] \
  || fail "the changelog's newest entry is $changelog_version, the package $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] \
  || fail "the changelog's newest entry is not signed by the package's maintainer"
copyright=$work/unpacked/$doc/copyright
head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  || fail "the copyright file is not in the machine-readable form"
grep -q '^Copyright: .* the LENDSCAN developers$' "$copyright" || fail "the copyright file names no holder"
grep -q '^ No licence has been granted\.' "$copyright" || fail "the copyright file does not say that no licence is granted"

# Installed without the package, under a prefix, the same documents are there.
cmake --install "$build" --prefix "$work/prefix" >"$work/install-prefix.log" 2>&1 \
  || { cat "$work/install-prefix.log" >&2; fail "cmake --install failed"; }
for path in bin/lendscan share/man/man1/lendscan.1 share/doc/lendscan/LENDSCAN.DOC \
  share/doc/lendscan/changelog.gz share/doc/lendscan/copyright; do
  [ -f "$work/prefix/$path" ] || fail "cmake --install puts no $path under the prefix"
done

if [ "$(id -u)" -ne 0 ]; then
  echo "skipped: installing a package needs root" >&2
  exit 77
fi
# The package is installed machine-wide: runs from other build directories take turns.
exec 9>/run/lock/lendscan-package-test.lock
if ! flock -w 240 9; then
  echo "skipped: another run of this test has held the machine's package for 240 s" >&2
  exit 77
fi
if dpkg-query -W -f='${Status}' lendscan 2>/dev/null | grep -q 'ok installed' || [ -e /usr/bin/lendscan ]; then
  echo "skipped: lendscan is already installed on this machine; remove it to run this test" >&2
  exit 77
fi

installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  -o DPkg::Lock::Timeout=120 "$deb" </dev/null >"$work/install.log" 2>&1 \
  || { cat "$work/install.log" >&2; fail "apt-get install failed"; }
[ "$(dpkg-query -S /usr/bin/lendscan 2>/dev/null)" = "lendscan: /usr/bin/lendscan" ] \
  || fail "/usr/bin/lendscan is not owned by the package"

# Hardened as Debian builds its programs: PIE, full RELRO with eager binding, the stack protector
# and fortified C library calls; stripped of the compilers' notes.
binary=/usr/bin/lendscan
[ "$(readelf -hW "$binary" | awk '$1 == "Type:" { print $2 }')" = DYN ] || fail "$binary is no PIE"
readelf -lW "$binary" | grep -q ' GNU_RELRO ' || fail "$binary has no RELRO segment"
readelf -dW "$binary" | grep -q '(FLAGS) *BIND_NOW' || fail "$binary is not linked with -z now (no BIND_NOW)"
symbols=$(readelf --dyn-syms -W "$binary")
grep -q ' __stack_chk_fail@' <<<"$symbols" || fail "$binary has no stack protector (__stack_chk_fail)"
grep -qE ' __[a-z]+_chk@' <<<"$symbols" || fail "$binary calls no fortified function (__*_chk)"
! readelf -SW "$binary" | grep -qE ' \.comment | \.symtab | \.debug_' || fail "$binary is not stripped"

expected_version=$("$LENDSCAN" --version) || fail "$LENDSCAN --version failed"
version=$(/usr/bin/lendscan --version) || fail "lendscan --version failed"
[ "$version" = "$expected_version" ] || fail "installed version '$version', built '$expected_version'"
/usr/bin/lendscan --help >"$work/help.txt" || fail "lendscan --help exited with status $?"
grep -q '^Usage: lendscan' "$work/help.txt" || fail "lendscan --help prints no usage line"
/usr/bin/lendscan --frobnicate >"$work/bad.out" 2>"$work/bad.err" </dev/null
status=$?
[ $status -eq 2 ] || fail "an unknown argument gives exit status $status, not 2"
[ ! -s "$work/bad.out" ] && [ "$(wc -l <"$work/bad.err")" -eq 1 ] \
  || fail "an unknown argument must give one line on standard error and nothing else"

# The manual page's example: $100,000 over 30 years at 12 %, the report on the screen, the exit.
keys='30\r100000\r12\rs\rs\rs\rs\rs\rS  xy'  # as the page shows it; printf makes the bytes
printf "$keys" | timeout 20 /usr/bin/lendscan >"$work/session.out"
status=$?
[ $status -eq 0 ] || fail "the installed lendscan exited with status $status"
tr -d '\f' <"$work/session.out" >"$work/session.txt"  # each clearing of the screen is a form feed
for text in "LENDSCAN . . . A MORTGAGE COST ANALYSIS TOOL" "X  Exit program" \
  "Enter letter of desired option" "Are you sure that you want to EXIT program? (Y/N)"; do
  grep -qxF "$text" "$work/session.txt" || fail "the session shows no line '$text'"
done
payments=$(grep -c '\$1,028\.61$' "$work/session.txt")
[ "$payments" -eq 30 ] || fail "the report shows the payment \$1,028.61 in $payments rows, not 30"
grep -q '^TOTAL LOAN COST WITH INFLATION = ' "$work/session.txt" || fail "the report has no closing totals"

# man finds the installed page and renders it without warnings.
[ "$(man -w lendscan 2>/dev/null)" = /usr/share/man/man1/lendscan.1.gz ] \
  || fail "man does not find the installed page: '$(man -w lendscan 2>&1)'"
MANWIDTH=80 env -u MANOPT -u MAN_KEEP_FORMATTING man --warnings=w -l /usr/share/man/man1/lendscan.1.gz >"$work/page.txt" 2>"$work/man.err" \
  || fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l warns: $(cat "$work/man.err")"
for heading in NAME SYNOPSIS DESCRIPTION KEYS PRINTING "STREAM MODE" "EXIT STATUS" ENVIRONMENT FILES; do
  grep -qx "$heading" "$work/page.txt" || fail "the manual page has no section $heading"
done
grep -q "lendscan ${version#lendscan }" "$work/page.txt" || fail "the manual page does not carry the version"
grep -qF "printf '$keys' |" "$work/page.txt" || fail "the manual page shows another example than the one run here"

# The plain-text manual the banner names: readable ASCII text, no overstrikes, the same page.
manual=/usr/share/doc/lendscan/LENDSCAN.DOC
[ -r "$manual" ] || fail "$manual is not there or not readable"
! LC_ALL=C grep -q '[^[:print:]]' "$manual" || fail "$manual holds characters other than printable ASCII"
grep -q '^       lendscan - work out the whole cost of a home mortgage' "$manual" \
  || fail "$manual does not hold the manual's NAME line"
grep -q "^lendscan ${version#lendscan } " "$manual" || fail "$manual does not carry the version"
grep -q "$manual" "$work/page.txt" || fail "the manual page does not say where $manual is"

DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=120 lendscan \
  </dev/null >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge failed"; }
installed=0
[ ! -e /usr/bin/lendscan ] || fail "/usr/bin/lendscan is still there after the package was removed"
[ ! -e /usr/share/man/man1/lendscan.1.gz ] || fail "the manual page is still there after removal"
[ ! -e /usr/share/doc/lendscan ] || fail "/usr/share/doc/lendscan is still there after the package was purged"
