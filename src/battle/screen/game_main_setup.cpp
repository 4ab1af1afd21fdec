// The battle screen's life: finding its parts, and what the modes share of their set-up.

#include <set>

#include "app/chat_notices.h"
#include "app/main_game_controller.h"
#include "app/reload.h"
#include "app/sound_controller.h"
#include "battle/screen/board/game_board_logic.h"
#include "battle/screen/board/piece_controller.h"
#include "battle/screen/board/pool_game_play_controller.h"
#include "battle/screen/fighter/effect_status.h"
#include "battle/screen/fighter/guardian_card.h"
#include "battle/screen/fighter/info_user_index.h"
#include "battle/screen/fighter/skill_controller.h"
#include "battle/screen/fighter/ultimate_skill.h"
#include "battle/screen/game_main_basic.h"
#include "battle/screen/hit_widgets.h"
#include "battle/screen/pet/pet_controller.h"
#include "boot/asset_bundle_helper.h"
#include "boot/asset_url_helper.h"
#include "boot/prefabs_helper.h"
#include "core/constants/game_constants.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/prefs_constant.h"
#include "core/game_static.h"
#include "core/player/tutorial_state.h"
#include "core/player/user_pet.h"
#include "core/utilities/assets.h"
#include "core/utilities/device.h"
#include "core/utilities/settings.h"
#include "engine/assets/bundle.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "modes/pve/world_boss_state.h"
#include "ui/popup_controller.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {
namespace {

constexpr int kFirstStepWithHelp = 1091;
constexpr int kBattlesBetweenReleases = 5;
constexpr float kSummaryPieceScale = 1.1f;
constexpr Vec2 kBackgroundSize{1500, 650};

// Pairs of a prefab's name and the number of copies `initPoolEveryGame` asks the pool for.
constexpr std::pair<const char*, int> kPooledForEveryBattle[] = {{NamePrefabConstant::LightJump, 2},
                                                                 {NamePrefabConstant::LightningLinked, 2},
                                                                 {NamePrefabConstant::PrefabEffectHitText, 5},
                                                                 {NamePrefabConstant::PrefabEffectHitTextTypeA, 5}};
// First parts of prefab names; `initPoolEveryGame` appends the pet's id and skin to each.
const std::vector<const char*> kMainPetVisuals = {"Buff",         "Bullet_Shoot", "Bullet_Skill_1",
                                                  "Impact_Shoot", "Impact_Beat",  "Impact_Skill_1"};
const std::vector<const char*> kSupportPetVisuals = {"Bullet_Skill_2", "Impact_Skill_2"};

// Draws the canvas through the main camera in the given layer. Without `order` the canvas keeps
// the sorting order it already has. The node is returned so that a caller can find, sort and store
// it in one expression.
Ref<Node> sortCanvas(const Ref<Node>& node, const char* layer, std::optional<int> order = {}) {
  const Ref<Canvas> canvas = node->Get<Canvas>();
  canvas->SetCamera(Camera::Main());
  canvas->SetSortingLayer(layer);
  if (order) canvas->SetSortingOrder(*order);
  return node;
}

// Adds the action to the button's click event and leaves handlers that are already there in place.
Ref<Button> onClick(const Ref<Node>& node, const Action<>& action) {
  const Ref<Button> button = node->Get<Button>();
  button->OnClick += action;
  return button;
}

constexpr float kDesignHalfHeight = 3.25f;  // of the view, in world units

/// Squarer screens see more of the world, so that both pets stay in view.
float cameraSize() {
  // The result is half the height of the view in world units, and the ratio is the screen's height
  // over its width. A ratio of 0.6, for example, misses the first limit but passes the second,
  // which gives 3.8.
  if (GameStatic::ScaleRatio >= 0.64f) return 4.3f;
  return GameStatic::ScaleRatio >= 0.55f ? 3.8f : kDesignHalfHeight;
}

/// A squarer screen sees less of the world's width, even with its larger view. The pets' stands move in by as much, so
/// that a pet keeps its room at the edge to be knocked back.
void keepStandsInView(const Ref<Node>& screen) {
  const float designHalfWidth = kDesignHalfHeight * Screen::kDesignSize.x / Screen::kDesignSize.y;
  // Half height divided by the ratio is the half width actually seen. At a ratio of 0.75 that is
  // 4.3 / 0.75, about 5.73; were the design half width 6.5, the share would be about 0.88 and a
  // stand at x = 4 would move to about 3.53. The cap of 1 keeps wide screens from pushing the
  // stands outwards.
  const float share = std::min(cameraSize() / GameStatic::ScaleRatio / designHalfWidth, 1.0f);
  for (const char* stand : {"TransformPetLeft", "TransformPetRight", "TransformEffectLeft", "TransformEffectRight"}) {
    const Ref<Node> node = screen->Find(stand);
    const Vec2 at = node->LocalPosition();
    // Scales the current position, not a stored original, so a second call on the same screen
    // would pull the stands in again. Only x changes, and the sign of x is kept, so both sides
    // move towards the middle.
    node->SetLocalPosition({at.x * share, at.y});
  }
}

}  // namespace

