/*
 * Answers questions about the device, linked accounts, errors and versions, and draws the game's
 * random numbers. Most answers are read from settings and state kept elsewhere. Versions are
 * compared by taking one component at a time off both texts.
 */
#include "core/utilities/device.h"

#include <algorithm>

#include "core/app_settings.h"
#include "core/game_static.h"
#include "core/hooks.h"
#include "core/player/user_info.h"
#include "core/utilities/assets.h"
#include "core/vorn_logger.h"
#include "engine/base/random.h"
#include "engine/storage/files.h"

namespace vorn::GameUtilities {
namespace {

constexpr int kSmallRamMegabytes = 2000;
constexpr int kLargestGameId = 1'000'000;

/// Removes the first component of a dotted version and returns its number; 0 once the version has ended.
double takeComponent(std::string_view& version) {
  const std::string_view digits = version.substr(0, version.find('.'));
  // Removes the dot as well: "1.10" leaves "10". The last component has no dot, so the length is
  // capped at what remains.
  version.remove_prefix(std::min(digits.size() + 1, version.size()));
  double number = 0;
  for (const char digit : digits) number = number * 10 + (digit - '0');
  return number;
}

}  // namespace

bool IsDeviceSmallRam() {
  // 0 means not asked yet; a nonzero answer is kept for later calls.
  if (GameStatic::DeviceMaxRam == 0) GameStatic::DeviceMaxRam = Hooks::SystemMemorySize();
  VornLogger::Log("systemMemorySize " + std::to_string(GameStatic::DeviceMaxRam));
  return GameStatic::DeviceMaxRam < kSmallRamMegabytes;
}

bool IsFullDisk(const std::exception& ex) {
  // The cast gives null for any other kind of exception, which then counts as not full.
  const auto* error = dynamic_cast<const FileError*>(&ex);
  return error != nullptr && error->IsDiskFull();
}

bool IsNetworkError(std::string_view error) {
  return error == "Cannot connect to destination host" || error == "Unable to complete SSL connection";
}

bool CheckHaveSyncAccount() {
  return !UserInfo::AppleId.empty() || !UserInfo::FacebookId.empty() || !UserInfo::GoogleId.empty();
}

bool CheckAllowEventWithFirebase(std::string_view eventName) {
  const JsonMap event = GameStatic::DataEventConfigFirebase.GetDictionary(eventName);
  // An event is allowed unless it has an entry whose value is 0.
  return !event || event.GetInt("value") != 0;
}

int GetVersionStore() {
  const std::string platform = GetPlatformAssetBundle();
  if (platform == "Android") return AppSettings::VersionCheckStoreAndroid;
  return platform == "IOS" ? AppSettings::VersionCheckStoreIOS : 0;
}

int CompareVerson(std::string_view first, std::string_view second) {
  while (!first.empty() || !second.empty()) {
    // Components compare as numbers, so 1.10 is above 1.9. The shorter version is filled up with
    // zeros: 1.2 equals 1.2.0 and is below 1.2.1.
    const double left = takeComponent(first);
    const double right = takeComponent(second);
    if (left != right) return left > right ? 1 : -1;
  }
  return 0;
}

std::string GetDeviceId() { return ""; }

// Adding 1 brings in `max`, which the engine's range leaves out; at INT32_MAX the sum would
// overflow.
int RandomRange(int min, int max) { return Random::Global().Range(min, max < INT32_MAX ? max + 1 : max); }
float RandomRange(float min, float max) { return Random::Global().Range(min, max + 1); }
int64_t GenerateGameId() { return RandomRange(1, kLargestGameId); }

}  // namespace vorn::GameUtilities
