// Builds the town from its template, which it binds by child paths.

#include <stdexcept>
#include <variant>

#include "boot/asset_bundle_helper.h"
#include "boot/prefabs_helper.h"
#include "core/utilities/scene.h"
#include "engine/assets/bundle.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "home/home_controller.h"
#include "home/home_decor.h"
#include "home/home_gate_manager.h"
#include "home/home_notify_manager.h"
#include "home/home_support.h"
#include "ui/lists/scroller_horizontal.h"
#include "ui/widgets/effect_scale_click.h"
#include "ui/widgets/user_avatar.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;
using Self = HomeController;

// A lookup that must succeed: a child missing from the template stops the build with an error
// holding the parent's path and the child's, instead of leaving a null field to fail at some later
// click. Children that the template may lack are looked up with Find directly. The root itself
// must not be null.
Ref<Node> part(const Ref<Node>& root, std::string_view path) {
  if (const Ref<Node> found = root->Find(path)) return found;
  throw std::runtime_error(fmt::format("The town has no {}/{}", root->Path(), path));
}

/// The first pressable node at or below the holder.
Ref<Node> controlIn(const Ref<Node>& holder) { return holder->GetInChildren<EffectScaleClick>(true)->GetNode(); }

// A Button on the node takes the action in OnClick; without one the node must carry an
// EffectScaleClick, whose HandleClick takes it. The conditional picks which of the two members is
// assigned, so a second call on the same node replaces the first action.
void setClick(const Ref<Node>& control, Action<> action) {
  const Ref<Button> button = control->Get<Button>();
  (button ? button->OnClick : control->Get<EffectScaleClick>()->HandleClick) = std::move(action);
}

}  // namespace

/// A button of the town, at or below its path.
struct HomeController::Control {
  // Relative to the root handed to bindControls, not to the town as a whole.
  const char* path;
  // Refers to a member of the controller, so binding a row fills that member even though the
  // tables are const.
  Ref<Node>& field;
  void (HomeController::*onClick)();
  /// Where the red dot at the path is kept, if there is one: under its kind, or in a field.
  std::variant<std::monostate, Dot, Ref<Node>*> dot = {};
};

// Has to run before initComponent, which looks up its parts under homeLayout and eventPagePos.
// Each canvas found in the clone is given the camera that came with the same clone.
void HomeController::initHomeLayout() {
  const Shared<Bundle> bundle = AssetBundleHelper::Instance().GetAssetBundleByName("home");
  homeLayout = PrefabsHelper::CloneGameObject(bundle->LoadTemplate("HomeLayout 4"), GetNode());
  homeLayout->SetPosition({});
  homeCamera = part(homeLayout, "Camera")->Get<Camera>();
  for (const Ref<Canvas>& canvas : homeLayout->GetAllInChildren<Canvas>(true)) canvas->SetCamera(homeCamera);
  eventPagePos = part(homeLayout, "CanvasUI/SafeArea/RightUI");
  GameUtilities::SetLayerRecursively(homeLayout, GameUtilities::GetLayerIndexByString("Home"));
  sprites = bundle->LoadAllSprites();
}

// The order matters: bindCanvases sets canvasBuilding and canvasUI, the roots from which the
// buildings, the left column and the bottom bar are bound. The steps after the bindings use the
// fields these filled, so they cannot move up.
void HomeController::initComponent() {
  homeNotifyManager = GetNode()->GetInChildren<HomeNotifyManager>();
  homeDecorEvent = GetNode()->GetInChildren<HomeDecorEvent>();
  // Emptied before the bindings refill it; clearing it any later would lose the dots they had just
  // stored.
  dicNotify.clear();
  bindCanvases();
  bindBuildings();
  bindLeftColumn();
  bindBottomBar();
  bindEventArea();
  // HandleDown is separate from the click action, so setting it leaves the bindings intact and
  // lets a press on these controls reach the scroller. The null test matters for
  // btnAcientTreasure, which is not bound when the template has no such building.
  for (const Ref<Node>& control :
       {btnFirstPayment, btnFirstPaymentGlobal, btnHoard, btnEvent, btnCheckInSevenDay, btnArena, btnCampaign,
        btnBlacksmith, btnTower, btnGuild, btnLandWar, btnSummon, btnAcientTreasure, btnWishingWheel}) {
    if (control) control->Get<EffectScaleClick>()->HandleDown = Bind(this, &Self::onBuildingDown);
  }
  // The defaults come before checkEventAndNotify, so they cannot undo anything that call shows.
  setFirstVisibility();
  HideAllNotify();
  checkEventAndNotify();
  transImageExpand->SetScale(1);
  hideAllEventExpand();
}

