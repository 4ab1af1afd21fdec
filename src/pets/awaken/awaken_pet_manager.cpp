// Opening and leaving the awakening screen, and its list of pets.

#include "pets/awaken/awaken_pet_manager.h"

#include <algorithm>

#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "boot/asset_bundle_helper.h"
#include "core/config/data_upgrade_config.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/pet_branch.h"
#include "core/constants/server_key.h"
#include "core/player/stat_elements.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/anim/tween.h"
#include "engine/assets/bundle.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "home/back_component.h"
#include "home/info_user.h"
#include "net/http/service_helper.h"
#include "pets/awaken/awaken_pet_required.h"
#include "pets/awaken/awaken_readiness.h"
#include "pets/awaken/pet_item_awaken.h"
#include "pets/awaken/select_multi_pet_manager.h"
#include "pets/detail/detail_support.h"
#include "pets/detail/effect_text_upgrade.h"
#include "pets/detail/upgrade_pet_manager.h"
#include "pets/house/pet_house_controller.h"
#include "shop/altar/altar_controller.h"
#include "ui/lists/screen_pools.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

// Prepares the awakening screen, opens it on a pet and hands control to and from the pet detail
// and the altar. InitData resets what an earlier visit left and fetches the star table if it is
// not held yet; enter then slides the panel in, and openOn chooses an element and fills the list.
// The tiles are borrowed from a pool, so they are given back before each refill and on the way
// home. Two static actions tell outside code of opening and closing, and closeOfDetailBehind keeps
// another screen's close handlers aside while this screen uses the same event.
REGISTER_COMPONENT(AwakenPetManager)

namespace {

constexpr int kBackBarOrder = 10;
constexpr int kTopBarOrder = 100;
constexpr float kPanelStartY = -650;
constexpr float kPanelY = -34;
constexpr float kEntranceSeconds = 0.5f;
constexpr float kEffectScale = 100;

// Matched against the tabs' node names, so renaming a tab's node in the prefab cuts it off from
// its element: elementOf then gives NONE.
constexpr std::pair<const char*, const char*> kElementsByTab[] = {
    {"btnFire", PetBranch::Fire},   {"btnEarth", PetBranch::Earth}, {"btnThunder", PetBranch::Thunder},
    {"btnWater", PetBranch::Water}, {"btnLight", PetBranch::Light}, {"btnDark", PetBranch::Dark},
};

MainGameController& router() { return MainGameController::Instance(); }

std::string elementOf(const Ref<Toggle>& tab) {
  for (const auto& [name, element] : kElementsByTab) {
    if (tab->GetNode()->Name() == name) return element;
  }
  return PetBranch::NONE;
}

// Built afresh from the player's records on each call, because server answers change them. Highest
// PrioritizeAwaken comes first, and the stable sort leaves pets of equal priority in the order of
// UserPets.
std::vector<Shared<UserPet>> getListPetUserByBranch(std::string_view element) {
  std::vector<Shared<UserPet>> pets;
  for (const Shared<UserPet>& pet : UserInfo::UserPets) {
    if (TakesPartInAwakening(*pet) && pet->PetMod->Branch == element) pets.push_back(pet);
  }
  std::stable_sort(pets.begin(), pets.end(), [](const Shared<UserPet>& a, const Shared<UserPet>& b) {
    return a->PrioritizeAwaken() > b->PrioritizeAwaken();
  });
  return pets;
}

bool hasPets(std::string_view element) { return !getListPetUserByBranch(element).empty(); }
bool isReady(int petId) { return AwakenReadiness().CheckNotifyPetItem(petId, /*descend=*/false); }

// This screen stays up until the altar has finished initialising. OnClose is cleared before
// hiding, so what waited for a normal close does not run when the player leaves by this way.
void goToAltar() {
  AltarController::OnInitComplete += [] {
    AwakenPetManager::OnClose.Clear();
    router().HideUpgradeAwakenPet();
  };
  router().ShowAltar();
}

}  // namespace

// Both actions are static and outlive any one screen, so without this the handlers left in them
// would survive a reload.
void AwakenPetManager::DisposeEvent() {
  OnShowComplete.Clear();
  OnClose.Clear();
}
ON_RELOAD(AwakenPetManager::DisposeEvent)

