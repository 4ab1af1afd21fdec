// The town's event icons and seasonal looks.

#include <algorithm>
#include <cmath>

#include "app/basic_module.h"
#include "app/screen_registry.h"
#include "boot/image_pet_helper.h"
#include "boot/sprite_atlas_helper.h"
#include "boot/vorn_sdk_controller.h"
#include "core/config/pet_model.h"
#include "core/utilities/records.h"
#include "engine/anim/tween.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "home/home_controller.h"
#include "home/home_decor.h"
#include "home/home_support.h"
#include "rewards/all_event_key.h"
#include "ui/lists/scroll_view_focus_functions.h"

namespace vorn {

using namespace HomeSupport;

namespace {

using Dot = Enums::RedDotNotify;

constexpr int kFirstGuardianId = 1'000'000;
constexpr int kIconsInView = 4;
constexpr float kFoldSeconds = 0.15f;

/// The last one whose event runs wins.
constexpr std::pair<const char*, const char*> kShopPictures[] = {
    {AllEventKey::SHOP_CHRISTMAS, "btnShop_xmas"},
    {AllEventKey::SHOP_ASGARD, "btnShop_asgard"},
    {AllEventKey::SHOP_PARADISE, "btnShop_paradise"},
    {AllEventKey::SHOP_EASTER, "btnShop_easter"},
    {AllEventKey::SHOP_ATLANTIS, "btnShop_atlantis"},
    {AllEventKey::SHOP_OCEAN, "btnShop_atlantis"},
    {AllEventKey::SHOP_ANNIVERSARY, "btnShop_lunarNewYear2023"},
    {AllEventKey::SHOP_HALLOWEEN_2, "btnShopXmas2023"},
    {AllEventKey::SHOP_HALLOWEEN, "btnShop_hlw"},
};

/// Puts a picture into the image when it arrives, and then shows the image and `icon`, if one is given.
Action<Sprite> reveal(const Ref<Node>& image, const Ref<Node>& icon) {
  // Both nodes are copied into the closure, because the picture may arrive after the caller has
  // returned.
  return [image, icon](const Sprite& picture) {
    image->Get<Image>()->SetSprite(picture);
    image->SetActive(true);
    SetShown(icon, true);
  };
}

/// Holds the back key while the extra event icons are out, so that it folds them before it reaches the town. It ranks
/// at the town's canvas: a screen in front of the town still takes the key first.
class ExpandedIconsBack : public BasicModule {
 public:
  void Hold(const Action<>& fold) {
    BasicCanvas = GetNode()->GetInParent<Canvas>();
    AddActionBack(fold);
  }
};

REGISTER_COMPONENT(ExpandedIconsBack)
SCREEN_WITHOUT_ROUTE(ExpandedIconsBack,
                     "made by the town's button that unfolds the extra event icons, to fold them at the back key",
                     {"", {"ButtonExpand"}})

bool isOnSale(const char* product) {
  // A product that the SDK has no data for counts as not on sale.
  const auto data = VornSDKController::Instance().GetProductDataByID(product);
  return data && data->AvailableToPurchase;
}

}  // namespace

// Loads the picture of a pet, or of a guardian where the caller allows one, into an event icon.
// The old picture and frame are hidden first so that they don't stand in for the new pet while it
// loads. An id below 1 means no pet: the icon then shows at once without a picture. Otherwise
// reveal shows the icon when its picture arrives.
void HomeController::showPetIcon(const Ref<Node>& icon, int idPet, bool mayBeGuardian) {
  const Ref<Node> picture = icon->Find("ImagePet");
  const Ref<Node> frame = icon->Find("ImagePetFrame");
  picture->SetActive(false);
  SetShown(frame, false);
  if (idPet < 1) return icon->SetActive(true);
  if (mayBeGuardian && idPet >= kFirstGuardianId) {
    // Guardian ids are offset by kFirstGuardianId: 1,000,007 becomes 7 and gives the name
    // piece_guardian0007.
    const std::string name = fmt::format("piece_guardian{:04}", idPet - kFirstGuardianId);
    StartRoutine(ImagePetHelper::downloadIconItem(name, reveal(picture, icon)));
    return;
  }
  StartRoutine(ImagePetHelper::LoadPetAvatar(idPet, "small", reveal(picture, icon)));
  const Shared<PetModel> pet = GameUtilities::GetPetModelById(idPet);
  // The frame is an extra: it needs both a frame node in the icon and a known pet, and it passes
  // no icon to reveal, so only the avatar's arrival brings the icon out.
  if (frame && pet) StartRoutine(ImagePetHelper::LoadPetAvatarFrame(pet->TypeRarity, "small", reveal(frame, {})));
}

void HomeController::ShowButtonSuperHeroes(int idPet) { showPetIcon(btnSuperHeroes, idPet, true); }

void HomeController::ShowButtonLethalHeroes(int idPet) { showPetIcon(btnLethalHeroes, idPet, true); }

void HomeController::ShowButtonNewPetEvent(int idPet) { showPetIcon(btnNewPetEvent, idPet, false); }

void HomeController::ShowButtonCheckIn(int bossId) {
  const Ref<Node> imageCheckInBoss = btnCheckinDaily->Find("ImageBoss");
  imageCheckInBoss->SetActive(false);
  // The default picture and the boss picture exclude each other: an id below 1 shows the default
  // at once, and any other id waits for the boss avatar.
  btnCheckinDaily->Find("ImageDefault")->SetActive(bossId < 1);
  if (bossId < 1) return btnCheckinDaily->SetActive(true);
  StartRoutine(ImagePetHelper::LoadPetAvatar(bossId, "small", reveal(imageCheckInBoss, btnCheckinDaily)));
}

void HomeController::InitIconEventPrizeRush(const std::string& key) {
  btnPrizeRush->Find("Icon")->Get<Image>()->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, "Event-" + key));
}

