#!/usr/bin/env bash
# A printer run through a real rendering queue: the report becomes a PDF with one page per
# printer page (the run's form feeds), for a short, a middle and the longest loan.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require
command -v pdfinfo >/dev/null || {
  echo "skipped: pdfinfo is not installed (package poppler-utils)" >&2
  exit 77
}

queue=pdf-pages-$$
cups_add_queue "$queue" pdf || exit 1
export PRINTER=$queue

fails=0
# Periods and their pages: the line counting breaks tables 1 and 2 once and table 3 twice for
# 60 years, table 1 and the separator for 35 years, and nothing for one year.
for case in "1 1" "35 3" "60 5"; do
  read -r period pages <<<"$case"
  cups_clear
  printf '%s\r100000\r7.5\rS\rS\rS\rS\rS\rP\r\rXY' "$period" | timeout 30 "$LENDSCAN" >/dev/null
  if ! cups_wait_job "$queue" 30; then
    fails=$((fails + 1))
    continue
  fi
  got=$(pdfinfo "$(cups_output)" 2>/dev/null | awk '/^Pages:/{print $2}')
  if [ "$got" != "$pages" ]; then
    echo "FAIL: a $period-year report gave ${got:-no} pages, not $pages" >&2
    fails=$((fails + 1))
  fi
done

[ $fails -eq 0 ]
