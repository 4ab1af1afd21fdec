/*
 * Runs an endless show fight between one pet and one boss drawn at random from two lists.
 * ShowBattle draws both fighters and loads their assets; once both models stand, a timed beat
 * either replaces a fallen fighter or lets one side strike, and the end of the strike starts the
 * next beat. The fight counter ties loads and fades to the fight that asked for them, so their
 * late callbacks do nothing after DestroyBattle.
 */
#include "campaign/lobby/emulator_battle.h"

#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/prefabs_helper.h"
#include "campaign/lobby/lobby_campaign_controller.h"
#include "core/constants/name_asset_bundle.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/device.h"
#include "core/utilities/records.h"
#include "engine/assets/bundle.h"
#include "ui/widgets/item_floating.h"

namespace vorn {

REGISTER_COMPONENT(EmulatorBattle)

namespace {

constexpr float kModelScale = 60;
constexpr float kModelX = 280;
constexpr int kParticleLayer = 9;
constexpr float kEffectScale = 0.5f;
constexpr int kAttackerOrder = 15;
constexpr int kDefenderOrder = 5;
constexpr float kBeatSeconds = 0.7f;
constexpr float kFadeSeconds = 0.2f;
/// One blow in this many knocks out.
constexpr int kKnockOutOdds = 3;

}  // namespace

void EmulatorBattle::ShowBattle(std::vector<int> petIds, std::vector<int> bossIds,
                                const Ref<PoolGamePlayController>& pool) {
  // The flag stays down until DestroyBattle raises it, so a second call cannot disturb a running
  // fight. Both lists must have entries, because drawFighter picks from them without a check.
  if (!allowAction || petIds.empty() || bossIds.empty()) return;
  allowAction = false;
  poolGamePlay = pool;
  pet.candidates = std::move(petIds);
  boss.candidates = std::move(bossIds);
  drawFighter(pet);
  drawFighter(boss);
  bringOnFighters();
}

void EmulatorBattle::DestroyBattle() {
  // Raising the counter makes loads and fades still under way stale: one asked for in fight 4
  // finds 5 and returns. The waiting beat is ended by StopAllRoutines.
  ++fight;
  GetNode()->DestroyChildren();
  pet.model = boss.model = nullptr;
  // There is no pool yet if this is called before the first ShowBattle.
  if (poolGamePlay) poolGamePlay->ClearAsset();
  StopAllRoutines();
  allowAction = true;
}

void EmulatorBattle::drawFighter(Side& side) {
  if (side.model) side.model->GetNode()->Destroy();
  // A missing model is what marks the side for bringOnFighters to load and build.
  side.model = nullptr;
  // Both bounds can be drawn, hence the size minus 1. The same fighter may come up again.
  side.id = side.candidates[GameUtilities::RandomRange(0, static_cast<int>(side.candidates.size()) - 1)];
  side.skin = side.isBoss ? 1 : GameUtilities::GetSkinByPetId(side.id);
}

/// Loads and builds whichever side has no model.
void EmulatorBattle::bringOnFighters() {
  std::vector<PetSkin> missing;
  for (const Side* side : {&pet, &boss}) {
    // At the start both sides are missing; after a knock-out only the replaced one is, and the
    // other keeps its model.
    if (!side->model) missing.push_back({side->id, side->skin});
  }
  const auto onLoaded = [this, askedIn = fight] {
    if (askedIn != fight) return;
    for (Side* side : {&pet, &boss}) {
      if (!side->model) buildModel(*side);
    }
    // The beat needs both models. If one could not be cloned, no beat starts.
    if (pet.model && boss.model) startBeat();
  };
  AssetBundleHelper::Instance().LoadAssetBundle(GameUtilities::GenerenateListResourceByListPet(missing),
                                                Enums::TypeLoading::None, false, Bind(this, onLoaded));
}

void EmulatorBattle::buildModel(Side& side) {
  const Ref<Node> model = PetController::CloneModel(side.id, side.skin, GetNode(), kModelScale);
  if (!model) return;
  // The pet stands at x -280 with scale 60. The boss stands at 280 with a horizontal scale of -60,
  // which mirrors it to face the pet.
  const float facing = side.isBoss ? -1 : 1;
  model->SetLocalPosition({-facing * kModelX, 0});
  model->SetScale({facing * kModelScale, kModelScale});
  poolGamePlay->InitPoolBattle(
      AssetBundleHelper::Instance().GetAssetBundleByName(AssetURLHelper::GetNameAssetPetGamePlay(side.id, side.skin)));

  side.model = model->Add<PetController>();
  side.model->UpdateData(kParticleLayer, kEffectScale);
  side.model->InitData(side.id, side.skin);
  // The star comes from the player's own record, which a boss does not have. The result is not
  // tested, so each pet in the list must have such a record.
  if (!side.isBoss) side.model->UpdateSkin(GameUtilities::GetUserPetById(side.id)->Star.Value());
  side.model->UpdatePool(poolGamePlay);
}

Routine EmulatorBattle::beat() {
  co_await Seconds(kBeatSeconds);
  // A fallen fighter is replaced before anyone strikes, and that beat does not use up a turn. If
  // the pet knocks out the boss, the turn is already 1, so the new boss strikes first.
  if (pet.model->IsDie) co_return replace(pet);
  if (boss.model->IsDie) co_return replace(boss);
  const bool petsTurn = turnBattle == 0;
  turnBattle = petsTurn ? 1 : 0;
  petsTurn ? strike(pet, boss) : strike(boss, pet);
}

void EmulatorBattle::replace(Side& side) {
  const Ref<PetController> fallen = side.model;
  const auto fade = [fallen](double alpha) { fallen->SetAlpha(static_cast<float>(alpha)); };
  // The side is captured by reference, which holds because it is one of this component's own
  // members. The new fighter is drawn only after the fade, since drawFighter destroys the old
  // node.
  Tweens::Value(fallen.Get(), 1, 0, kFadeSeconds, fade).OnComplete(Bind(this, [this, &side, askedIn = fight] {
    if (askedIn != fight) return;
    drawFighter(side);
    bringOnFighters();
  }));
}

void EmulatorBattle::strike(const Side& attacker, const Side& defender) {
  // The attacker is drawn over the defender, 15 against 5, and the orders swap with the turns.
  attacker.model->SortingOrderBitmap(kAttackerOrder);
  defender.model->SortingOrderBitmap(kDefenderOrder);
  const bool knocksOut = GameUtilities::RandomRange(1, kKnockOutOdds) == 1;
  Action<> onHit = Bind(defender.model, knocksOut ? &PetController::PetDie : &PetController::PetHurt);
  // Items drop only when a boss is knocked out, at the moment the blow lands.
  if (knocksOut && defender.isBoss) onHit += Bind(this, &EmulatorBattle::showItemDrop);
  // Passing startBeat to PetBeat closes the loop: without it the fight would stop after one blow.
  attacker.model->PetBeat(onHit, {}, Bind(this, &EmulatorBattle::startBeat), defender.model);
}

void EmulatorBattle::showItemDrop() {
  // The two items start 5 to either side of the boss's x of 280, one mirrored.
  dropItem({285, 30}, 1);
  dropItem({275, 30}, -1);
}

void EmulatorBattle::dropItem(Vec2 position, float facing) {
  constexpr Vec2 kGoalOffset{-1.2f, 0.2f};
  constexpr float kFlightSeconds = 0.5f;
  constexpr float kLifeSeconds = 0.6f;

  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::CAMPAIGN);
  const Ref<Node> item = PrefabsHelper::CloneGameObject(bundle->LoadTemplate("ItemFloating"), GetNode());
  item->SetLocalPosition(position);
  item->SetScale({facing, 1});
  item->Get<ItemFloating>()->HandleAction = Bind(this, [=, this](const Ref<Node>& dropped) {
    // The goal is worked out when the item's action runs and not when it is dropped, so it follows
    // the gold display's position at that time.
    const Vec2 goal = GetNode()->GetInParent<LobbyCampaignController>()->GetPositionGold() + kGoalOffset;
    Tweens::Move(dropped, goal, kFlightSeconds).OnComplete(Bind(dropped, &Node::SetActive, false));
    Tweens::Scale(dropped, 1.0f, kFlightSeconds);
    // The item is hidden when its flight ends after 0.5 seconds and destroyed at 0.6, which leaves
    // the tweens time to finish on a living node.
    dropped->DestroyAfter(kLifeSeconds);
  });
}

}  // namespace vorn
