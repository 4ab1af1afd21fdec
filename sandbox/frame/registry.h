#pragma once

#include <vector>

namespace vorn::sandbox {

/// Everything of one type that the feature files have declared. Filled before main runs.
template <typename Entry>
std::vector<Entry>& Registered() {
  static std::vector<Entry> entries;
  return entries;
}

}  // namespace vorn::sandbox
