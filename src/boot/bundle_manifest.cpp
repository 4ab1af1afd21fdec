/*
 * Looks bundles up in the version manifest and picks those to download ahead. The type of an entry
 * tells whether the bundle is hosted, and its version, compared with the one saved on the device,
 * whether it is outdated.
 */
#include <algorithm>

#include "boot/asset_bundle_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/game_config.h"
#include "core/utilities/settings.h"
#include "engine/base/log.h"

namespace vorn {
namespace {

constexpr const char* kNeededAtStart = "init";
constexpr const char* kOnDemand = "when_use";
constexpr const char* kShipped = "in";

struct Download {
  std::string name;
  int size;
};

bool isWorthFetchingAhead(const Download& bundle, int smallestSize) {
  return bundle.size >= smallestSize && bundle.name.find("pet/pet_") != std::string::npos;
}

}  // namespace

uint32_t AssetBundleHelper::GetVersionByBundleName(const std::string& name) const {
  return fileObject.GetDictionary(name).GetUInt("version").Value();
}

std::string AssetBundleHelper::GetHashByBundleName(const std::string& name) const {
  return fileObject.GetDictionary(name).GetString("hash");
}

// A name without an entry counts as shipped, which keeps IsHostedBundle false for it.
std::string AssetBundleHelper::GetTypeBundleName(const std::string& name) const {
  const JsonMap entry = fileObject.GetDictionary(name);
  return entry ? entry.GetString("type") : kShipped;
}

bool AssetBundleHelper::IsHostedBundle(const std::string& name) const {
  const std::string type = GetTypeBundleName(name);
  return type == kNeededAtStart || type == kOnDemand;
}

std::vector<std::string> AssetBundleHelper::GetListAssetNeedDownLoad() const {
  std::vector<std::string> names;
  int64_t total = 0;
  const auto add = [&](const Download& bundle) {
    names.push_back(bundle.name);
    total += bundle.size;
  };

  std::vector<Download> candidates;
  for (const auto& [name, entry] : fileObject) {
    // A saved 5 against a manifest 5 is skipped, a saved 4 goes on. In 64 bits a large unsigned
    // version cannot turn negative in the comparison.
    if (int64_t{GetVersionByBundleName(name)} <= GameUtilities::GetIntPref(name, false)) continue;
    const Download bundle{name, entry.AsMap().GetInt("s").Value()};
    const std::string type = GetTypeBundleName(name);
    const bool neverAhead = name == NameAssetBundle::SLOT_MACHINE || name == NameAssetBundle::CASH_SHOP;
    // These are taken whatever the budget is, but their sizes use it up.
    if (type == kNeededAtStart) add(bundle);
    if (type == kOnDemand && !neverAhead) candidates.push_back(bundle);
  }

  const JsonMap gameData = GameConfig::GameData();
  if (!gameData) return names;
  const auto budget = gameData.GetInt("limit_download");
  const auto smallestSize = gameData.GetInt("file_download");
  Log::Debug("limitDownload {}", budget);
  Log::Debug("downloadOverFileSize {}", smallestSize);
  std::ranges::stable_sort(candidates, std::greater(), &Download::size);
  for (const Download& bundle : candidates) {
    // Tested before adding, so the last pet may pass the budget: with 80 taken, a budget of 100
    // and pets of 50 and 30 that are large enough, the 50 makes 130 and the 30 is left out.
    if (total >= budget) break;
    if (isWorthFetchingAhead(bundle, smallestSize.Value())) add(bundle);
  }
  return names;
}

}  // namespace vorn
