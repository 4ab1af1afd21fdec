#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <typeinfo>

namespace vorn {

/// Errors that the loop survives: what a hook, handler, routine or tween throws, and broken content.
class Faults {
 public:
  /// Logs the error and tells the listener.
  static void Report(std::string_view where, std::string_view what);
  /// Lets a test fail on errors that it did not expect. An empty function stops that.
  static void SetListener(std::function<void(std::string_view message)> listener);
};

/// Runs `step` and reports what it throws.
template <class Step>
void Guarded(std::string_view where, Step&& step) {
  try {
    step();
  } catch (const std::exception& error) {
    Faults::Report(where, error.what());
  }
}

/// Throws the error of following an empty `Ref` or `Shared`; `pointerType` is the type of a pointer to its target.
[[noreturn]] void ThrowEmptyReference(const std::type_info& pointerType);

}  // namespace vorn
