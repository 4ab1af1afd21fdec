#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;

/// The full-screen start-up picture with its status line and progress bar.
class SlashLoader : public Component {
 public:
  /// Hides the bar. The strip behind the line shows unless the text is empty.
  void ShowStatus(const std::string& status);
  void ShowDownload(int percent);
  void SetTimeScaleSpine(float speed);

 protected:
  void OnEnable() override { transformCanvasSpine->SetActive(true); }
  void OnDisable() override { transformCanvasSpine->SetActive(false); }

 private:
  Ref<Image> imageLoader;
  Ref<Text> txtStatus, txtPercent;
  Ref<Node> transformImageBot, transformLoader, transformCanvasSpine;
  FIELDS(imageLoader, txtStatus, txtPercent, transformImageBot, transformLoader, transformCanvasSpine)
};

/// The card that is shown while a battle loads.
class BossLoader : public Component {
 public:
  void ShowProgress(float percent);
  /// An empty key shows no tip.
  void ShowTip(const std::string& key);
  void ShowBackground(const std::string& name);

 private:
  Ref<Image> imageLoader, imageBg, imageTips;
  std::vector<Sprite> sprites;
  Ref<Text> txtTips;
  Ref<Node> transformTips;
  FIELDS(imageLoader, imageBg, imageTips, sprites, txtTips, transformTips)
};

}  // namespace vorn