ON_RELOAD(GameMainBasic::DisposeEvent)

void GameMainBasic::DisposeEvent() {
  OnClickShowHelp.Clear();
  OnClickNextHelp.Clear();
}

// `gameId` is fixed in `OnCreate`, while `CurrentGameId` is read afresh on each call, so the
// answer can change during the screen's life.
bool GameMainBasic::belongsToThisGame() const { return gameId == GameStatic::CurrentGameId; }

// Builds the screen in an order that later steps rely on. `initVariables` takes the piece prefab
// from the pool, so it follows `InitPool`, and it parents the clones to a node that
// `initComponent` has bound. A screen whose id does not match the current game stops before it
// touches the shared playing state, the sounds or the menu chat.
void GameMainBasic::OnCreate() {
  MainGameController& game = MainGameController::Instance();
  game.HideTooltipItem();
  gameId = GameStatic::CheckGameId;
  if (!belongsToThisGame()) return;

  OnHandleUserDisconnect = Bind(this, &GameMainBasic::onHandleUserDisconnect);
  IS_PLAYING = true;
  initLogGame();
  SoundController::Instance().LoadAssetPetSound();
  loadAssetBundle();
  initComponent();
  PoolGamePlayController::Instance().InitPool(this);
  initVariables();
  initSkill();
  ChatNotices::ShowMenuChat(false);
  PopupController::Instance().HideResultEndGame();
  game.HideProfile();
  // Set last, so it stays false when a step above throws, as `part` does for a missing node.
  // `OnFirstFrame` reads it to choose between the server and `failStart`.
  started = true;
}

void GameMainBasic::OnFirstFrame() {
  // The same test as in `OnCreate`: a screen that was never set up must not be reported as a
  // failed start.
  if (!belongsToThisGame()) return;
  if (!started) return failStart();
  initServer();
}

// Not in `OnDestroy`, which comes only after the next scene has set up its own timers and connections.
void GameMainBasic::OnDisable() {
  // Disabling can also be mere hiding; the shared state is torn down only when the screen is
  // really being destroyed.
  if (!IsDestroyed()) return;
  GameStatic::DicTimerAction.clear();
  OnHandleUserDisconnect.Clear();
  IS_PLAYING = false;
  destroyGameObject = true;
  DestroyHint();
  // `OnCreate` hid the menu chat. It comes back here only when the tutorial step is -1; at other
  // steps it stays hidden.
  if (TutorialState::STEP_TUTORIAL == -1) ChatNotices::ShowMenuChat(true);
}

void GameMainBasic::DestroyGameMain() {
  WorldBossState::CURRENT_PERCENT_HP = -1;
  // The count goes up on every call, whatever the device. With a limit of 5, the first four calls
  // return here and the fifth releases the assets and resets the count. A device with little
  // memory gets past this line every time.
  if (++GameStatic::CountGameToReleaseRam < kBattlesBetweenReleases && !GameUtilities::IsDeviceSmallRam()) return;
  AssetBundleHelper::Instance().DestroyAssetGamePlay();
  GameStatic::CountGameToReleaseRam = 0;
}

