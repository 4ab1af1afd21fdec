#pragma once

#include <optional>

namespace vorn {

// A library that is opened when it is first needed rather than at start, so that a program that never uses it neither
// loads it, nor the libraries that it brings, nor binds their symbols. Its users keep the functions that they look up
// in a table that `OpenLibraryTable` fills once.

/// Opens a shared library by the name under which the system's loader finds it, with its major version; null, and
/// logged, when it cannot. A library opened twice is the same.
void* OpenLibrary(const char* file);

void* FindInLibrary(void* library, const char* name);

/// Sets `function` to the library's function of that name; false, and logged, when it has none.
template <class Function>
bool FindFunction(void* library, const char* name, Function*& function) {
  function = reinterpret_cast<Function*>(FindInLibrary(library, name));
  return function != nullptr;
}

/// The table of a library's functions, opened and filled the first time it is asked for: `find(library, table)` fills
/// it and says whether every function was found. Null when the library or any of its functions is missing.
template <class Table, class Find>
const Table* OpenLibraryTable(const char* file, const Find& find) {
  static const std::optional<Table> table = [&]() -> std::optional<Table> {
    void* library = OpenLibrary(file);
    Table found{};
    if (!library || !find(library, found)) return std::nullopt;
    return found;
  }();
  return table ? &*table : nullptr;
}

}  // namespace vorn
