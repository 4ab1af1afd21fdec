#pragma once

#include <functional>

namespace vorn {

/// The store's own "rate this game" prompt. An error code of 0 means success.
class ReviewService {
 public:
  using Done = std::function<void(int errorCode)>;

  virtual ~ReviewService() = default;
  virtual void RequestFlow(Done done) = 0;
  /// Shows the prompt that the last request prepared.
  virtual void LaunchFlow(Done done) = 0;
};

}  // namespace vorn