// Finds a node by its path below the screen and throws if there is none. Callers can therefore use
// the result unchecked, and a renamed node is reported by its path during set-up instead of
// showing up later as a null.
Ref<Node> GameMainBasic::part(const std::string& path) const {
  const Ref<Node> node = GetNode()->Find(path);
  if (!node) throw std::runtime_error("the battle screen has no " + path);
  return node;
}

// Binds the nodes that the rest of the screen uses, so an override should call this before it
// touches any of them. `bindCenter` has to run before `initTextEffectGamePlay`, which is given the
// centre it finds.
void GameMainBasic::initComponent() {
  Camera::Main()->SetHalfHeight(cameraSize());
  keepStandsInView(GetNode());
  bindCanvases();
  sideLeft = bindSide("Left");
  sideRight = bindSide("Right");
  btnExit = onClick(part("CanvasGame/RightUI/BtnExit"), Bind(this, &GameMainBasic::onExitGame));
  btnSkipGame = onClick(part("CanvasGame/RightUI/BtnSkipGame"), Bind(this, &GameMainBasic::callAutoWin));
  // Both buttons start hidden although their handlers are already attached; showing them is left
  // to later code.
  btnExit->SetActive(false);
  btnSkipGame->SetActive(false);
  bindHelp();
  bindCenter();
  initTextEffectGamePlay(transformCenter);
  serverSide = part("ServerSide");
  skillControllers = GetNode()->GetAllInChildren<SkillController>();
  isAutoSkill = GameUtilities::GetIntPref(PrefsConstant::AUTO_SKILL, true) != 0;
}

void GameMainBasic::bindCanvases() {
  // The one canvas here kept as a `Canvas`, not as a node; `showMapBackground` and
  // `leaveOnlyTheMap` reach its node through `GetNode`.
  canvasBg = sortCanvas(part("MapBG"), GameConstants::LAYER_DEFAULT)->Get<Canvas>();
  canvasGame = sortCanvas(part("CanvasGame"), GameConstants::LAYER_GAME);
  canvasGuardian = sortCanvas(part("CanvasGuardian"), GameConstants::LAYER_EFFECT, 500);
  canvasMaskUltimate = sortCanvas(part("CanvasMaskUltimate"), GameConstants::LAYER_PET, 0);
  canvasPlayerLeftBotUI = sortCanvas(part("CanvasGame/LeftBotUI"), GameConstants::LAYER_EFFECT);
  canvasPlayerRightBotUI = sortCanvas(part("CanvasGame/RightBotUI"), GameConstants::LAYER_EFFECT);
  canvasPlayerIndex = sortCanvas(part("PlayerIndexCanvas"), GameConstants::LAYER_EFFECT);
  canvasWarning = part("CanvasWarning");
  canvasChatEmoji = part("CanvasEmotion");
  // These start hidden and are switched on when needed: the mask by `stageUltimate`, for example,
  // and the emoji canvas by the realtime screen's `initEmoji`.
  for (const Ref<Node>& hidden : {canvasGuardian, canvasMaskUltimate, canvasChatEmoji}) hidden->SetActive(false);
}

// Collects one fighter's widgets. `side` is part of each path, so the scene has to name both
// halves alike: "Left" leads to "CanvasGame/LeftUI/", "CanvasGame/LeftBotUI/" and
// "TransformPetLeft". A missing widget node makes `part` throw, so no half-bound side is returned.
FighterSide GameMainBasic::bindSide(const std::string& side) {
  const std::string top = "CanvasGame/" + side + "UI/";
  const std::string bottom = "CanvasGame/" + side + "BotUI/";
  const FighterSide bound{.infoUserIndex = part("PlayerIndexCanvas/PetIndex" + side)->Get<InfoUserIndex>(),
                          .TransformPetContainer = part("TransformPet" + side),
                          .TransformEffectContainer = part("TransformEffect" + side),
                          .TransformPetAvatar = part(bottom + "PetAvatarContainer"),
                          .TransformEffectStatus = part(bottom + "EffectContainer"),
                          .comboHit = part(top + "ComboHit")->Get<ComboHit>(),
                          .ultimateSkill = part("PlayerIndexCanvas/UltimateSkill" + side)->Get<UltimateSkill>(),
                          .guardianCard = part(bottom + "GuardianCard")->Get<GuardianCard>(),
                          .playerInfo = {part(top + "PlayerInfo/Text")->Get<Text>(),
                                         part(top + "PlayerInfo/UserAvatar")->Get<UserAvatar>()}};
  // Hands over the atlas that `takeSceneBundles` fills, so the scene's sprites should be loaded
  // before the sides are bound.
  bound.ultimateSkill->InitData(GamePlayAtlas);
  return bound;
}