void AwakenPetManager::OnCreate() {
  const auto showHelp = [] { router().ShowHelp("awaken_pet"); };
  GameUtilities::CreateBackComponent(GetNode())->InitData(Bind(this, &AwakenPetManager::OnClickBtnHome), showHelp,
                                                          kBackBarOrder);
  PoolAwakenPetManager::Instance().InitPool();
  // One action serves both handlers, so that hiding the picker removes the very entry that
  // completing it put among the back actions.
  const Action<> close = Bind(this, &AwakenPetManager::closePicker);
  selectMultiPetLayout->OnComplete = Bind(this, [this, close] { AddActionBack(close); });
  selectMultiPetLayout->OnHide = Bind(this, [this, close] { removeActionBack(close); });
  for (const Ref<Toggle>& tab : listToggle) {
    // The element is worked out once, here, and bound to the handler.
    tab->OnValueChanged += Bind(this, &AwakenPetManager::onClickBranchTab, elementOf(tab));
  }
  // Cloned under the node that playEffects switches on and searches for its Skeleton.
  Resources::LoadTemplate("Prefabs/EffectAppearSupport")->Clone(goEffectAfterAwaken)->SetScale(kEffectScale);
  SoundController::Instance().AddSoundFromBundle(
      AssetBundleHelper::Instance().GetAssetBundleByName(NameAssetBundle::AWAKEN_PET));
}

// OnClickBtnHome refuses to leave while this flag is set, so a figure whose creation is cut short
// by disabling must not leave it on.
void AwakenPetManager::OnDisable() { isCreatingPet = false; }

void AwakenPetManager::InitData(int quickOpenId) {
  // The player may have come from the very pet detail that this screen was waiting behind.
  UpgradePetManager::OnActionClose -= Bind(this, &AwakenPetManager::returnFromUpgradePet);
  // The exchange empties the member while handing the actions back, so a second call cannot attach
  // them twice.
  UpgradePetManager::OnActionClose += std::exchange(closeOfDetailBehind, {});
  closePicker();
  PetItemAwaken::GiveBack(listItem);
  showNoPet();
  curBranch.clear();
  isAwaking = false;
  // Must come before showInfoUser below, which picks the top bar's actions by whether this panel
  // is active.
  transCanvasInfoPanel->SetActive(false);
  // Without the star table nothing can be listed yet, so the screen hides until onStarTable gets
  // the answer. With the table already held, it opens at once.
  if (DataUpgradeConfig::StarConfig.IsNullOrEmpty()) {
    SetActive(false);
    ServiceHelper::Instance().Waited().OnGetDataConfigAwaken(Bind(this, &AwakenPetManager::onStarTable, quickOpenId));
  } else {
    enter(quickOpenId);
  }
  showInfoUser();
}

void AwakenPetManager::onStarTable(int quickOpenId, const std::string& result) {
  SetActive(true);
  const JsonMap answer = TakeAnswer(result);
  // After a failed answer the table stays empty, so the next InitData asks for it again.
  if (!answer) return;
  DataUpgradeConfig::StarConfig = answer.GetList(ServerKey::DATA);
  enter(quickOpenId);
}

void AwakenPetManager::enter(int quickOpenId) {
  transMainUI->SetLocalPosition({0, kPanelStartY});
  Tweens::MoveLocalY(transMainUI, kPanelY, kEntranceSeconds).SetEase(Ease::OutBack);
  // Runs as the slide starts, not when it ends; Take empties the action, so a handler has to be
  // added again for the next opening.
  OnShowComplete.Take()();
  AddActionBack(Bind(this, &AwakenPetManager::OnClickBtnHome));
  const Shared<PetModel> quickPet = GameUtilities::GetPetModelById(quickOpenId);
  // An id without a model, as 0 is meant to be, starts from Fire, which openOn may still replace.
  openOn(quickPet ? quickPet->Branch : PetBranch::Fire, quickOpenId);
  checkNotifyBranch();
}

// If the element has no pet to awaken, the first one in kStatElements that has some is used, and
// quickId drops to 0 because the wanted pet is not in that list. For example, a player with only
// Water pets who opens with 0 starts at Fire and lands on Water's first pet. With no pets at all
// the element stays and the list is empty.
void AwakenPetManager::openOn(std::string element, int quickId) {
  if (!hasPets(element)) {
    const auto first = std::find_if(kStatElements.begin(), kStatElements.end(), hasPets);
    if (first != kStatElements.end()) element = *first;
    quickId = 0;
  }
  // Filling the list first sets curBranch, so when SetIsOn below reports the change,
  // onClickBranchTab sees the same element and neither rebuilds the list nor plays the click
  // sound.
  ShowListAllPetUser(element, quickId);
  for (const Ref<Toggle>& tab : listToggle) {
    if (elementOf(tab) == element) tab->SetIsOn(true);
  }
}

void AwakenPetManager::onClickBranchTab(const std::string& element, bool isOn) {
  // The tab being switched off reports too, with isOn false; only the one switched on may refill
  // the list.
  if (!isOn || element == curBranch) return;
  ShowListAllPetUser(element, 0);
  PlayButtonSound();
}

