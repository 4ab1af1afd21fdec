/*
 * Answers for the device, remote config, consent and permissions from the local computer and from
 * public fields that choose the outcome. Remote values move in two steps, from published to
 * fetched_ in Fetch and on to active_ in Activate, and GetValue reads only active_. Callbacks are
 * posted to the main thread; those that report an outcome carry a copy of it, so changing the
 * field afterwards does not alter an answer under way.
 */
#include "platform/desktop/desktop_system.h"

#include <SDL.h>
#include <fmt/format.h>
#include <sys/utsname.h>

#include <filesystem>
#include <random>

#include "engine/scene/main_thread.h"
#include "engine/storage/settings_store.h"

namespace vorn {
namespace {

// A fixed figure that goes with the platform name "Android"; it is not read from the computer.
constexpr int kPresentedApiLevel = 33;
constexpr const char* kDeviceIdSetting = "desktop_device_id";

/// Drawn once per data folder, and not from the game's seeded source: two players must never share it.
std::string installationId() {
  std::string id = SettingsStore::GetString(kDeviceIdSetting);
  if (id.empty()) {
    std::random_device random;
    // Four draws of eight digits each make an id of 32 hexadecimal digits, leading zeros included.
    id = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    SettingsStore::SetString(kDeviceIdSetting, id);
  }
  return id;
}

}  // namespace

DesktopDevice::DesktopDevice() {
  // Zeroed first, so the texts read from it are empty should uname fail.
  utsname system{};
  uname(&system);
  info.platformName = "Android";
  info.uniqueId = installationId();
  info.name = "Desktop";
  info.model = system.machine;
  info.operatingSystem = fmt::format("{} {}", system.sysname, system.release);
  info.memoryMegabytes = SDL_GetSystemRAM();
  info.apiLevel = kPresentedApiLevel;
}

DeviceService::ExpansionFiles DesktopDevice::GetExpansionFiles() const {
  ExpansionFiles files{.folder = expansionFolder};
  std::error_code noFolder;
  // With an error code to fill, a missing folder gives an empty loop instead of an exception, and
  // both file paths stay empty.
  for (const auto& entry : std::filesystem::directory_iterator(expansionFolder, noFolder)) {
    const std::string name = entry.path().filename();
    if (!name.ends_with(".obb")) continue;
    // The prefix decides: main.5.obb is the main file and patch.5.obb the patch. If several match,
    // the last one visited wins, and the order of a directory is unspecified.
    if (name.starts_with("main.")) files.mainFile = entry.path();
    if (name.starts_with("patch.")) files.patchFile = entry.path();
  }
  return files;
}

bool DesktopDevice::openInBrowser(const std::string& url) {
  openedLinks.push_back(url);
  // The link is noted even if opening it fails. Without a browser it counts as opened; otherwise
  // SDL reports success as 0.
  return !hasBrowser || SDL_OpenURL(url.c_str()) == 0;
}

void DesktopRemoteConfig::Fetch(std::function<void(const std::string&)> done) {
  // After an error fetched_ keeps the values of the last successful fetch, and Activate would
  // apply those.
  if (fetchError.empty()) fetched_ = published;
  MainThread::Post([done, error = fetchError] { done(error); });
}

void DesktopRemoteConfig::Activate(std::function<void()> done) {
  active_ = fetched_;
  MainThread::Post(std::move(done));
}

std::string DesktopRemoteConfig::GetValue(const std::string& key) const {
  const auto value = active_.find(key);
  return value == active_.end() ? "" : value->second;
}

void DesktopConsent::UpdateInformation(bool, Done done) {
  MainThread::Post([done, error = updateError] { done(error); });
}

void DesktopConsent::ShowFormIfRequired(Done done) {
  MainThread::Post([done, error = formError] { done(error); });
}

void DesktopPermissions::Request(const std::string& permission, std::function<void(Answer)> done) {
  // Recorded before the answer is posted, so IsGranted already agrees when the callback runs. A
  // later refusal does not take a grant back.
  if (answer == Answer::Granted) granted_.insert(permission);
  MainThread::Post([done, given = answer] { done(given); });
}

}  // namespace vorn
