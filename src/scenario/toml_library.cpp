// The TOML reader's own code, compiled into the program once: linking the system's shared build of
// it would add a library to every start and bring back the shared C++ library.
#define TOML_IMPLEMENTATION
#include <toml++/toml.h>
