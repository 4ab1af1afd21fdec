#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/realtime_object.h"
#include "engine/scene/component.h"

namespace vorn {

class Animator;
class GameMainBasic;
class PoolGamePlayController;
class Skeleton;
class SpineColor;
class UserController;
struct ClipEvent;

/// The view of one animated pet model, in battle and on every screen that shows a pet. A model stands on its node's
/// origin, faces right and is about 2 units tall, so under a canvas it needs a holder with a scale near 100.
class PetController : public Component {
 public:
  /// Gets a hit's share of the damage, in per cent.
  using LabelAction = Action<const std::string&>;

  static constexpr int PET_THOR = 3047;
  static constexpr int PET_ITSUKA = 3062;
  static constexpr int PET_AQUAMEN = 3054;
  static constexpr const char* EVENT_START_SOUND = "start_sound";
  static constexpr const char* EVENT_START_BULLET = "start_bullet";
  static constexpr const char* EVENT_START_BUFF = "start_buff";
  static constexpr const char* EVENT_START_IMPACT = "start_impact";
  static constexpr const char* EVENT_ATTACK = "attack";

  /// A copy of the pet's template at the parent's origin, without a view. Empty when its bundle is not loaded.
  static Ref<Node> CloneModel(int petId, int skin, const Ref<Node>& parent, float scale = 1);
  /// The same with a view added and initialised: a `PetController` or a subclass.
  template <class View = PetController>
  static Ref<View> Create(int petId, int skin, const Ref<Node>& parent, float scale = 1) {
    const Ref<Node> model = CloneModel(petId, skin, parent, scale);
    if (!model) return nullptr;
    const Ref<View> view = model->Add<View>();
    view->InitData(petId, skin);
    return view;
  }

  void InitData(const Ref<GameMainBasic>& screen, int newPetId, int newSkin);
  void InitData(int newPetId, int newSkin);
  void UpdateData(int layer, float scale);
  void UpdatePool(const Ref<PoolGamePlayController>& pool) { poolGamePlay = pool; }
  void UpdateCachePosition() {}

  // The look. The first two are remembered until the model is first active; the others do nothing before that.
  void UpdateSkin(int newStar);
  void SetAlpha(float alpha);
  void SetColor(Color color);
  void SortingLayer(std::string_view layer);
  void SortingOrderBitmap(int order);

  // Poses. Death is final.
  void PetNormal();
  void PetHurt();
  void PetUndying();
  void PetDie();
  /// Freezes the model until the next resting pose.
  void PetStop();
  void PetSeal();
  void PetAwake(Action<> onEnd);

  // Actions. `onLabel` runs at every hit and `onlyOnce` after it at the first; `onEnd` runs 0.3 s after the clip.
  void PetBuff(Action<> onlyOnce = {}, LabelAction onLabel = {}, Action<> onEnd = {});
  void PetSpecSkill(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd);
  void PetBeat(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd, const Ref<PetController>& defend);
  void PetShoot(Action<> onlyOnce, LabelAction onLabel, Action<> onEnd, const Ref<PetController>& defend);
  void PetSkill(const std::string& anim, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd,
                const Ref<PetController>& defend);
  /// Forgets the callbacks and waits of whatever is being played, so that an aborted replay does not go on.
  void AbortActions();

  void setAnimation(const std::string& anim, bool loop);
  void addAnimation(const std::string& anim, bool loop, float delay);

  /// Scatters experience and gold, and hands `data` to `action` when the gold starts to fly away.
  void ShowEffectBossDie(Action<RealtimeObject> action, RealtimeObject data);

  // Status effects, on a fighter's main pet.
  /// Whatever stands for the effect: usually its visual, for some a frozen pose, a tint or transparency.
  void ShowStatusLook(int effectId, int count = 0, int casterPetId = 0);
  void HideStatusLook(int effectId);
  /// The effect's visual alone.
  void ShowEffectWithId(int effectId) { showEffect(effectId, 0, 0); }
  void HideEffectWithId(int effectId);
  /// The damage of a tick, at once or after a random pause, and then the reaction to it.
  void ShowDamage(int64_t damage, const RealtimeObject& attackResult, bool delayed);
  void ShowMana(int mana);
  void ShowAngry(int angry, Vec2 offset = {});
  void ShowEffectMarkThor(int mark);
  void ShowEffectCuongHoa3062(int count);
  void ActiveSpellShield(Action<> onEnd);
  void ShowBonusCrit3054(float bonus) {}

  int PetId() const { return petId; }
  Ref<Skeleton> SkeletonAnimation() const { return skeletonAnimation; }
  /// One of `TransformTargets` at random.
  Ref<Node> TransformTarget() const;
  /// The point over the head, from the model's origin.
  Vec2 PositionTopPet() const { return positionTopPet; }
  /// Empty outside a battle.
  Ref<Node> effectContainer() const;

  /// The fighter that owns the model; empty outside a battle.
  Ref<UserController> userController;
  /// The pose or attack last asked for. A flinch or a buff leaves it as it is.
  std::string CurrentAnim;
  bool IsDie = false;
  std::vector<Ref<Node>> TransformTargets;
  float ScaleEffect = 1;
  int LayerParticle = 0;

 protected:
  void OnCreate() override;
  virtual void initSpineAnimation();

  Ref<Skeleton> skeletonAnimation;

 private:
  struct Callbacks {
    Action<> onlyOnce;
    LabelAction label;
    Action<> end;
    bool isAction = false;  // the pet comes to rest first, and `end` follows after a pause
  };

  Ref<Animator> animator() const;
  bool isPlaying(std::string_view anim) const;
  bool isGuardianMainPet() const;
  void setTimeScale(float scale);
  void showFighterEffects(bool shown);
  void findPoints();
  void hideRings();
  void rest(const std::string& anim);
  void prepareAttack(const std::string& anim, const Ref<PetController>& defend);
  void releaseInterruptedAction();
  void storeCallbacks(const std::string& anim, Action<> onlyOnce, LabelAction onLabel, Action<> onEnd);

  void endAfterPause(Action<> onEnd);

  void HandleEventSpine(const std::string& anim, const ClipEvent& event);
  void HandleEndSpine(const std::string& anim);
  void reportHit(const std::string& anim, const std::string& share);
  void onStartBullet(const std::string& anim, const std::string& share);
  void onStartImpact(const std::string& anim, const std::string& share, Vec2 landing, int variant = 0);
  void onBuff();
  Vec2 getPositionImpact(const std::string& anim) const;
  Vec2 getPositionSourceByAnim(const std::string& anim) const;
  Ref<Node> takeVisual(const std::string& kind);
  void flyOut(const char* templateName, Action<> onFirstScattered);

  void showEffect(int effectId, int onPetId, int count);
  void showNumber(int64_t value, const char* colour, Vec2 offset);
  void showSlots(std::string_view prefix, int slots, int shown);

  Ref<GameMainBasic> gameMainBasic;
  Ref<PoolGamePlayController> poolGamePlay;
  Ref<PetController> petDefend;
  Ref<SpineColor> spineColor;
  int petId = 0;
  int skin = 0;
  int star = 0;
  bool reApplySkin = false;
  float currentAlpha = 1;
  std::map<std::string, Callbacks> callbacks;  // by clip name

  Ref<Node> TransformSource, TransformSource_Skill_1, TransformSource_Skill_2, TransformBuff;
  std::map<std::string, std::vector<Ref<Node>>> TransformMelee;
  Vec2 positionTopPet;
  int indexImpact = 0;
};

}  // namespace vorn
