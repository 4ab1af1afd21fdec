#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace vorn {

/// Collects usage events.
class AnalyticsService {
 public:
  struct Parameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
  };

  virtual ~AnalyticsService() = default;
  /// Tells whether the device has what this service and the remote configuration need.
  virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
};

/// Tells advertisers what became of the installs that they brought.
class AttributionService {
 public:
  struct AdRevenue {
    std::string adNetwork;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency;
    std::vector<std::pair<std::string, std::string>> extras;
  };

  virtual ~AttributionService() = default;
  virtual void SendEvent(const std::string& name) = 0;
  virtual void ReportAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace vorn
