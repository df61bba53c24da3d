// Loading libcups at run time.
#include "platform/cups_library.hpp"

#ifdef LENDSCAN_HAVE_CUPS_HEADERS

#include <dlfcn.h>

#include <csignal>

namespace lendscan {

namespace {

// Finds every function in the library; false when one is missing (a library too old or broken).
bool resolve(void* handle, CupsLibrary& cups) {
#define LENDSCAN_CUPS_RESOLVE(name)                                      \
  cups.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (cups.name == nullptr) return false;
  LENDSCAN_CUPS_FUNCTIONS(LENDSCAN_CUPS_RESOLVE)
#undef LENDSCAN_CUPS_RESOLVE
  return true;
}

const CupsLibrary* load() noexcept {
  // The handle is kept to the end of the run: the functions are used at every printer run.
  void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static CupsLibrary cups;
  if (!resolve(handle, cups)) return nullptr;
  // httpInitialize, which every connection runs once, sets SIGPIPE to be ignored; the print
  // service guards its own calls instead, so the program's disposition is kept.
  struct sigaction previous {};
  sigaction(SIGPIPE, nullptr, &previous);
  cups.httpInitialize();
  sigaction(SIGPIPE, &previous, nullptr);
  return &cups;
}

}  // namespace

const CupsLibrary* load_cups_library() noexcept {
  static const CupsLibrary* const cups = load();
  return cups;
}

}  // namespace lendscan

#endif  // LENDSCAN_HAVE_CUPS_HEADERS
