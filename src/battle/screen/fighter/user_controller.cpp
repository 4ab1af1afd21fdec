/*
 * Builds a fighter's pet models from the server's entry and moves them on and off the stage. The
 * constructor creates the models hidden and stores them by pet id; TakeSide then lends the fighter
 * the widgets of its half of the screen, which the stage and panel methods work on. A pet whose
 * model failed is absent from the map, so methods look pets up through GetPetController and skip
 * an empty result. Calls for the ultimate gauge, guardian card and timer are passed on only when
 * the side has that widget.
 */
#include "battle/screen/fighter/user_controller.h"

#include "battle/screen/board/piece_controller.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/fighter/info_user_index.h"
#include "battle/screen/fighter/ultimate_skill.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "core/constants/game_constants.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/utilities/records.h"
#include "core/vorn_logger.h"
#include "engine/ui/text.h"
#include "net/http/service_helper.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {
namespace {

constexpr int kStandingOrder = 15;
constexpr int kActingOrder = 20;
constexpr float kReturnTime = 0.3f;
constexpr float kDropInTime = 0.2f;
constexpr float kStepBackTime = 0.2f;
constexpr Vec2 kStepBack{-1, 0.5f};
constexpr float kStepBackScale = 0.8f;
constexpr int kFirstFightStep = 400;

Shared<UserPet> petRecord(const JsonMap& data, bool isMain) {
  const Shared<UserPet> record = MakeShared<UserPet>(data.GetInt("pet_id").Value(), data.GetInt("level").Value());
  record->Star = data.GetInt("star");
  record->Enhance = data.GetInt("enhance").Value();
  record->Evolve = data.GetInt("evolve");
  record->IsPetMain = isMain;
  return record;
}

// Old tweens end first, or a move still running would go on pulling the pet away from the place
// that the caller sets next.
void putOnStage(const Ref<PetController>& pet, const Ref<Node>& stage, int order) {
  Tweens::KillOf(pet->GetNode());
  pet->GetNode()->SetParent(stage);
  pet->SetActive(true);
  pet->SortingOrderBitmap(order);
}

}  // namespace

// IsMe reads UserName, IsBoss and IsBotPlayer, so those must stay declared before it in the class.
// The main pet is built before the support pets because initPet keeps the first entry for an id.
UserController::UserController(const Ref<GameMainBasic>& screen, const RealtimeObject& user)
    : MaxHp(user.GetLong("mhp")),
      Hp(user.GetLong("hp")),
      MaxMp(user.GetInt("mmp")),
      Mp(user.GetInt("mp")),
      MaxAp(user.GetInt("map")),
      Ap(user.GetInt("ap")),
      NonHp(user.GetBool("non_hp")),
      Team(user.GetString("team")),
      UserName(user.GetString("user_name")),
      DisplayName(user.GetString("display_name")),
      IsBoss(user.GetBool("is_boss")),
      IsBotPlayer(user.GetBool("is_bot")),
      IsMe(UserName == UserInfo::SmartFoxName() && !IsBoss && !IsBotPlayer),
      DataSupport(user.GetArray("info_support")),
      gameMainBasic(screen),
      userLevel(user.GetInt("level")),
      userAvatarId(user.GetInt("avatar_id")) {
  initGuardian(user);
  initMainPet(user.GetObject("info_pet"));
  initPetSupport();
}

void UserController::initGuardian(const RealtimeObject& user) {
  GuardianId = user.GetInt("guardian_id").Value();
  GuardianEvolve = user.GetInt("g_evolve").Value();
  // A guardian has no pet record, so it gets a model with star 0 and no entry in
  // DictionaryUserPet.
  if (GuardianId > 0) initPet(GameConstants::GuardianPetId(GuardianId), 1, nullptr);
}

// A failure here is logged and not passed on, so the fighter is still constructed, and
// MainPetController may then return null.
void UserController::initMainPet(const RealtimeObject& infoPet) {
  try {
    if (!infoPet) throw std::invalid_argument("the fighter has no main pet");
    MainPetId = infoPet.GetInt("pet_id").Value();
    petModel = GameUtilities::GetPetModelById(MainPetId);
    userPet = petRecord(infoPet.ToDictionary(), true);
    initPet(MainPetId, infoPet.GetInt("skin").Value(), userPet);
  } catch (const std::exception& error) {
    ServiceHelper::Instance().InsertLogError(
        nullptr, fmt::format("{}\n[Data]: {}", GameExtension::TraceOf(error), infoPet ? infoPet.ToJson() : "null"));
  }
}

