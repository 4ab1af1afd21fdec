#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "engine/render/sprite.h"

namespace vorn {

class Skeleton;

/// The animated help of a battle. Its lettering is Vietnamese pictures, which those of the player's language replace.
class HelpGamePlay : public BasicModule {
 public:
  /// What the back key does; the battle screen sets it.
  static inline Action<> ActionClose;

  /// `onEnd` runs whenever the animation has played through.
  void InitData(Action<> onEnd);
  void Replay();
  void HideHelp();

 private:
  void onClose() { ActionClose(); }
  void HandleEndSpine(const std::string& clip) { callBack(); }
  void loadPictures();
  void reApplyLanguage();
  void reApplyImage(const char* slot, const char* suffix);

  Ref<Node> content;
  FIELDS(content)

  Action<> callBack;
  Ref<Skeleton> skeletonAnimation;
  std::vector<Sprite> sprites;
  std::string spritesFolder;
};

}  // namespace vorn