// While no event of the table runs, the shop keeps the picture it has.
void HomeController::CheckUpdateIconShop() {
  const Ref<Image> icon = btnShop->Find("Icon")->Get<Image>();
  for (const auto& [event, picture] : kShopPictures) {
    if (Router().CheckEventIsRunning(event)) icon->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, picture));
  }
}

void HomeController::ShowHomeDecor(const JsonMap& dataEvent) {
  // Only the presence of the key counts; its value is not read.
  homeDecorEvent->ShowXmas(dataEvent.ContainsKey("decor_xmas"));
}

void HomeController::onClickExpandListEvent() {
  if (!accepts(Guard::Strict)) return;
  setExpandEvent(!isExpandEvent);
}

// The button and the back key both come through here, which keeps the flag, the flipped picture,
// the icons and the hold on the back key in step. The flag has to be set before
// CheckNotifyExpandEvent, which reads it.
void HomeController::setExpandEvent(bool expanded) {
  isExpandEvent = expanded;
  transImageExpand->SetScale({1, expanded ? -1.0f : 1.0f});
  const Ref<ExpandedIconsBack> back = btnExpandEvent->GetOrAdd<ExpandedIconsBack>();
  if (expanded) {
    showAllEventExpand();
    back->Hold(Bind(this, [this] { setExpandEvent(false); }));
  } else {
    hideAllEventExpand();
    back->RemoveBasicModule();
  }
  CheckNotifyExpandEvent();
}

void HomeController::showAllEventExpand() {
  const MainGameController& router = Router();
  const bool cardsRun =
      router.CheckEventIsRunning(AllEventKey::PACKAGE_P8) || router.CheckEventIsRunning(AllEventKey::PACKAGE_P9);
  // The card icon needs one of the two events to be running and one of the two products to be on
  // sale. The shop's gem icon below has no condition.
  btnVipCard->SetActive(cardsRun && (isOnSale(AllEventKey::PACKAGE_P8) || isOnSale(AllEventKey::PACKAGE_P9)));
  btnShopGem->SetActive(true);
  btnFameWheel->SetActive(router.CheckEventIsRunning(AllEventKey::FAME_WHEEL));
}

void HomeController::hideAllEventExpand() {
  for (const Ref<Node>& icon : {btnVipCard, btnFameWheel, btnShopGem}) icon->SetActive(false);
}

