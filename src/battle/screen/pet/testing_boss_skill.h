#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Dropdown;
class Image;
class PetController;
class Text;
class TextInput;

/// A developer's scene, "ViewBossScene": plays a chosen pet's animations against a second pet, with the numbers that
/// its hits would show.
class TestingBossSkill : public Component {
 public:
  static constexpr const char* NORMAL = "normal";
  static constexpr const char* BEAT = "beat";
  static constexpr const char* SHOOT = "shoot";
  static constexpr const char* SKILL_1 = "skill_1";
  static constexpr const char* SKILL_2 = "skill_2";
  static constexpr const char* BUFF = "buff";
  static constexpr const char* HURT = "hurt";
  static constexpr const char* DIE = "die";

  static inline Ref<TestingBossSkill> API;

  /// Loads the pet whose id has been typed.
  void LoadPet();
  void NextPet();
  void PrevPet();
  void ClearCache();
  /// Takes the configuration from the server in place of the scene's own.
  void onLoginComplete(const std::string& text);
  void onClickButton(const std::string& anim);

  Ref<PetController> PetLeft, PetRight;

 private:
  void OnCreate() override { API = this; }
  void OnFirstFrame() override;
  void buildButtons();
  void takeTable(void (*load)(const JsonMap&), const std::string& answer);
  void takeGameConfig(const JsonMap& config);
  void countPiece();
  void choosePet(int index);
  void loadLeftPet(int petId);
  void loadModel(int petId, bool left);
  void createModel(int petId, bool left);
  void showHit(Vec2 position, const std::string& share);

  std::string gameconfig, petconfig;  // files of the resources
  Ref<Node> ContainerLeft, ContainerRight, PrefabButton, TransformContainer, PrefabHit;
  Ref<Dropdown> dropdown;
  Ref<TextInput> txtPetId;
  Ref<Text> txtStatus;
  Ref<Image> LargeImage, SmallImage;
  std::vector<Sprite> Sprites;
  FIELDS(gameconfig, petconfig, ContainerLeft, ContainerRight, PrefabButton, TransformContainer, PrefabHit, dropdown,
         txtPetId, txtStatus, LargeImage, SmallImage, Sprites)
  OPERATIONS(LoadPet, NextPet, PrevPet, ClearCache)

  std::vector<Ref<Node>> listButton;
  int countConfig = 0;
  int indexBoss = 0;
  float checkPercent = 0;
  int totalDamage = 0;
};

/// A developer's aid: clones its template whenever the space key is pressed.
class TestPerform : public Component {
 private:
  void Update() override;

  Ref<Node> prefab;
  FIELDS(prefab)
};

}  // namespace vorn
