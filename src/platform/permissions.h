/*
 * Separates reading a permission's state, which IsGranted returns directly, from asking for it,
 * which answers through a callback with one of three outcomes.
 */
#pragma once

#include <functional>
#include <string>

namespace vorn {

/// Answers on the main thread.
class PermissionService {
 public:
  enum class Answer { Granted, Denied, DeniedForGood };

  virtual ~PermissionService() = default;
  virtual bool IsGranted(const std::string& permission) const = 0;
  virtual void Request(const std::string& permission, std::function<void(Answer)> done) = 0;
};

}  // namespace vorn
