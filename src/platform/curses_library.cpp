// Loading ncursesw at run time.
#include "platform/curses_library.hpp"

#include <dlfcn.h>

#include <string>

namespace lendscan {

namespace {

// The library's name as the dynamic loader knows it: ABI 6, the one the headers describe.
constexpr const char* kLibraryName = "libncursesw.so.6";

struct Loaded {
  CursesLibrary curses;
  std::string missing;  // dlerror's text when the library or a name is missing
};

// Finds every name in the library (its own and those of the libraries it needs); false when one
// is missing, a library too old or broken.
bool resolve(void* handle, CursesLibrary& curses) {
#define LENDSCAN_CURSES_RESOLVE(name)                                      \
  curses.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
  if (curses.name == nullptr) return false;
  LENDSCAN_CURSES_FUNCTIONS(LENDSCAN_CURSES_RESOLVE)
  LENDSCAN_CURSES_VARIABLES(LENDSCAN_CURSES_RESOLVE)
#undef LENDSCAN_CURSES_RESOLVE
  return true;
}

Loaded load() {
  Loaded loaded;
  // The handle is kept to the end of the run, which the front end uses it to.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr || !resolve(handle, loaded.curses)) loaded.missing = dlerror();
  return loaded;
}

}  // namespace

const CursesLibrary* load_curses_library(std::string* why) {
  static const Loaded loaded = load();
  if (why != nullptr) *why = loaded.missing;
  return loaded.missing.empty() ? &loaded.curses : nullptr;
}

}  // namespace lendscan