// Binds one table. The row for "Inbox", for example, finds LeftUI/Inbox, stores its first
// pressable node in btnInbox, makes a click call onShowInbox and keeps Inbox/Notify in notifyBox.
// A path that is missing throws part way, with the earlier rows already bound.
void HomeController::bindControls(const Ref<Node>& root, std::span<const Control> controls) {
  for (const Control& control : controls) {
    const Ref<Node> holder = part(root, control.path);
    control.field = controlIn(holder);
    setClick(control.field, Bind(this, control.onClick));
    // The dot is looked up under the holder, not under the control, which may sit deeper. A row
    // without a dot holds monostate and matches neither test, so it needs no Notify child. Two
    // rows of the same kind would leave just the later dot in the map.
    if (const auto* kind = std::get_if<Dot>(&control.dot)) dicNotify[*kind] = part(holder, "Notify");
    // get_if gives a pointer to the stored pointer, hence the double dereference to reach the
    // controller's field.
    if (const auto* field = std::get_if<Ref<Node>*>(&control.dot)) **field = part(holder, "Notify");
  }
}

// Comes first among the bind steps because the others start from the canvases stored here.
void HomeController::bindCanvases() {
  homeGateManager = part(homeLayout, "CanvasPopupModule")->Get<HomeGateManager>();
  homeGateManager->HidePopup();
  goSnowFlake = part(homeLayout, "SnowFlakePS");
  canvasBuilding = part(homeLayout, "CanvasBuilding");
  canvasUI = part(homeLayout, "CanvasUI");
  canvasHandFocus = part(homeLayout, "CanvasHand");
  transformHand = part(canvasHandFocus, "Hand_Unlock");
  eventTriggerModule = part(canvasHandFocus, "ModuleClickHandle");
  setClick(part(canvasHandFocus, "ImageTrigger"), Bind(this, &Self::CallHideHandFocus));
  setClick(eventTriggerModule, Bind(this, &Self::clickModuleHandFocus));

  scrollerHorizontal = canvasBuilding->Get<ScrollerHorizontal>();
  // A building canvas without a scroller is allowed, and the other users of this field test it
  // too. Since this returns early, a binding that does not depend on the scroller has to go above
  // this line.
  if (!scrollerHorizontal) return;
  // Pressing and dragging share one handler, so either counts as activity and restarts the idle
  // time.
  scrollerHorizontal->OnActionDown = scrollerHorizontal->OnActionDrag = Bind(this, &Self::ResetTimeIdle);
}

void HomeController::bindBuildings() {
  const Ref<Node> buildings = part(canvasBuilding, "Buildings");
  const Control controls[] = {
      {"Arena", btnArena, &Self::onShowArena, Dot::BuildingArena},
      {"Campaign", btnCampaign, &Self::onShowCampaign},
      {"CreationTower", btnCreationTower, &Self::onShowCreationTower},
      {"Guild", btnGuild, &Self::onShowClub, Dot::Guild},
      {"BlackSmith", btnBlacksmith, &Self::onShowForge, &notifyForge},
      {"Miner", btnLandWar, &Self::onShowLandWar, Dot::LandWar},
      {"MysteryLand", btnMysteryLand, &Self::onClickMysteryLand, Dot::SpaceGate},
      {"Tree", btnTree, &Self::onShowTree, Dot::Tree},
      {"Tower", btnTower, &Self::onShowTower},
      {"Summon", btnSummon, &Self::onShowSummon, Dot::Summon},
      {"VongQuay", btnWishingWheel, &Self::onShowWishingWheel, Dot::WishingWheel},
  };
  // Fills the button fields that the rest of this method reads, so the lookups below btnCampaign
  // and btnWishingWheel have to stay after it.
  bindControls(buildings, controls);
  for (const Control& building : controls) {
    // Floating is optional. The nodes gathered here are the ones addAnimation moves and
    // removeAnimation stops, so each needs an Animator.
    if (const Ref<Node> floating = building.field->Find("Floating")) transformsMoving.push_back(floating);
  }
  // Kept out of the table because bindControls throws on a missing path and this building may be
  // absent. Once it is there, though, its Notify child is required.
  if (const Ref<Node> treasure = buildings->Find("AcientTreasure")) {
    btnAcientTreasure = controlIn(treasure);
    dicNotify[Dot::AcientTreasure] = part(treasure, "Notify");
  }

  notifyExplore = part(btnCampaign, "ImgGoldHead");
  canvasCampaignFront = part(btnCampaign, "GameObject")->Get<Sortable>();
  sortCampaignCircle = part(btnCampaign, "Portal_8")->Get<Sortable>();
  // Remembered before anything changes the orders, so that ChangeLayerCampaign can put them back
  // when it is passed -1.
  defaultCampaignFront = canvasCampaignFront->SortingOrder();
  defaultCampaignCircle = sortCampaignCircle->SortingOrder();

  // The panel is a sibling of the wheel's button, so it is reached through the button's parent.
  // Its two buttons choose the wheel, and setFirstVisibility hides it at the start.
  transformWishingWheelPanel = part(btnWishingWheel->Parent(), "ButtonPanel");
  setClick(part(transformWishingWheelPanel, "btnGold"), Bind(this, &Self::onShowWishingWheelGold));
  setClick(part(transformWishingWheelPanel, "btnSilver"), Bind(this, &Self::onShowWishingWheelSilver));
}

