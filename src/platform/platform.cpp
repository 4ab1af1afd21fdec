/*
 * Remembers the most recently constructed platform, without owning it, so that Get can hand it
 * out.
 */
#include "platform/platform.h"

#include <stdexcept>

namespace vorn {
namespace {

Platform* current = nullptr;

}  // namespace

Platform& Platform::Get() {
  if (!current) throw std::logic_error("no platform has been created");
  return *current;
}

Platform::Platform() { current = this; }

Platform::~Platform() {
  // If B was created after A, destroying A must leave B in place.
  if (current == this) current = nullptr;
}

}  // namespace vorn