// The dot on the unfolding button stands in for the dots of icons that are folded away. Once the
// icons are out they show their own dots, so this one goes off.
void HomeController::CheckNotifyExpandEvent() {
  const bool hidesDot = !isExpandEvent && (GetNotifyActiveSelf(Dot::FameWheel) || GetNotifyActiveSelf(Dot::VipCard));
  DispatchNotify(Dot::Expand, hidesDot, true);
}

// Gives the visible icons in the order of the scroll content's children, which the index methods
// below rely on. A layout without the scroll view gives an empty list.
std::vector<Ref<Node>> HomeController::getAllButtonEventActive() const {
  if (!scrollEvent) return {};
  std::vector<Ref<Node>> icons = scrollEvent->Content()->Children();
  std::erase_if(icons, [](const Ref<Node>& icon) { return !icon->ActiveSelf(); });
  return icons;
}

void HomeController::CheckShowButtonNextEvent() {
  // Four visible icons fit, so the button appears from the fifth on.
  btnNextEvent->SetActive(getAllButtonEventActive().size() > kIconsInView);
}

// Looks at every visible icon of the list, scrolled into view or not. An icon without a Notify
// child counts as having no dot.
void HomeController::CheckNotifyNextEvent() {
  const auto showsDot = [](const Ref<Node>& icon) {
    return icon->Find("Notify") && icon->Find("Notify")->ActiveSelf();
  };
  const std::vector<Ref<Node>> icons = getAllButtonEventActive();
  DispatchNotify(Dot::NextEvent, std::any_of(icons.begin(), icons.end(), showsDot), true);
}

void HomeController::onClickNextEvent() {
  if (!accepts(Guard::Strict)) return;
  // The index runs from the end of the list, as getGameobjectEventByIndex expects, and an empty
  // list gives null, which leaves the scroll where it is.
  const Ref<Node> icon = getGameobjectEventByIndex(getNextIndexEvent());
  if (icon) ScrollViewFocusFunctions::FocusOnItemTop(scrollEvent, icon);
}

// Turns the scroll position into an index counted from the last icon. With 10 icons at position
// 0.5, passed is ceil(0.5 * 6) = 3, and 10 - 3 + 2 = 9 stays within the limit of 9, which means
// the first icon. At position 0 the result is 0, the last icon; at position 1 it is 10 - 6 + 2 =
// 6, the fourth from the front.
int HomeController::getNextIndexEvent() const {
  const int count = static_cast<int>(getAllButtonEventActive().size());
  if (count < kIconsInView) return 0;
  // Clamping keeps passed between 0 and count - kIconsInView even when the scroll position runs
  // past an end.
  const float position = Clamp01(scrollEvent->NormalizedPosition().x);
  const int passed = static_cast<int>(std::ceil(position * static_cast<float>(count - kIconsInView)));
  return passed == 0 ? 0 : std::min(count - passed + 2, count - 1);
}

// Counted from the last icon.
Ref<Node> HomeController::getGameobjectEventByIndex(int index) const {
  const std::vector<Ref<Node>> icons = getAllButtonEventActive();
  // With 6 icons, index 0 gives icons[5] and index 5 gives icons[0]; the max keeps larger indexes
  // on the first icon. The index must not be negative.
  return icons.empty() ? nullptr : icons[std::max(static_cast<int>(icons.size()) - 1 - index, 0)];
}

void HomeController::onClickDropdownEvent() {
  if (!allowExpand || !transformEvent) return;
  // Presses are ignored until the fold completes and sets this again, so isExpand can't turn over
  // in the middle of a tween.
  allowExpand = false;
  isExpand = !isExpand;
  Tweens::ScaleY(transformEvent, isExpand ? 1 : 0, kFoldSeconds).OnComplete(Bind(this, [this] {
    const char* picture = isExpand ? "ButtonCollapse" : "ButtonExpand";
    btnDropdown->Get<Image>()->SetSprite(SpriteAtlasHelper::GetSpriteByName(sprites, picture));
    allowExpand = true;
  }));
}

}  // namespace vorn