void HomeController::bindLeftColumn() {
  const Ref<Node> column = part(canvasUI, "SafeArea/LeftUI");
  const Control controls[] = {
      {"Setting", btnSetting, &Self::onShowSetting},
      {"Inbox", btnInbox, &Self::onShowInbox, &notifyBox},
      {"GiftCode", btnGiftCode, &Self::onShowGiftCode},
      {"News", btnNews, &Self::onShowNews},
      {"BtnCheckin", btnCheckinDaily, &Self::onShowCheckInDaily, &notifyCheckinDaily},
      {"EventLeft/ButtonSpecialOfferVer2", btnSpecialOfferNewbie, &Self::onShowSpecialOfferNewbie,
       Dot::SpecialOfferNewbie},
      {"EventLeft/ButtonSevenDay", btnCheckInSevenDay, &Self::onShowCheckInSevenDay, Dot::SevenDay},
      {"EventLeft2/ButtonComeback", btnComeback, &Self::onShowComebackEvent, Dot::ComebackEvent},
      {"EventLeft2/ButtonPromotionNewServer", btnNewServer, &Self::onShowPromotionNewServer},
  };
  bindControls(column, controls);
  homeAvatar = part(column, "UserAvatar")->Get<UserAvatar>();
  homeAvatar->SetActionClick(Bind(this, &Self::onShowMyInfo));
  // The avatar takes its click through SetActionClick and so has no table row, which means its dot
  // has to be stored by hand.
  dicNotify[Dot::SyncAcc] = part(column, "UserAvatar/Notify");
  // A row can keep one dot only. This second one is looked up below the control itself, while
  // notifyCheckinDaily comes from the holder.
  notifyCheckinDailyVer2 = part(btnCheckinDaily, "Notify2");
  transformGiftTime = part(column, "GiftTime");
  transformVip = part(column, "VipContainer");
}

void HomeController::bindBottomBar() {
  const Ref<Node> bar = part(canvasUI, "SafeArea/Bottom");
  const Control controls[] = {
      {"BtnChat", btnChat, &Self::onShowChat, &notifyChat},
      {"VideosAds", btnVideoAds, &Self::onShowVideoAds, &notifyVideo},
      {"PetHouse", btnPet, &Self::onShowPetHouse, &notifyPetHouse},
      {"ExchangePetLegend", btnExChangeLegend, &Self::onShowExchangeLegend},
      {"Bag", btnBag, &Self::onShowBag, &notifyBag},
      {"Shop", btnShop, &Self::onShowShop, &notifyShop},
      {"NewbieMisson", btnNewbieMission, &Self::onShowNewbieMission, Dot::NewbieMission},
      {"Club", btnClub, &Self::onShowClub},
      {"Achievement", btnAchievement, &Self::onShowAchievement, &notifyAchievement},
      {"Quest", btnQuest, &Self::onShowQuestDaily, &notifyQuest},
  };
  bindControls(bar, controls);
  imageBottomRight = part(bar, "BgBottom");
  // This is the holder of the whole entry, whereas btnVideoAds is the pressable node found in it.
  // Hiding the holder hides both.
  transformVideoAds = part(bar, "VideosAds");
  transformLastChat = part(bar, "LastChat");
  transformBannerClubWar = part(bar, "ClubWarBanner");
  notifyGuardian = part(bar, "Guardian/Notify");
}

