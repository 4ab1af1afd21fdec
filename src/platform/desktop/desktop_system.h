#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/consent.h"
#include "platform/device.h"
#include "platform/permissions.h"
#include "platform/remote_config.h"

namespace vorn {

/// This computer, presenting itself as an Android phone.
class DesktopDevice final : public DeviceService {
 public:
  DesktopDevice();

  const Info& GetInfo() const override { return info; }
  ExpansionFiles GetExpansionFiles() const override;
  std::string GetLaunchLink() const override { return ""; }

  Info info;
  std::string expansionFolder;
  /// When false, links are only noted in `openedLinks`.
  bool hasBrowser = true;
  std::vector<std::string> openedLinks;

 private:
  bool openInBrowser(const std::string& url) override;
};

/// Serves the values that it was given.
class DesktopRemoteConfig final : public RemoteConfigService {
 public:
  void Fetch(std::function<void(const std::string& error)> done) override;
  void Activate(std::function<void()> done) override;
  std::string GetValue(const std::string& key) const override;

  std::map<std::string, std::string> published;
  std::string fetchError;

 private:
  std::map<std::string, std::string> fetched_;
  std::map<std::string, std::string> active_;
};

/// No advertiser is involved on the desktop, so no form is ever required.
class DesktopConsent final : public ConsentService {
 public:
  void UpdateInformation(bool underAgeOfConsent, Done done) override;
  bool CanRequestAds() const override { return adsAllowed; }
  void ShowFormIfRequired(Done done) override;

  bool adsAllowed = true;
  std::string updateError;
  std::string formError;
};

class DesktopPermissions final : public PermissionService {
 public:
  bool IsGranted(const std::string& permission) const override { return granted_.contains(permission); }
  void Request(const std::string& permission, std::function<void(Answer)> done) override;

  Answer answer = Answer::Granted;

 private:
  std::set<std::string> granted_;
};

}  // namespace vorn
