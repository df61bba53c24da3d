# Renders the manual page as plain text, the manual the banner names (LENDSCAN.DOC): ASCII only,
# 78 columns, no backspace overstrikes or escape sequences for bold and underline.
#   cmake -DGROFF=groff -DPAGE=lendscan.1 -DOUTPUT=LENDSCAN.DOC -P PlainManual.cmake
execute_process(
  COMMAND "${GROFF}" -man -Tascii -P-c -P-b -P-u "${PAGE}"
  OUTPUT_FILE "${OUTPUT}.tmp"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${OUTPUT}.tmp")
  message(FATAL_ERROR "groff could not render ${PAGE}")
endif()
# Renamed only once complete, so that a failed run leaves no half-written manual behind.
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
