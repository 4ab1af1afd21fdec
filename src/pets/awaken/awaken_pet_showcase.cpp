// The pet that the awakening screen shows: its figure, the price of its next star and the preview of that star.

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/sound_controller.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/server_key.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/whole_numbers.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "pets/awaken/awaken_pet_manager.h"
#include "pets/awaken/awaken_pet_required.h"
#include "pets/awaken/awaken_price.h"
#include "pets/awaken/awaken_stats.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {
namespace {

constexpr int kShownSkin = 1;
constexpr float kFigureScale = 0.9f;
constexpr float kBoxedFigureScale = 0.5f;
constexpr int kFirstTypeWithLooks = 5;
constexpr int kSecondLookStar = 6;
constexpr int kThirdLookStar = 11;
constexpr Color kAffordable = Color::FromRgb(0x00ffff);
constexpr Color kTooDear = Color::FromRgb(0xff0000);
constexpr float kSoulBesideButtonX = -144;
constexpr float kSoulAloneX = -5;

/// By the number of requirements.
constexpr int kMostRequirements = 3;
// The row is the number of materials and the column is the slot, with the awakened pet's own slot
// first. With one material, row 1 puts the pet at x -80 and the material at x 80.
constexpr Vec2 kSlotPlaces[kMostRequirements + 1][kMostRequirements + 1] = {
    {{0, 40}},
    {{-80, 40}, {80, 40}},
    {{-175, 0}, {0, 40}, {175, 0}},
    {{-175, -65}, {-80, 40}, {80, 40}, {175, -65}},
};

void showStats(const Ref<Node>& column, const AwakenStats& stats) {
  const std::pair<const char*, ClampedInt> lines[] = {
      {"txtHp", stats.hp}, {"txtDamage", stats.damage}, {"txtArmor", stats.armor}, {"txtResist", stats.resist}};
  for (const auto& [name, value] : lines) column->Find(name)->Get<Text>()->SetText(fmt::to_string(value));
}

}  // namespace

// Looks the pet up at each call from curIdPet, so whoever changes that id changes what the methods
// below work on.
Shared<UserPet> AwakenPetManager::petUser() const { return GameUtilities::GetUserPetById(curIdPet); }
// The map is empty both when no pet is found and when the pet has no next star. Callers test it as
// a condition to tell whether there is anything to pay.
JsonMap AwakenPetManager::dataRequired() const { return petUser() ? NextStarRecord(*petUser()) : JsonMap(); }
int AwakenPetManager::GetRequiredLevelCurrentPet() const { return dataRequired().GetInt(ServerKey::LEVEL).Value(); }
// Reads the level through the pet without a check, so it may be called only while a pet is shown.
bool AwakenPetManager::IsMaxLevel() const { return petUser()->Level >= GetRequiredLevelCurrentPet(); }

Sprite AwakenPetManager::PieceIcon(int type) const {
  // Types count from 1 and sprites from 0. With five sprites, type 3 gives index 2, type 0 gives
  // index 0 and type 9 gives index 4. The list must not be empty, as the clamp needs an upper
  // bound of at least 1.
  return resourcePiece[std::clamp(type, 1, IntCount(resourcePiece)) - 1];
}

void AwakenPetManager::showNoPet() {
  // Cleared first, so that OnShowRequired no longer works from the pet shown before.
  curIdPet = 0;
  OnShowRequired();
  DestroyAllPet();
  txtNamePet->SetText("");
  // Has to follow OnShowRequired, which turns goReachedMaxStar on when it finds no record.
  for (const Ref<Node>& part : {goReachedMaxStar, curStarIcon->GetNode(), btnInfoPet, txtSoulQuan->GetNode()->Parent(),
                                goEffectAfterAwaken, effectAddSoul}) {
    part->SetActive(false);
  }
}

void AwakenPetManager::OnShowInfoPet(int id) {
  // Picking the pet already shown changes nothing, so the materials chosen for it are kept.
  if (id == curIdPet) return;
  curIdPet = id;
  OnShowRequired();
  SetInfoPet();
  btnInfoPet->SetActive(true);
  if (transCanvasInfoPanel->ActiveSelf()) showInfoPanel();
  showBranchSoul();
}