void AwakenPetManager::ShowListAllPetUser(const std::string& element, int quickId) {
  curBranch = element;
  PetItemAwaken::GiveBack(listItem);
  for (const Shared<UserPet>& pet : getListPetUserByBranch(element)) {
    const Ref<PetItemAwaken> tile = listItem.emplace_back(PetItemAwaken::Borrow(transContainer));
    tile->InitData({pet->PetMod, pet}, PetItemAwaken::kNoCount, /*enoughStar=*/true);
    tile->AddEventClickItem(Bind(this, &AwakenPetManager::onClickPet));
    tile->ShowNotify(isReady(pet->Id));
  }
  for (const Ref<PetItemAwaken>& tile : listItem) {
    // With 0 the first tile is chosen, which is the pet of highest priority; otherwise the search
    // goes on to the tile with that id. The return ends the loop after one selection.
    if (quickId == 0 || tile->petId == quickId) return tile->OnClickItemNotEffect();
  }
}

void AwakenPetManager::onClickPet(int id) {
  // Taps on tiles are ignored from the request until SetAfterAwaken, which redraws the shown pet.
  if (!isAwaking) OnShowInfoPet(id);
}

void AwakenPetManager::UpdatePetItemAfterAwake(int id) {
  for (const Ref<PetItemAwaken>& tile : listItem) {
    if (tile->petId == id) tile->UpdateAfterAwaken();
    // Each tile's badge is worked out again, not just that of the awakened pet, since the
    // awakening may have spent other pets' pieces and the shared currency.
    tile->ShowNotify(isReady(tile->petId));
  }
  checkNotifyBranch();
}

void AwakenPetManager::checkNotifyBranch() {
  for (const Ref<Toggle>& tab : listToggle) {
    // Reads the records rather than listItem, which holds the tiles of the current element alone.
    const std::vector<Shared<UserPet>> pets = getListPetUserByBranch(elementOf(tab));
    const bool anyReady = std::any_of(pets.begin(), pets.end(), [](const auto& pet) { return isReady(pet->Id); });
    tab->GetNode()->Find("notify")->SetActive(anyReady);
  }
}

void AwakenPetManager::closePicker() { selectMultiPetLayout->CallClose(); }

void AwakenPetManager::showInfoUser() {
  InfoUser::ClearAction();
  if (!transCanvasInfoPanel->ActiveSelf()) {
    // While JUST_UPGRADE is set the entry gets an empty action, so the altar is not offered from
    // there.
    InfoUser::AddAction(InfoUser::Kind::GemSoul, UpgradePetManager::JUST_UPGRADE ? Action<>() : Action<>(goToAltar));
  }
  router().ShowInfoUserVer2(kTopBarOrder, /*inHome=*/false);
}

void AwakenPetManager::gotoUpgradePet() {
  // Taken before this screen adds its own handler: closing the detail then runs only
  // returnFromUpgradePet, and the older handlers wait in the member. Taking them later would set
  // that handler aside as well.
  closeOfDetailBehind += UpgradePetManager::OnActionClose.Take();
  // Hidden only once the detail is shown, so this screen stays visible until then.
  UpgradePetManager::OnShowComplete += Bind(this, [this] { SetActive(false); });
  UpgradePetManager::OnActionClose += Bind(this, &AwakenPetManager::returnFromUpgradePet);
  router().OnShowUpgradePet(curIdPet, /*isMultiPetMode=*/false);
}

// The closing detail has brought the pet house back and taken the top bar away, and the pet may have changed there.
void AwakenPetManager::returnFromUpgradePet() {
  // The older handlers go back to the event, to wait for a later close of the detail, and the
  // member is empty for the next trip.
  UpgradePetManager::OnActionClose += std::exchange(closeOfDetailBehind, {});
  if (router().petHouseController) router().petHouseController->OnClickBtnClose();
  router().HideHome();
  SetActive(true);
  showInfoUser();
  showBranchSoul();
  OnShowRequired();
}

void AwakenPetManager::OnClickBtnHome() {
  // Leaving is put off while a figure is being created; the handler registers itself again so that
  // the next back press still reaches it.
  if (isCreatingPet) return AddActionBack(Bind(this, &AwakenPetManager::OnClickBtnHome));
  PetItemAwaken::GiveBack(listItem);
  unloadFigureBundle();
  RemoveBasicModule();
  router().HideUpgradeAwakenPet();
  // Runs last, when the tiles, the figure's bundle and the screen have been dealt with, so a
  // handler may open another screen.
  OnClose.Take()();
}

}  // namespace vorn