void UserController::initPetSupport() {
  for (const JsonMap& record : parseListSupport()) {
    // While the tutorial check holds, only records marked "load" get a model.
    const bool leftOut = TutorialState::CheckBlockByTutorial(kFirstFightStep) && !record.GetBool("load");
    if (record.GetBool("main") || leftOut) continue;
    initPet(record.GetInt("pet_id").Value(), record.GetInt("skin").Value(), petRecord(record, false));
  }
}

// Guardians are dropped before the rotation, so one at the head cannot be taken for the main pet.
// A rival's list of 5, 7, 9 becomes 7, 9, 5; the player's own list keeps its order.
std::vector<JsonMap> UserController::parseListSupport() const {
  std::vector<JsonMap> records;
  for (const RealtimeObject& entry : DataSupport.Objects()) {
    if (!GameConstants::IsGuardianPetId(entry.GetInt("pet_id").Value())) records.push_back(entry.ToDictionary());
  }
  // A rival's list starts with its main pet, whose card goes last.
  if (!IsMe && !records.empty()) std::rotate(records.begin(), records.begin() + 1, records.end());
  return records;
}

void UserController::initPet(int petId, int skin, const Shared<UserPet>& record) {
  if (DictionaryPetController.contains(petId)) return;
  try {
    const Ref<PetController> pet = PetController::Create(petId, skin, nullptr);
    if (!pet) throw std::runtime_error("no model " + AssetURLHelper::GetNamePrefabPet(petId, skin));
    pet->InitData(gameMainBasic, petId, skin);
    pet->UpdateSkin(record ? record->Star.Value() : 0);
    pet->SetActive(false);
    pet->userController = this;
    // The pet is stored only after its setup has succeeded, so an exception in the steps above
    // leaves no half-built entry.
    DictionaryPetController[petId] = pet;
    if (record) DictionaryUserPet[petId] = record;
    if (GameConstants::IsGuardianPetId(petId)) return;
    gameMainBasic->ListAssetBundle.push_back(
        AssetBundleHelper::Instance().GetAssetBundleByName(AssetURLHelper::GetNameAssetPetGamePlay(petId, skin)));
  } catch (const std::exception& error) {
    ServiceHelper::Instance().InsertLogError(nullptr, "initpeterror_" + GameExtension::ExceptionToLog(error));
  }
}

void UserController::TakeSide(const FighterSide& side) {
  // Copies all the widget references of the side in one assignment; the next call also points the
  // panel back at this fighter and redraws its numbers.
  static_cast<FighterSide&>(*this) = side;
  SetInfoUserIndex(side.infoUserIndex);
}

void UserController::SetInfoUserIndex(const Ref<InfoUserIndex>& panel) {
  infoUserIndex = panel;
  if (panel) panel->userController = this;
  ShowInfoPoint();
}

// The side is read from the container's node name, so renaming that node changes the answer.
// Without a container the result is false.
bool UserController::IsLeft() const {
  return TransformEffectContainer && TransformEffectContainer->Name().find("Left") != std::string::npos;
}

// Needs a side taken beforehand, as the name and avatar widgets are used unchecked. A pet with 5
// stars shows 3 under a cap of 3 and 5 under -1; without a main pet it shows 0.
void UserController::ShowPlayerInfo(int maxStar) {
  playerInfo.TxtName->SetText("");
  playerInfo.userAvatar->InitData(userAvatarId, std::to_string(userLevel), true);
  const int star = userPet ? userPet->Star.Value() : 0;
  if (infoUserIndex) infoUserIndex->ShowStar(maxStar == -1 ? star : std::min(star, maxStar));
}

void UserController::StartGame() {
  if (const Ref<PetController> pet = GetPetController(PetController::PET_THOR)) pet->ShowEffectMarkThor(0);
  if (const Ref<PetController> pet = GetPetController(PetController::PET_ITSUKA)) pet->ShowEffectCuongHoa3062(0);
}

void UserController::ResetState() {
  for (const auto& [petId, pet] : DictionaryPetController) {
    // Movement and actions are stopped before the pose is reset, so that neither carries on over
    // the normal pose.
    Tweens::KillOf(pet->GetNode());
    pet->AbortActions();
    pet->PetNormal();
    if (petId != MainPetId) pet->SetActive(false);
  }
}