void AwakenPetManager::OnShowRequired() {
  const JsonMap record = dataRequired();
  const AwakenPrice price(record);
  goReachedMaxStar->SetActive(!record);
  // With a record exactly one of the two buttons shows, by currency; without one both are hidden.
  btnAwaken->SetActive(record && !price.inLegendStones);
  btnAwakenLegend->SetActive(record && price.inLegendStones);
  // Every slot is emptied and hidden before some are filled, so a pet with fewer materials leaves
  // none of the last pet's slots on show.
  clearSlots();
  if (!record) return txtCostGemSoul->SetText("0");
  setInfoRequired(record);
  const Ref<Text> cost = price.inLegendStones ? txtCostLegend : txtCostGemSoul;
  cost->SetText(std::to_string(price.amount));
  cost->SetColor(price.IsAffordable() ? kAffordable : kTooDear);
}

void AwakenPetManager::clearSlots() {
  for (const Ref<AwakenPetRequired>& slot : ListPetRequired) {
    slot->ClearPetSelected();
    slot->SetActive(false);
    slot->ShowNotify(false);
  }
}

void AwakenPetManager::setInfoRequired(const JsonMap& record) {
  const JsonList entries = record.GetList(ServerKey::PET);
  // Capped because the table of places has rows for at most three materials: five entries show
  // only the first three.
  const int count = std::min(entries.Count(), kMostRequirements);
  // Runs up to and including count, as the pet's own slot comes before the materials.
  // ListPetRequired must therefore hold at least count + 1 slots.
  for (int index = 0; index <= count; ++index) {
    ListPetRequired[index]->GetNode()->SetLocalPosition(kSlotPlaces[count][index]);
  }
  ListPetRequired.front()->SetActive(true);
  ListPetRequired.front()->InitMainPet(*petUser(), record.GetInt(ServerKey::PIECE).Value());
  for (int index = 0; index < count; ++index) {
    // An entry that is not a map leaves its slot hidden, with its place in the row kept free.
    if (!entries[index].IsMap()) continue;
    ListPetRequired[index + 1]->SetActive(true);
    ListPetRequired[index + 1]->InitInfo(entries[index].AsMap(), petUser()->PetMod);
  }
  // Comes last, because it reaches only slots that are already active.
  UpdatePetItemAfterSelectPetRequired();
}

std::vector<Ref<AwakenPetRequired>> AwakenPetManager::shownMaterialSlots() const {
  // The first slot holds the awakened pet's own pieces, which the player does not choose, so it is
  // left out.
  std::vector<Ref<AwakenPetRequired>> slots(ListPetRequired.begin() + 1, ListPetRequired.end());
  std::erase_if(slots, [](const Ref<AwakenPetRequired>& slot) { return !slot->ActiveSelf(); });
  return slots;
}

void AwakenPetManager::UpdatePetItemAfterSelectPetRequired() {
  for (const Ref<AwakenPetRequired>& slot : shownMaterialSlots()) slot->checkNofifyPetRequired();
}

void AwakenPetManager::SetInfoPet() {
  txtNamePet->SetText(petUser()->PetMod->Name);
  setImageStar();
  // Set before the load begins, since createPet does nothing without it.
  isCreatingPet = true;
  // The id is bound now, so that createPet can tell which pet this load was for.
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(curIdPet, kShownSkin)},
                                                Enums::TypeLoading::Waiting, true,
                                                Bind(this, &AwakenPetManager::createPet, curIdPet));
}

void AwakenPetManager::createPet(int id) {
  // Drops loads that arrive late. If the player goes from pet 7 to pet 9, the load for 7 finds
  // curIdPet at 9 and returns with the flag still set, so the load for 9 can build its figure. The
  // flag then keeps a second load for the same pet from building it again.
  if (!isCreatingPet || id != curIdPet) return;
  isCreatingPet = false;
  petController = createFigure(transPet, kFigureScale, petUser()->Star.Value());
}

Ref<PetController> AwakenPetManager::createFigure(const Ref<Node>& holder, float scale, int star) {
  // The old figure goes before its bundle may be unloaded below.
  holder->DestroyChildren();
  const std::string bundle = AssetURLHelper::GetNameAssetPet(curIdPet, kShownSkin);
  // The main figure and the boxes of one pet share a bundle, so it is unloaded only when the name
  // changes; otherwise a figure still on show would lose its assets.
  if (recentAssetNamePet != bundle) unloadFigureBundle();
  recentAssetNamePet = bundle;
  const Ref<PetController> figure = PetController::Create(curIdPet, kShownSkin, holder, scale);
  // The star is the caller's, not the pet's, which lets the boxes show looks that the pet has yet
  // to reach.
  if (figure) figure->UpdateSkin(star);
  return figure;
}

