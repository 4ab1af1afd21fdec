// What a pet's clips set off: sounds, bullets, impacts and the buff; and the loot of a fallen boss.

#include "app/sound_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_prefab_constant.h"
#include "core/utilities/device.h"
#include "core/utilities/parsing.h"
#include "core/utilities/scene.h"
#include "engine/anim/animator.h"

namespace vorn {
namespace {

// One length serves the flight, the return to the pool and the delay of the impact, so the hit
// counts when the bullet arrives.
constexpr float kBulletFlight = 0.3f;
constexpr float kVisualLife = 0.5f;
constexpr std::string_view kImpactWithVariant = "start_impact,";

constexpr int kFewestLoot = 8;
constexpr int kMostLoot = 12;
constexpr float kLootSpread = 1.5f;
constexpr float kLootScatter = 0.6f;
constexpr float kLootFlight = 0.5f;
constexpr float kLootStagger = 0.05f;

std::string uppercaseFirst(std::string text) {
  // The cast is needed because toupper is undefined for negative char values. The result completes
  // a visual's name: skill_1 becomes Skill_1.
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

void collectLoot(const Ref<Node>& loot, int index) {
  Tweens::Scale(loot, 0.0f, kLootFlight);
  Tweens::Move(loot, {}, kLootFlight)
      .SetDelay(static_cast<float>(index) * kLootStagger)
      .OnComplete(Bind(loot, &Node::Destroy));
}

}  // namespace

void PetController::HandleEventSpine(const std::string& anim, const ClipEvent& event) {
  if (event.name == EVENT_START_SOUND) {
    SoundController::Instance().PlaySoundEffect(event.value);
  } else if (event.name == EVENT_START_BULLET) {
    onStartBullet(anim, event.value);
  } else if (event.name == EVENT_START_BUFF) {
    onBuff();
  } else if (event.name == EVENT_START_IMPACT) {
    onStartImpact(anim, event.value, getPositionImpact(anim));
  } else if (event.name == EVENT_ATTACK || event.name == "start_attack") {
    // A bare attack event reports its hit and shows no impact.
    reportHit(anim, event.value);
  } else if (event.name.find(kImpactWithVariant) != std::string::npos) {
    // The variant is part of the event's name: start_impact,2 gives variant 2, while the damage
    // share still comes from the event's value.
    const int variant = (GameUtilities::ParseStringToInt(event.name.substr(event.name.find(',') + 1))).Value();
    onStartImpact(anim, event.value, getPositionImpact(anim), variant);
  }
}

void PetController::reportHit(const std::string& anim, const std::string& share) {
  callbacks[anim].label(share);
  // Take empties the callback, so a clip with hits of 40 and 60 per cent reports both shares but
  // runs this one after the first.
  callbacks[anim].onlyOnce.Take()();
}

// Fetches a visual by kind, pet and skin, such as Impact_Beat_12_1 for pet 12 with skin 1. The
// scale is set at each use because a pooled bullet may still be mirrored from its last flight. The
// callers hand the visual back with AddToPool.
Ref<Node> PetController::takeVisual(const std::string& kind) {
  const Ref<Node> visual = poolGamePlay->GetGameObjectByName(fmt::format("{}_{}_{}", kind, petId, skin));
  if (!visual) return nullptr;
  visual->SetLayer(GameUtilities::GetLayerIndexByString("Default"));
  visual->SetScale(ScaleEffect);
  return visual;
}

void PetController::onStartBullet(const std::string& anim, const std::string& share) {
  if (!poolGamePlay) return;
  indexImpact = 0;
  const Vec2 start = getPositionSourceByAnim(anim);
  // The target is picked once, at launch. TransformTarget chooses at random, so asking again at
  // the landing could put the impact away from the bullet's end.
  const Vec2 target = petDefend ? petDefend->TransformTarget()->Position() : start;
  if (const Ref<Node> bullet = takeVisual("Bullet_" + uppercaseFirst(anim))) {
    bullet->SetPosition(start);
    if (target.x < start.x) bullet->SetScale({-ScaleEffect, ScaleEffect});
    Tweens::Move(bullet, target, kBulletFlight).SetEase(Ease::InSine);
    poolGamePlay->AddToPool(bullet, kBulletFlight, false);
  }
  // This stands outside the test for the visual: a pet without a bullet picture still lands its
  // hit after the same delay.
  Tweens::Delay(this, kBulletFlight, Bind(this, &PetController::onStartImpact, anim, share, target, 0));
}

void PetController::onStartImpact(const std::string& anim, const std::string& share, Vec2 landing, int variant) {
  if (!poolGamePlay) return;
  // The hit is reported before the visual is looked up, so a missing picture does not lose the
  // damage.
  reportHit(anim, share);
  // The caller has already worked out the landing point, so the new index counts for the next
  // impact.
  ++indexImpact;
  const std::string kind = "Impact_" + uppercaseFirst(anim);
  const Ref<Node> impact = takeVisual(variant > 0 ? fmt::format("{}_{}", kind, variant) : kind);
  if (!impact) return;
  impact->SetPosition(landing);
  poolGamePlay->AddToPool(impact, kVisualLife, false);
}

void PetController::onBuff() {
  if (!poolGamePlay) return;
  // Here the single callback runs before the label, the reverse of reportHit, and the label gets
  // the full 100 per cent.
  callbacks["buff"].onlyOnce.Take()();
  callbacks["buff"].label("100");
  const Ref<Node> buff = takeVisual("Buff");
  if (!buff) return;
  buff->SetParent(TransformBuff ? TransformBuff : GetNode());
  buff->SetLocalPosition({});
  poolGamePlay->AddToPool(buff, kVisualLife, false);
}

Vec2 PetController::getPositionImpact(const std::string& anim) const {
  const auto found = TransformMelee.find(anim);
  if (found == TransformMelee.end() || found->second.empty()) {
    return (petDefend ? petDefend->TransformTarget() : GetNode())->Position();
  }
  const std::vector<Ref<Node>>& points = found->second;
  // Successive impacts take successive points. With two points the first impact uses the first,
  // the second uses the second, and later ones fall back to the first.
  return points[indexImpact < std::ssize(points) ? indexImpact : 0]->Position();
}

// A beat has no source and gets the zero vector, as does any name but these three.
Vec2 PetController::getPositionSourceByAnim(const std::string& anim) const {
  Ref<Node> source;
  if (anim == "shoot") source = TransformSource;
  if (anim == "skill_1") source = TransformSource_Skill_1;
  if (anim == "skill_2") source = TransformSource_Skill_2;
  return source ? source->Position() : Vec2();
}

void PetController::ShowEffectBossDie(Action<RealtimeObject> action, RealtimeObject data) {
  flyOut(NamePrefabConstant::ExpEffect, {});
  // Only the gold carries the action, so it runs once although two kinds of loot fly out.
  flyOut(NamePrefabConstant::GoldEffect, [action, data] { action(data); });
}

void PetController::flyOut(const char* templateName, Action<> onFirstScattered) {
  const int count = GameUtilities::RandomRange(kFewestLoot, kMostLoot);
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::MAIN_ASSET);
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(templateName) : nullptr;
  // Set before the loop and apart from the template, so the callback comes after 0.6 s even when
  // there is no loot to show. That is also when the scattered pieces begin to be collected.
  Tweens::Delay(this, kLootScatter, std::move(onFirstScattered));
  for (int i = 0; prefab && i < count; ++i) {
    const Ref<Node> loot = PrefabsHelper::CloneGameObject(prefab, effectContainer(), 0.1f);
    // Pieces start one unit above their spawn point and scatter up to 1.5 units from there on both
    // axes.
    const Vec2 raised = loot->Position() + Vec2{0, 1};
    const Vec2 offset{GameUtilities::RandomRange(-kLootSpread, kLootSpread),
                      GameUtilities::RandomRange(-kLootSpread, kLootSpread)};
    loot->SetPosition(raised);
    GameUtilities::SetLayerRecursively(loot, GameUtilities::GetLayerIndexByString("EffectGold"));
    Tweens::Scale(loot, 1.2f, kLootScatter);
    Tweens::Move(loot, raised + offset, kLootScatter).OnComplete([loot, i] { collectLoot(loot, i); });
  }
}

}  // namespace vorn
