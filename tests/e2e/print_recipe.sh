#!/usr/bin/env bash
# The README's "Print to a PDF file" recipe, command by command, on a print server of this test's
# own: the PDF queue as the cups-pdf package adds it, `lpoptions -d PDF`, then P in LENDSCAN gives
# a PDF of the report; PRINTER and `lpoptions -d` choose another printer.
#
# The cups-pdf backend reads its settings from /etc/cups/cups-pdf.conf whichever server runs it,
# so the job goes as a user the machine does not know (CUPS_USER): its PDF lands in the package's
# directory for such jobs, not in anybody's home, and is removed again. The package's install
# step itself (apt-get) is not run here.
set -u
. "$LENDSCAN_SOURCE/tests/e2e/lib/cups.sh"
cups_require
anonymous=/var/spool/cups-pdf/ANONYMOUS
if [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -w "$anonymous" ]; then
  echo "skipped: the cups-pdf backend is not installed (package printer-driver-cups-pdf)" >&2
  exit 77
fi
command -v pdftotext >/dev/null || {
  echo "skipped: pdftotext is not installed (package poppler-utils)" >&2
  exit 77
}

cups_own_server || exit 1
unset PRINTER LPDEST
home=$(mktemp -d)
cups_at_exit "rm -rf '$home'"
export HOME=$home CUPS_USER=lendscan-recipe-$$

fails=0
failed() {
  echo "FAIL: $*" >&2
  fails=$((fails + 1))
}

# A one-year loan, then P with the title given, and exit.
print_report() {
  printf '1\r100000\r7.5\rS\rS\rS\rS\rS\rP%s\rXY' "$1" | timeout 30 "$LENDSCAN" >/dev/null
}

# The PDFs in the spool directory whose text holds the title.
pdfs_with_title() {
  local file
  for file in "$anonymous"/*.pdf; do
    [ -f "$file" ] && pdftotext "$file" - 2>/dev/null | grep -qF "$1" && printf '%s\n' "$file"
  done
}

# The first of them, waited for at most 30 s.
pdf_with_title() {
  local deadline=$((SECONDS + 30)) found
  while [ $SECONDS -lt $deadline ]; do
    found=$(pdfs_with_title "$1" | head -n 1)
    [ -n "$found" ] && printf '%s\n' "$found" && return 0
    sleep 0.1
  done
  return 1
}

# The queue as the package's install step adds it (the README gives this line for a machine
# where that step found no print service running).
lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
  -o pdftops-renderer-default=pdftocairo 2>&1 | { grep -v "drivers are deprecated" >&2 || true; }
lpstat -v | grep -qx 'device for PDF: cups-pdf:/' || failed "lpstat -v does not list the PDF queue"

lpoptions -d PDF >/dev/null || failed "lpoptions -d PDF refused"
[ "$(lpstat -d)" = "system default destination: PDF" ] || failed "PDF is not the default: $(lpstat -d)"

title="Recipe $$"
cups_at_exit "pdfs_with_title '$title' | xargs -r -d '\\n' rm -f"
print_report "$title"
if pdf=$(pdf_with_title "$title"); then
  text=$(pdftotext -layout "$pdf" - 2>/dev/null)
  for line in "'LENDSCAN' ANALYSIS  *$title" "LOAN AMOUNT  *[$]100,000[.]00"; do
    grep -q "$line" <<<"$text" || failed "the PDF's text has no line '$line': $text"
  done
else
  failed "no PDF with the title '$title' in $anonymous"
  lpstat -W all -l -o PDF >&2
fi

# Another printer: PRINTER for one run, `lpoptions -d` for the runs after it. The report goes
# there, and the PDF queue gets neither job.
printed_on_lendscan() {
  cups_wait_job lendscan || failed "$1: no job on the queue lendscan"
  grep -qF "$1" "$(cups_output lendscan)" || failed "$1: the job is not the report"
}
pdf_jobs=$(cups_job_count PDF)
cups_clear lendscan
PRINTER=lendscan print_report "by PRINTER"
printed_on_lendscan "by PRINTER"
lpoptions -d lendscan >/dev/null || failed "lpoptions -d lendscan refused"
cups_clear lendscan
print_report "by lpoptions"
printed_on_lendscan "by lpoptions"
[ "$(cups_job_count PDF)" = "$pdf_jobs" ] || failed "a job for another printer went to PDF"

[ $fails -eq 0 ]
