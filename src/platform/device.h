#pragma once

#include <functional>
#include <string>

namespace vorn {

/// The machine and the installed application.
class DeviceService {
 public:
  struct Info {
    std::string platformName;  // "Android" or "IOS"
    std::string applicationId;
    std::string applicationVersion;
    std::string uniqueId;
    std::string name;
    std::string model;
    std::string operatingSystem;
    int memoryMegabytes = 0;
    int apiLevel = 0;  // 0 when it cannot be read
  };

  /// Paths are empty where there is nothing.
  struct ExpansionFiles {
    std::string folder;
    std::string mainFile;
    std::string patchFile;
  };

  virtual ~DeviceService() = default;
  virtual const Info& GetInfo() const = 0;
  virtual ExpansionFiles GetExpansionFiles() const = 0;
  /// The deep link with which the application was launched, if any.
  virtual std::string GetLaunchLink() const = 0;

  /// Opens an http or https address in the browser. Links come from servers, so any other kind is refused.
  bool OpenURL(const std::string& url);

  std::function<void(const std::string& link)> onDeepLink;

 private:
  virtual bool openInBrowser(const std::string& url) = 0;
};

}  // namespace vorn