void HomeController::bindEventArea() {
  transfromTopRight = part(eventPagePos, "Top");
  eventBanner = part(eventPagePos, "Middle");
  scrollEvent = part(transfromTopRight, "Scroll View")->Get<ScrollView>();
  // Both of these may be missing from the template and are then null, so code that uses them has
  // to test for that.
  transformEvent = eventPagePos->Find("EventList");
  btnDropdown = eventPagePos->Find("ButtonDropdown");
  const Control fixedIcons[] = {
      {"EventMain/ButtonEvent", btnEvent, &Self::onShowCashShop, &notifyEvent},
      {"EventMain/Image/ButtonFameWheel", btnFameWheel, &Self::onShowFameWheel, Dot::FameWheel},
      {"EventMain/Image/ButtonVipCard", btnVipCard, &Self::onShowVipCard, Dot::VipCard},
      {"EventMain/Image/ButtonShopGem", btnShopGem, &Self::onShowShopGem},
      {"EventMain/Image/ButtonExpand", btnExpandEvent, &Self::onClickExpandListEvent, Dot::Expand},
      {"Scroll View/ButtonNextEvent", btnNextEvent, &Self::onClickNextEvent, Dot::NextEvent},
  };
  // These paths start at the scroll view's container, while those of fixedIcons start at the Top
  // node, which is why there are two tables and two calls.
  const Control eventIcons[] = {
      {"ButtonFirstPayment", btnFirstPayment, &Self::onShowFirstPayment},
      {"ButtonFirstPaymentGlobal", btnFirstPaymentGlobal, &Self::onShowFirstPaymentGlobal},
      {"ButtonEventAccumulate", btnHoard, &Self::onShowHoard, Dot::ButtonHoard},
      {"ButtonRechargeContinuously", btnRechargeContinuously, &Self::onShowRechargeContinuously,
       &notifyRechargeContinuously},
      {"ButtonSpecialOffer", btnSpecialOffer, &Self::onShowSpecialOffer, &notifySpecialOffer},
      {"ButtonChessMaster", btnChessMaster, &Self::onShowChessMaster, Dot::ChessMaster},
      {"ButtonSantaGift", btnSantaGift, &Self::onShowSantaGift, Dot::SantaGift},
      {"ButtonSlotMachine", btnSlotMachine, &Self::onShowSlotMachine, Dot::SlotMachine},
      {"ButtonTreasureHunting", btnTreasureHunting, &Self::onShowTreasureHunting, Dot::TreasureHunting},
      {"ButtonYolo", btnYolo, &Self::onShowEventYolo, Dot::Yolo},
      {"ButtonEarthWheel", btnEarthWheel, &Self::onShowEventEarthWheel, Dot::EarthWheel},
      {"ButtonNewbieSuperWheel", btnNewbieSuperWheel, &Self::onShowEventNewbieSuperWheel, Dot::NewbieSuperWheel},
      {"ButtonCheckInAnniversary", btnCheckInAnniversary, &Self::onShowCheckInAnniversary, Dot::CheckInAnniversary},
      {"ButtonNewPetEvent", btnNewPetEvent, &Self::onShowNewPetEvent, Dot::NewPetEvent},
      {"ButtonSequentialOffer", btnSequentialOffer, &Self::onShowSequentialOffer, Dot::SequentialOffer},
      {"ButtonEventTournament", btnEventTournament, &Self::onShowEventTournament, Dot::EventTournament},
      {"ButtonPrizeRush", btnPrizeRush, &Self::onShowPrizeRush, Dot::PrizeRush},
      {"ButtonSuperHeroes", btnSuperHeroes, &Self::onShowSuperHeroes},
      {"ButtonCustomizableBundle", btnCustomizableBundle, &Self::onShowCustomizableBundle},
      {"ButtonSecretShopping", btnSecretShopping, &Self::onShowSecretShopping},
      {"ButtonLethalHeroes", btnLethalHeroes, &Self::onShowLethalHeroes},
  };
  bindControls(transfromTopRight, fixedIcons);
  bindControls(part(transfromTopRight, "Scroll View/Viewport/Container"), eventIcons);
  // Needs btnExpandEvent, which the fixedIcons call has just filled.
  transImageExpand = part(btnExpandEvent, "ImageExpand");
}

// Puts the icons into a known state whatever the template was saved with. It dereferences its
// nodes without a test, so the bind steps must have run.
void HomeController::setFirstVisibility() {
  transfromTopRight->SetActive(TutorialIsOver());
  for (const Ref<Node>& icon : scrollEvent->Content()->Children()) {
    // Compares nodes, so the exception holds only while the pressable node of that icon is the
    // direct child of the content. Its visibility is left as the template has it.
    if (icon != btnSecretShopping) icon->SetActive(false);
  }
  for (const Ref<Node>& node :
       {transformVideoAds, transformLastChat, transformBannerClubWar, btnCheckInSevenDay, btnEvent, btnGiftCode,
        btnCheckinDaily, btnSpecialOfferNewbie, btnNewServer, TransformNewbieMission(), transformWishingWheelPanel,
        btnComeback, notifyChat, notifyBox}) {
    node->SetActive(false);
  }
  btnAchievement->SetActive(true);
}

}  // namespace vorn
