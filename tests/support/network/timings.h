#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <utility>
#include <vector>

namespace vorn {

/// The seconds that one call takes.
inline double SecondsOf(const std::function<void()>& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// The middle of the figures.
inline double Median(std::vector<double> figures) {
  std::ranges::sort(figures);
  return figures[figures.size() / 2];
}

/// The medians of the seconds that each of two calls takes, called in turns. Measured one after the other, the two
/// would differ by whatever else a shared machine did meanwhile; taking turns, both meet the same load.
inline std::pair<double, double> MediansInTurns(int calls, const std::function<void()>& first,
                                                const std::function<void()>& second) {
  std::vector<double> firsts, seconds;
  for (int index = 0; index < calls; ++index) {
    firsts.push_back(SecondsOf(first));
    seconds.push_back(SecondsOf(second));
  }
  return {Median(std::move(firsts)), Median(std::move(seconds))};
}

}  // namespace vorn
