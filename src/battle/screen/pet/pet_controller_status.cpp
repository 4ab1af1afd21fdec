// How status effects show on a pet.

#include "battle/screen/fighter/user_controller.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/constants/effect_constant.h"
#include "core/timer_controller.h"
#include "core/utilities/device.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"
#include "engine/anim/skeleton.h"
#include "ui/widgets/skeleton_looks.h"

namespace vorn {
namespace {

using Fx = EffectConstant;

constexpr int kWaterShieldPet = 5001;
constexpr int kInkVeilPet = 5007;
constexpr int kThunderMarks = 3;
constexpr int kWhettedBlades = 2;
constexpr float kGhostAlpha = 0.5f;
constexpr Color kStoneGrey{0.5f, 0.5f, 0.5f, 1};
constexpr Color kWraithTint = Color::FromRgb(0x57075C);
constexpr Vec2 kNumberOffset{0, 1};

// Showing and hiding share this list, so an effect that stops the clip also lets it run again.
bool freezes(int effectId) {
  constexpr int kFreezing[] = {Fx::STUN,          Fx::FREEZE,     Fx::GUARDIAN_FREEZE,
                               Fx::GUARDIAN_STUN, Fx::QUAN_QUANH, Fx::STONE_GAZE};
  return std::find(std::begin(kFreezing), std::end(kFreezing), effectId) != std::end(kFreezing);
}

}  // namespace

// Freezing is separate from the look: STONE_GAZE stops the clip and turns the pet grey, while
// FREEZE stops it and goes on to the default visual.
void PetController::ShowStatusLook(int effectId, int count, int casterPetId) {
  if (freezes(effectId)) {
    // A freeze would halt the death clip halfway, so a dying pet ignores it.
    if (CurrentAnim == "die") return;
    setTimeScale(0);
  }
  switch (effectId) {
    case Fx::STONE_GAZE:
      return SetColor(kStoneGrey);
    case Fx::HU_VO:
    case Fx::XUYEN_THAU:
      return SetAlpha(kGhostAlpha);
    case Fx::VIEN_HON:
      // The tint component is added once and reused until HideStatusLook removes it.
      if (!spineColor) spineColor = skeletonAnimation->GetNode()->Add<SpineColor>();
      spineColor->ColorProperty = Color::White();
      spineColor->BlackTintProperty = kWraithTint;
      return;
    case Fx::MARK_THOR:
      return ShowEffectMarkThor(count);
    case Fx::CUONG_HOA:
      return ShowEffectCuongHoa3062(count);
    case Fx::LUOI_HAI:
    case Fx::GUARDIAN_IGINTE:
      return;
    case Fx::KHIEN_NUOC:
      // This effect and the next pass a fixed pet id, whoever cast them.
      return showEffect(effectId, kWaterShieldPet, count);
    case Fx::THUY_HO:
      return showEffect(effectId, kInkVeilPet, count);
    case Fx::STACK_5013:
      // With a count of 0 the visual is hidden first, because showEffect turns back while one of
      // that name is in the container.
      if (count == 0) HideEffectWithId(effectId);
      [[fallthrough]];
    default:
      showEffect(effectId, casterPetId, count);
  }
}

void PetController::HideStatusLook(int effectId) {
  if (freezes(effectId)) setTimeScale(1);
  switch (effectId) {
    case Fx::STONE_GAZE:
      return SetColor(Color::White());
    case Fx::HU_VO:
    case Fx::XUYEN_THAU:
      // Both effects make the pet transparent. When HU_VO ends while XUYEN_THAU is still on, the
      // alpha stays at 0.5, and it returns to 1 with the last of the two.
      if (!userController->CheckExistEffect(effectId == Fx::HU_VO ? Fx::XUYEN_THAU : Fx::HU_VO)) SetAlpha(1);
      return;
    case Fx::VIEN_HON:
      // The reference is emptied along with the removal, so the next VIEN_HON adds a new
      // component.
      if (spineColor) std::exchange(spineColor, nullptr)->RemoveComponent();
      return;
    case Fx::MARK_THOR:
      return ShowEffectMarkThor(0);
    case Fx::GUARDIAN_IGINTE:
      // Showing this effect draws nothing here, but its end takes away the visual of IGINTE.
      return HideEffectWithId(Fx::IGINTE);
    default:
      HideEffectWithId(effectId);
  }
}

void PetController::showEffect(int effectId, int onPetId, int count) {
  const Ref<Node> container = effectContainer();
  const std::string name = fmt::format("Effect_{}", effectId);
  // Turns back for a dead pet, outside a battle and when the effect is already on show. A
  // container exists only where userController is set, so the calls below use it without a test.
  if (CurrentAnim == "die" || !container || container->Find(name)) return;

  const std::string bundleName = AssetURLHelper::GetNameAssetEffectGamePlay(effectId);
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(bundleName);
  const Ref<Node> prefab = bundle ? bundle->LoadTemplate(name) : nullptr;
  if (!prefab) return VornLogger::LogWarning("ko co bundle " + bundleName);

  const JsonMap record = GameUtilities::GetDataEffectByEffectId(effectId);
  const std::vector<ClampedInt> body = record.GetList("body").ToInts();
  const std::vector<int> targets(body.begin(), body.end());
  // The four places are independent: one record may put its visual at several of them, and a
  // record that names none shows nothing.
  if (record.GetBool("top")) userController->ShowEffectOnTopPet(prefab, effectId, onPetId, count);
  if (record.GetBool("root")) userController->ShowEffectOnRootPet(prefab, effectId, count);
  if (!targets.empty()) userController->ShowEffectOnBodyPet(prefab, effectId, targets, onPetId, count);
  if (record.GetString("card") == "guardian") userController->ShowEffectOnCardGuardian(prefab, effectId);
}

void PetController::HideEffectWithId(int effectId) { userController->HideEffect(effectId); }

void PetController::ActiveSpellShield(Action<> onEnd) { userController->ActiveSpellShield(std::move(onEnd)); }

void PetController::ShowDamage(int64_t damage, const RealtimeObject& attackResult, bool delayed) {
  // The values are captured by copy because the call may come after the wait. Damage of 120 shows
  // as -120; zero shows no number, yet the attack result is still passed on.
  const Action<> show = Bind(this, [this, damage, attackResult] {
    if (damage != 0) showNumber(-damage, "orange", kNumberOffset);
    if (attackResult) gameMainBasic->ShowTickResponse(attackResult);
  });
  if (!delayed) return show();
  GameExtension::Wait(this, GameUtilities::RandomRange(0.0f, 0.05f), show);
}

void PetController::ShowMana(int mana) {
  if (mana != 0) showNumber(mana, "blue", kNumberOffset);
}

void PetController::ShowAngry(int angry, Vec2 offset) {
  if (angry != 0) showNumber(angry, "yellow", offset);
}

void PetController::showNumber(int64_t value, const char* colour, Vec2 offset) {
  // The number is placed from the holder of the model, or from the model itself when it has no
  // parent.
  const Ref<Node> stand = GetNode()->Parent();
  const Vec2 position = (stand ? stand : GetNode())->Position() + offset;
  gameMainBasic->ShowEffectHitPoint(value, userController.Get(), colour, position, false);
}

void PetController::ShowEffectMarkThor(int mark) {
  // Other pets have no such slots, so the call does nothing for them. HideStatusLook passes 0 to
  // clear the marks.
  if (petId == PET_THOR) showSlots("hoavan_", kThunderMarks, mark);
}

void PetController::ShowEffectCuongHoa3062(int count) {
  if (petId == PET_ITSUKA) showSlots("kiem", kWhettedBlades, count);
}

void PetController::showSlots(std::string_view prefix, int slots, int shown) {
  for (int number = 1; number <= slots; ++number) {
    // Slots count from 1: of three, a count of 2 shows the first two and hides the third. Zero
    // hides them all, and a count above the number of slots shows them all.
    skeletonAnimation->ShowSlot(fmt::format("{}{}", prefix, number), number <= shown);
  }
}

}  // namespace vorn