void GameMainBasic::bindHelp() {
  btnHelp = onClick(part("CanvasHelp/Button"), Bind(this, &GameMainBasic::onShowHelp));
  // Shares its handler with the next button below, so a change to `onNextHelp` affects both.
  btnSkipHelp = onClick(part("CanvasHelp/ButtonSkip"), Bind(this, &GameMainBasic::onNextHelp));
  btnReplayHelp = onClick(part("CanvasHelp/GameObject/ButtonReplay"), Bind(this, &GameMainBasic::onReplayHelp));
  btnNextHelp = onClick(part("CanvasHelp/GameObject/ButtonNext"), Bind(this, &GameMainBasic::onNextHelp));
  transformHelp = part("CanvasHelp/MainHelp");
  // Searched for by name below the help panel, not by a fixed path, and not stored, since nothing
  // else here needs it.
  onClick(transformHelp->FindDeep("ButtonClose"), Bind(this, &GameMainBasic::onCloseHelp));
  const int step = TutorialState::STEP_TUTORIAL;
  // Outside the tutorial (-1) the button is shown. Within it, step 1090 still hides the button and
  // step 1091 is the first to show it.
  btnHelp->SetActive(step == -1 || step >= kFirstStepWithHelp);
  canvasHelp = part("CanvasHelp");
  // Left on here; a screen that offers no help switches it off after the base set-up, as the
  // realtime one does.
  canvasHelp->SetActive(true);
}

void GameMainBasic::bindCenter() {
  const std::string center = "CanvasGame/Center/";
  transformCenter = part("CanvasGame/Center");
  sortCanvas(part(center + "LimitTurn"), GameConstants::LAYER_EFFECT);
  sortCanvas(part(center + "EffectTurn/CanvasEffectTurn"), GameConstants::LAYER_EFFECT);
  effectStatusView = part(center + "EffectStatus")->Get<EffectStatusView>();
  numberImage = part(center + "LimitTurn/Turn/NumberImage")->Get<NumberImage>();
  gameBoardLogic = part(center + "GameBoard")->Get<GameBoardLogic>();
  spriteBoard = part(center + "GameBoard/SpriteBoard")->Get<Graphic>();
  canvasGroupEffectRivalTurn = part(center + "EffectRivalTurn")->GetOrAdd<FadeGroup>();
  transformPieceAnimations = part(center + "TransformPieceAnimation");
  skeletonEffectTurn = part(center + "EffectTurn");

  // Cloned once per screen and kept hidden; `summon` switches this same node on, moves it and
  // mirrors it for each summoning.
  skeletonAppear = PrefabsHelper::LoadAndCloneGameObject("Prefabs/EffectAppearSupport", GetNode());
  skeletonAppear->SetName("EffectAppearSupport");
  for (const Ref<Graphic>& graphic : skeletonAppear->GetAllInChildren<Graphic>(true)) {
    graphic->SetSortingLayer(GameConstants::LAYER_EFFECT);
    // In the same layer as the guardian canvas but far below its order of 500, so the guardian is
    // drawn over the summoning.
    graphic->SetSortingOrder(10);
  }
  skeletonAppear->SetActive(false);
}

void GameMainBasic::initVariables() {
  // Indexed directly by piece type, and types start at 1. Slot 0 is only padding: were `MAX_TYPE`
  // 6, the lists would have seven entries and the loop would fill 1 to 6.
  listPieceInTurn.assign(GameStatic::MAX_TYPE + 1, 0);
  listPieceAnimations.assign(GameStatic::MAX_TYPE + 1, nullptr);
  const Ref<Node> prefab = PoolGamePlayController::Instance().GetPrefabByName(NamePrefabConstant::Piece);
  for (int type = 1; type <= GameStatic::MAX_TYPE; ++type) {
    const Ref<Node> piece = PrefabsHelper::CloneGameObject(prefab, transformPieceAnimations, kSummaryPieceScale);
    listPieceAnimations[type] = piece->Get<PieceController>();
    listPieceAnimations[type]->InitDataEffect(type);
    // Each type gets its piece up front, hidden until it is wanted, so none has to be cloned in
    // the middle of a turn.
    piece->SetActive(false);
  }
}

