/*
 * Clones a named template from a loaded bundle under the given parent; a bundle that is not loaded
 * and a template it does not hold end alike, so callers have to check for an empty result.
 */
#include "ui/rewards/shared_templates.h"

#include "boot/asset_bundle_helper.h"
#include "engine/assets/bundle.h"
#include "engine/base/log.h"

namespace vorn {

Ref<Node> CloneFromBundle(const std::string& bundleName, const std::string& templateName, const Ref<Node>& parent) {
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(bundleName);
  const Ref<Node> original = bundle ? bundle->LoadTemplate(templateName) : nullptr;
  if (original) return original->Clone(parent);
  Log::Warning("{} is missing: the bundle {} is not loaded or does not hold it", templateName, bundleName);
  return nullptr;
}

}  // namespace vorn
