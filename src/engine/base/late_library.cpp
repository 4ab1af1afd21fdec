/*
 * Wraps dlopen and dlsym so that a failure is logged and gives null.
 */
#include "engine/base/late_library.h"

#include <dlfcn.h>

#include "engine/base/log.h"

namespace vorn {

void* OpenLibrary(const char* file) {
  // Local keeps its symbols from resolving those of libraries loaded later.
  void* library = dlopen(file, RTLD_LAZY | RTLD_LOCAL);
  if (!library) Log::Error("Cannot open {}: {}", file, dlerror());
  return library;
}

void* FindInLibrary(void* library, const char* name) {
  void* found = dlsym(library, name);
  if (!found) Log::Error("A library lacks the function {}", name);
  return found;
}

}  // namespace vorn
