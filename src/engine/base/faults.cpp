/*
 * Sends an error to the log, marked as uncaught, and then to the listener if one is set. It also
 * builds the exception for following an empty reference, with a readable type name.
 */
#include "engine/base/faults.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/base/log_feed.h"

namespace vorn {
namespace {

std::function<void(std::string_view)>& listener() {
  static std::function<void(std::string_view)> instance;
  return instance;
}

}  // namespace

void Faults::Report(std::string_view where, std::string_view what) {
  const std::string message = fmt::format("{}: {}", where, what);
  LogFeed::Write({.level = LogLevel::Error, .text = message, .uncaught = true});
  if (listener()) listener()(message);
}

void Faults::SetListener(std::function<void(std::string_view)> newListener) { listener() = std::move(newListener); }

void ThrowEmptyReference(const std::type_info& pointerType) {
  // The demangled name is allocated with malloc, hence `free`; it is null on failure, and then the
  // raw name serves.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(pointerType.name(), nullptr, nullptr, nullptr), &std::free);
  throw std::logic_error(fmt::format("followed an empty {}", name ? name.get() : pointerType.name()));
}

}  // namespace vorn
