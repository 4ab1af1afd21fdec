#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Bundle;
class PetController;
class SpriteRenderer;

/// Plays a pet or an effect as a sequence of whole pictures, from a bundle's frame table.
class GameBitmapController : public Component {
 public:
  using LabelAction = Action<const std::vector<std::string>&>;

  static constexpr const char* NORMAL = "normal";
  static constexpr const char* BEAT = "beat";
  static constexpr const char* SPEC_BEAT = "specbeat";
  static constexpr const char* SHOOT = "shoot";
  static constexpr const char* HURT = "hurt";
  static constexpr const char* DIE = "die";
  /// The length of a fixed step, in seconds.
  static constexpr float kStep = 0.02f;

  void SetLayer(std::string_view layer);
  void SortingOrder(int order);
  /// Loads the pet's frames and starts to idle.
  void InitData(int newPetId, const Shared<Bundle>& bundle, int newSkin, const Ref<PetController>& petView = {});
  /// Loads the effect's frames without starting it.
  void InitEffect(int newEffectId, const Shared<Bundle>& bundle);
  void OnPlayEffect();
  void onPlayNormal();
  void OnPlayAnimation(std::string label, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd);

 private:
  void OnCreate() override;
  void Update() override;
  void load(const Bundle& bundle, const std::string& tableName);
  void step();
  void show(const JsonMap& record);
  void advanceIdle(const JsonMap& record);
  void reportLabels(const JsonList& list);
  void finish();

  Ref<SpriteRenderer> spriteRenderer;
  int speed = 4;  // fixed steps to a frame
  OPTIONAL_FIELDS(spriteRenderer, speed)

  std::map<std::string, Sprite> dicImage;
  JsonMap dicConfig;
  int petId = 0;
  int skin = 1;
  int effectId = 0;
  bool isEffect = false;
  std::string currentLabel;
  int currentFrame = 1;
  int frame = 0;
  float unspentTime = 0;
  bool isRunning = false;
  bool isPingPong = false;
  bool isIncrease = true;
  Action<> callBackLabelFrameOnlyOnce;
  LabelAction callBackLabelFrame;
  Action<> callBackEndFrame;
};

}  // namespace vorn