Ref<PetController> UserController::GetPetController(int petId) const {
  const auto found = DictionaryPetController.find(petId);
  return found == DictionaryPetController.end() ? nullptr : found->second;
}

// A pet given by id is drawn at order 20, in front of one at 15. That includes the main pet when
// its real id is passed instead of kMainPet.
void UserController::ShowPet(int petId, bool afterSupport) {
  const bool named = petId != kMainPet;
  const Ref<PetController> pet = named ? GetPetController(petId) : MainPetController();
  if (!pet) return;
  putOnStage(pet, TransformPetContainer, named ? kActingOrder : kStandingOrder);
  if (afterSupport) {
    // After a support skill the pet glides home from where it stands, which undoes
    // TweenMainPetToBack. Otherwise it is placed at once and its cached position is renewed.
    Tweens::MoveLocal(pet->GetNode(), {}, kReturnTime);
    Tweens::Scale(pet->GetNode(), 1.0f, kReturnTime);
  } else {
    pet->GetNode()->SetLocalPosition({});
    pet->GetNode()->SetScale(1);
    pet->UpdateCachePosition();
  }
  if (pet->PetId() == MainPetId && pet->CurrentAnim == "undying") pet->PetNormal();
}

// The pet starts one unit above its place, and onLanded runs when the fall of 0.2 seconds
// completes.
void UserController::AddPetAndShow(int petId, Action<Ref<PetController>> onLanded) {
  const Ref<PetController> pet = GetPetController(petId);
  if (!pet) return;
  putOnStage(pet, TransformPetContainer, kActingOrder);
  pet->GetNode()->SetScale(1);
  pet->GetNode()->SetLocalPosition({0, 1});
  Tweens::MoveLocalY(pet->GetNode(), 0, kDropInTime).OnComplete([pet, onLanded] { onLanded(pet); });
}

// The callback runs at once, even without a pet, so a caller's sequence goes on either way.
void UserController::ShowActivePet(const Ref<PetController>& pet, const Action<>& onShown) {
  VisibleEffectOnPet(false);
  if (pet) ShowPet(pet->PetId());
  onShown();
}

// Makes room for a support pet: the main pet shrinks to 0.8, moves back and returns to order 15,
// behind a pet acting at 20.
void UserController::TweenMainPetToBack() {
  const Ref<PetController> pet = MainPetController();
  if (!pet) return;
  Tweens::KillOf(pet->GetNode());
  Tweens::MoveLocal(pet->GetNode(), kStepBack, kStepBackTime);
  Tweens::Scale(pet->GetNode(), kStepBackScale, kStepBackTime);
  pet->SortingOrderBitmap(kStandingOrder);
}

void UserController::CheckPetDie(bool isLastHit) {
  // Zero hit points alone do not start the death; it waits for the last hit, so that earlier hits
  // of a series still play on a standing pet.
  if (IsDie() && isLastHit && MainPetController()) MainPetController()->PetDie();
}

void UserController::ResetUltimateSkill() {
  if (ultimateSkill) ultimateSkill->ResetData();
}

void UserController::ShowUltimateInfo() {
  if (ultimateSkill) ultimateSkill->SetActive(true);
}

void UserController::HideUltimateInfo() {
  if (ultimateSkill) ultimateSkill->SetActive(false);
}

void UserController::UpdateUltimateSkill(const Ref<PieceController>& piece, int quantity) {
  if (ultimateSkill) ultimateSkill->UpdateUltimateSkill(piece, quantity);
}

void UserController::UpdateGuardianCount(const Ref<PieceController>& piece, int quantity) {
  if (guardianCard) guardianCard->UpdateCount(quantity);
}

void UserController::UpdateTimerTurn(int seconds, const std::vector<Sprite>& sprites, bool nonEffect) {
  if (infoUserIndex) infoUserIndex->UpdateTimerTurn(seconds, sprites, nonEffect);
}

void UserController::HideTimerTurn() {
  if (infoUserIndex) infoUserIndex->HideTimer();
}

void UserController::ShowImageSkillSupport(int petId, Action<> onEnd) {
  // Without a panel there is nothing to play, so the callback runs at once and whoever waits for
  // it is not held up.
  if (!infoUserIndex) return onEnd();
  infoUserIndex->ShowImageSkillSupport(petId, std::move(onEnd));
}

Vec2 UserController::GetPositionSkill() const { return infoUserIndex ? infoUserIndex->GetPositionSkill() : Vec2(); }

}  // namespace vorn
