#pragma once

#include <string>
#include <vector>

#include "core/enums.h"
#include "core/singleton.h"

namespace vorn {

/// Changes the scene: first its bundles, then the scene itself, with the loading overlay following both.
class SceneController : public Singleton<SceneController> {
 public:
  /// The bundles' share of the loading bar, in per cent.
  static constexpr int MaxPercentBundle = 80;

  /// `moreBundles` are loaded besides the scene's own; one of them that fails is skipped.
  void LoadScene(const std::string& sceneName, std::vector<std::string> moreBundles, Enums::TypeLoading type);

 private:
  Routine load(std::string sceneName, std::vector<std::string> moreBundles, Enums::TypeLoading type);
};

}  // namespace vorn