// Fills the pool with the effects this battle will need. It reads the fighters' pets, so
// `DicAllUserController` must be complete before the call; pets added later get nothing from here.
void GameMainBasic::initPoolEveryGame() {
  PoolGamePlayController& pool = PoolGamePlayController::Instance();
  for (const auto& [name, count] : kPooledForEveryBattle) pool.InstantiateToPoolWithQuantity(name, count);

  std::set<std::pair<int, int>> seen;
  for (const Shared<UserController>& fighter : DicAllUserController) {
    for (const auto& [petId, pet] : fighter->DictionaryUserPet) {
      // Guardians are left out. The pair of id and skin is pooled once even when both fighters
      // bring the same pet, while the same pet in another skin counts as a new one, since the skin
      // is part of the prefab's name.
      if (GameConstants::IsGuardianPetId(petId) || !seen.emplace(petId, pet->Skin()).second) continue;
      for (const char* visual : pet->IsPetMain ? kMainPetVisuals : kSupportPetVisuals) {
        // Pet 12 in skin 3 would turn "Buff" into "Buff_12_3". The prefabs have to follow this
        // pattern exactly.
        pool.InstantiateToPoolWithQuantity(fmt::format("{}_{}_{}", visual, petId, pet->Skin()), 1);
      }
    }
  }
}

// Gathers the sprites of the scene's bundles into `GamePlayAtlas` and keeps the bundles themselves
// in `ListAssetBundle`, which shares their ownership for as long as they stay in the list.
void GameMainBasic::takeSceneBundles(const std::string& sceneName) {
  ListAssetBundle.clear();
  for (const std::string& name : GameUtilities::GetListAssetByScene(sceneName)) {
    const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName(name);
    // A bundle that is not available is passed over, so the battle goes on with the sprites of the
    // others.
    if (!bundle) continue;
    for (const Sprite& sprite : bundle->LoadAllSprites()) GamePlayAtlas.push_back(sprite);
    ListAssetBundle.push_back(bundle);
  }
}

// The map is handed over through a callback, so the background may still be without it when this
// returns. The image is then forced to 1500 by 650, whatever the sprite's own size, and made fully
// opaque.
void GameMainBasic::showMapBackground() {
  bgImage = canvasBg->GetNode()->GetInChildren<Image>();
  const auto show = [this](const Sprite& map) {
    bgImage->SetSprite(map);
    bgImage->GetNode()->SetSize(kBackgroundSize);
    bgImage->SetAlpha(1);
  };
  StartRoutine(AssetURLHelper::LoadMap(GameStatic::CurrentMapBg, Bind(this, show)));
}

// A set-up that broke off may not have bound the map, which then goes too.
void GameMainBasic::leaveOnlyTheMap() {
  const Ref<Node> map = canvasBg ? canvasBg->GetNode() : nullptr;
  for (const Ref<Node>& child : GetNode()->Children()) {
    if (child != map) child->SetActive(false);
  }
}

// Searches the fighters in order and returns the first with exactly this name, or null if there is
// none, so callers have to check.
Shared<UserController> GameMainBasic::GetUserControllerByName(std::string_view name) const {
  for (const Shared<UserController>& fighter : DicAllUserController) {
    if (fighter->UserName == name) return fighter;
  }
  return nullptr;
}

// Null for an unknown name; a known fighter's answer is whatever `MainPetController` gives.
Ref<PetController> GameMainBasic::GetPetControllerByName(std::string_view name) const {
  const Shared<UserController> fighter = GetUserControllerByName(name);
  return fighter ? fighter->MainPetController() : nullptr;
}

Ref<Node> GameMainBasic::GetButtonHelp() const { return btnHelp->GetNode(); }

void GameMainBasic::SetColorBoard(float r, float g, float b, float a) { spriteBoard->SetColor({r, g, b, a}); }

}  // namespace vorn
