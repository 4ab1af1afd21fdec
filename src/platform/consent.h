#pragma once

#include <functional>
#include <string>

namespace vorn {

/// Asks for the privacy consent that advertisements need. An empty `error` means success.
class ConsentService {
 public:
  using Done = std::function<void(const std::string& error)>;

  virtual ~ConsentService() = default;
  virtual void UpdateInformation(bool underAgeOfConsent, Done done) = 0;
  virtual bool CanRequestAds() const = 0;
  /// Completes when the form has been dismissed, or without showing it when none is needed.
  virtual void ShowFormIfRequired(Done done) = 0;
};

}  // namespace vorn