// iOS has memory for only one figure's bundle at a time.
void AwakenPetManager::unloadFigureBundle() {
  // Taking the name out as it is read makes a second call in a row do nothing.
  const std::string bundle = std::exchange(recentAssetNamePet, "");
  if (MainGameController::IS_IOS && !bundle.empty()) AssetBundleHelper::Instance().DestroyAssetByName(bundle);
}

void AwakenPetManager::DestroyAllPet() {
  for (const Ref<Node>& holder : {transPet, transPetBox1, transPetBox2, transPetBox3}) holder->DestroyChildren();
}

void AwakenPetManager::setImageStar() {
  curStarIcon->SetActive(true);
  curStarIcon->ShowNumberWithMaxStar(petUser()->Star.Value(), {},
                                     DataUpgradeConfig::GetMaxStarPetByType(petUser()->PetMod->Type));
}

void AwakenPetManager::showBranchSoul() {
  const std::string& element = petUser()->PetMod->Branch;
  imgBranchSoul->SetSprite(SpriteAtlasHelper::GetSpriteByName(resourceSprBranchSoul, "branch_soul_" + element));
  const int points = UserInfo::BranchSoul.GetInt(element).Value();
  // With 120 points and a gain of 30 the text is 120 followed by a green +30. At the highest star
  // the gain is 0 and only the total is shown.
  const ClampedInt gain = dataRequired() ? SoulPointsOfNextStar(*petUser()) : ClampedInt{};
  txtSoulQuan->SetText(gain > 0 ? fmt::format("{} <color=#00FF00>+{}</color>", points, gain) : std::to_string(points));
  const Ref<Node> counter = txtSoulQuan->GetNode()->Parent();
  counter->SetActive(true);
  // Only x changes: the counter makes room for the awaken button while there is a next star.
  counter->SetLocalPosition({dataRequired() ? kSoulBesideButtonX : kSoulAloneX, counter->LocalPosition().y});
}

void AwakenPetManager::OnClickButtonInfo() {
  PlayButtonSound();
  // The same button closes the panel when it is already open.
  if (transCanvasInfoPanel->ActiveSelf()) return closeInfoPanel();
  transCanvasInfoPanel->SetActive(true);
  AddActionBack(Bind(this, &AwakenPetManager::closeInfoPanel));
  showInfoUser();
  showInfoPanel();
}

void AwakenPetManager::closeInfoPanel() {
  // The panel can also be closed by its button, so the back action is removed here; left in place,
  // it would run for a closed panel.
  removeActionBack(Bind(this, &AwakenPetManager::closeInfoPanel));
  transCanvasInfoPanel->SetActive(false);
  showInfoUser();
}

void AwakenPetManager::showInfoPanel() {
  // Needs a pet to be shown. showNoPet hides the info button for that reason among others.
  const UserPet& pet = *petUser();
  const bool hasNextStar = static_cast<bool>(dataRequired());
  showStats(transCurrentValue, AwakenStats::At(pet, pet.Star));
  transArrow->SetActive(hasNextStar);
  transNextValue->SetActive(hasNextStar);
  if (hasNextStar) showStats(transNextValue, AwakenStats::At(pet, pet.Star + 1));

  // A pet of type 4 shows only the box for star 1, while one of type 5 or above also shows those
  // for stars 6 and 11.
  const bool changesLook = pet.PetMod->Type >= kFirstTypeWithLooks;
  showFigureBox(transPetBox3, kThirdLookStar, changesLook);
  showFigureBox(transPetBox2, kSecondLookStar, changesLook);
  showFigureBox(transPetBox1, 1, true);
}

void AwakenPetManager::showFigureBox(const Ref<Node>& box, int star, bool isShown) {
  box->Parent()->SetActive(isShown);
  box->DestroyChildren();
  if (!isShown) return;
  // The load may end after the player has moved to another pet or left the screen, so the id is
  // captured now and compared then. isCreatingPet is not used here, as several boxes wait for the
  // same pet at once.
  const auto fill = [this, box, star, id = curIdPet] {
    if (id == curIdPet && ActiveInTree()) createFigure(box, kBoxedFigureScale, star);
  };
  AssetBundleHelper::Instance().LoadAssetBundle({AssetURLHelper::GetNameAssetPet(curIdPet, kShownSkin)},
                                                Enums::TypeLoading::None, false, Bind(this, fill));
}

}  // namespace vorn
