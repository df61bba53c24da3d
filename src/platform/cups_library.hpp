#pragma once
// The part of libcups the print service uses, loaded at the first printer run: linking it would
// cost every start some 34 shared libraries, and a machine without it still runs, printerless.
// Only its headers are needed to build.

#ifdef LENDSCAN_HAVE_CUPS_HEADERS
#include <cups/cups.h>

namespace lendscan {

// Each function of libcups the print service calls, by its own name and type.
#define LENDSCAN_CUPS_FUNCTIONS(X) \
  X(httpInitialize)                \
  X(httpConnect2)                  \
  X(httpSetTimeout)                \
  X(httpGetFd)                     \
  X(httpReconnect2)                \
  X(httpClose)                     \
  X(cupsSetServer)                 \
  X(cupsServer)                    \
  X(ippPort)                       \
  X(cupsEncryption)                \
  X(cupsGetNamedDest)              \
  X(cupsFreeDests)                 \
  X(cupsGetOption)                 \
  X(cupsUser)                      \
  X(cupsEncodeOptions2)            \
  X(cupsStartDocument)             \
  X(cupsWriteRequestData)          \
  X(cupsGetResponse)               \
  X(ippGetStatusCode)              \
  X(cupsCancelJob2)                \
  X(ippNewRequest)                 \
  X(ippAddString)                  \
  X(ippAddInteger)                 \
  X(cupsDoRequest)                 \
  X(ippFindAttribute)              \
  X(ippGetInteger)                 \
  X(ippDelete)

struct CupsLibrary {
#define LENDSCAN_CUPS_POINTER(name) decltype(&::name) name = nullptr;
  LENDSCAN_CUPS_FUNCTIONS(LENDSCAN_CUPS_POINTER)
#undef LENDSCAN_CUPS_POINTER
};

// libcups, loaded on the first call; nullptr when the library or one of its functions is missing.
// The process's handling of SIGPIPE stays as it was (libcups would ignore it process-wide).
const CupsLibrary* load_cups_library() noexcept;

}  // namespace lendscan

#endif  // LENDSCAN_HAVE_CUPS_HEADERS
