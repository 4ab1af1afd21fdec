/*
 * Draws one item in steps: InitItem stores what to show, reloadItem wipes the previous drawing and
 * picks a path by kind, and that path fills the images or the container. A hidden view only notes
 * that a reload is due, and OnEnable carries it out. Portraits and season pictures arrive through
 * callbacks that may run later, so these go through whileCurrent; built-in pictures and equipment
 * cards are set at once. `OnLoadImageComplete` therefore has to be set before InitItem, which can
 * run it before returning.
 */
#include "ui/rewards/item_view.h"

#include "boot/asset_url_helper.h"
#include "boot/image_pet_helper.h"
#include "core/config/item_data.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_asset_bundle.h"
#include "core/constants/name_item_resource.h"
#include "core/constants/name_prefab_constant.h"
#include "core/constants/server_key.h"
#include "core/utilities/records.h"
#include "core/utilities/scene.h"
#include "engine/base/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/rewards/equip_item_controller.h"
#include "ui/rewards/gift_entry.h"
#include "ui/rewards/shared_templates.h"
#include "ui/widgets/star_sprite.h"

namespace vorn {

REGISTER_COMPONENT(ItemView)

namespace {

constexpr Vec2 kPortraitSize{91, 91};
constexpr float kQuantityY = -34;
constexpr float kLevelY = 30;
constexpr Vec2 kStarsPosition{0, -30};
constexpr float kStarsScale = 0.5f;
constexpr float kEquipScale = 0.9f;

std::string pictureName(const ItemData& row, const JsonMap& value) {
  const std::string& kind = row.KeyItem;
  if (kind == GiftKey::STONES) return NameItemResource::GetNameStoneByType(value.FirstKey());
  // The id is padded to four digits, so guardian 12 asks for a name that ends in 0012.
  if (kind == GiftKey::PIECE_GUARDIAN) return fmt::format("{}{:04}", row.NameResource, GiftEntry::IdOf(value));
  if (GiftEntry::IsGradedPiece(kind)) return row.NameResource + value.GetString(ServerKey::TYPE);
  // Super pieces use the row's name without an id, even though their rows are marked as having
  // one.
  return row.UseId && !GiftEntry::IsSuperPiece(kind) ? row.NameResource + value.FirstKey() : row.NameResource;
}

void showPortrait(const Ref<Image>& image, const Sprite& picture) {
  image->SetSprite(picture);
  image->GetNode()->SetSize(kPortraitSize);
  image->SetActive(true);
}

void moveToHeight(const Ref<Node>& node, float y) { node->SetLocalPosition({node->LocalPosition().x, y}); }

}  // namespace

void ItemView::InitItem(const std::string& type, const JsonMap& value, float pictureScale, bool framed) {
  itemType = type;
  dataItem = value;
  scale = pictureScale;
  haveFrame = framed;
  ++fillCount;
  // Actions added for the previous item are dropped, so callers have to add theirs after InitItem.
  OnClickItemAction.Clear();
  reloadDue = true;
  if (ActiveInTree()) reloadItem();
}

void ItemView::OnEnable() {
  if (reloadDue) reloadItem();
}

void ItemView::OnClickItem(int id) {
  Log::Debug("item view click ne");
  OnClickItemAction();
}

void ItemView::reloadItem() {
  reloadDue = false;
  clear();
  const Shared<ItemData> row = GameUtilities::GetItemDataByKey(itemType);
  if (!row) {
    // The view stays blank in this case, and `OnLoadImageComplete` does not run.
    Log::Warning("No picture for the unknown item {}", itemType);
  } else if (itemType == GiftKey::PIECE) {
    if (dataItem) loadPetAvatar(GiftEntry::IdOf(dataItem));
  } else if (itemType == GiftKey::PET) {
    if (dataItem) showPet();
  } else if (itemType == GiftKey::PET_EQUIP) {
    loadPetEquip(GiftEntry::IdOf(dataItem));
  } else if (row->IsSeasonItem) {
    loadIconSeasonItem(row->NameResource, haveFrame);
  } else {
    loadIconItem(pictureName(*row, dataItem));
  }
}

void ItemView::clear() {
  for (const Ref<Image>& image : {rawImageItem, rawImageItemFramePet}) {
    image->GetNode()->SetScale(scale);
    image->SetActive(false);
  }
  txtQuantity->SetActive(false);
  txtQuantity->SetText("");
  // showPet may have moved the text to the height of the level, so a reused view has to put it
  // back.
  moveToHeight(txtQuantity->GetNode(), kQuantityY);
  GameUtilities::ClearTransform(transformContainer);
}

void ItemView::showPet() {
  loadPetAvatar(dataItem.GetInt(ServerKey::ID).Value());
  if (dataItem.ContainsKey(ServerKey::LEVEL)) {
    txtQuantity->SetActive(true);
    txtQuantity->SetText(dataItem.GetString(ServerKey::LEVEL));
    moveToHeight(txtQuantity->GetNode(), kLevelY);
  }
  if (!dataItem.ContainsKey(ServerKey::STAR)) return;
  // The container also serves the equipment card, so each user sets its place anew: last among the
  // siblings for the stars, first for the card.
  initTransform()->SetAsLastSibling();
  const Ref<Node> stars = CloneFromBundle(NameAssetBundle::HOME, NamePrefabConstant::StarVer2, transformContainer);
  if (!stars) return;
  stars->Get<StarSprite>()->ShowNumber(dataItem.GetInt(ServerKey::STAR).Value());
  stars->SetScale(kStarsScale);
  stars->SetLocalPosition(kStarsPosition);
}

void ItemView::loadPetAvatar(int petId) {
  Routines::Start(AssetURLHelper::LoadPetAvatar(petId, "small", whileCurrent([this](const Sprite& portrait) {
                                                  showPortrait(rawImageItem, portrait);
                                                  OnLoadImageComplete();
                                                })));
  // The frame loads on its own and reports nothing: completion means that the portrait is in
  // place. A pet without a model gets no frame.
  const Shared<PetModel> model = GameUtilities::GetPetModelById(petId);
  if (!model) return;
  const auto showFrame = [this](const Sprite& frame) { showPortrait(rawImageItemFramePet, frame); };
  Routines::Start(ImagePetHelper::LoadPetAvatarFrame(model->TypeRarity, "small", whileCurrent(showFrame)));
}

void ItemView::loadPetEquip(int equipId) {
  initTransform()->SetAsFirstSibling();
  const Ref<Node> card = CloneFromBundle(NameAssetBundle::HOME, NamePrefabConstant::EquipItem, transformContainer);
  if (!card) return;
  const Ref<EquipItemController> cell = card->Get<EquipItemController>();
  cell->InitData(equipId, 0);
  cell->AddEventClickItem(Bind(this, &ItemView::OnClickItem));
  card->SetScale(kEquipScale);
  OnLoadImageComplete();
}

void ItemView::loadIconItem(const std::string& name) {
  Sprite picture;
  // Writes to a local variable, so both loaders have to call it before they return.
  const auto keep = [&picture](const Sprite& found) { picture = found; };
  if (!haveFrame) ImagePetHelper::LoadItemImageNoFrame(name, keep);
  // Reached when a frame is wanted, and also when no frameless picture was found.
  if (!picture) ImagePetHelper::LoadItemImage(name, keep);
  setIconItem(picture);
}

void ItemView::loadIconSeasonItem(const std::string& name, bool framed) {
  const Action<Sprite> onLoaded = whileCurrent(Bind(this, &ItemView::onSeasonPicture, name, framed));
  Routines::Start(AssetURLHelper::LoadTextureEventSeason(framed ? name : name + "_no_frame", onLoaded));
}

// The built-in picture is the last resort, for a host that has none.
void ItemView::onSeasonPicture(const std::string& name, bool framed, const Sprite& picture) {
  // An unframed request tries the name with "_no_frame", then the framed name, then the built-in
  // picture. The second try passes true, which is what ends the chain. loadIconItem goes by
  // `haveFrame`, still false then, so it looks for a frameless built-in picture first.
  if (!picture) return framed ? loadIconItem(name) : loadIconSeasonItem(name, true);
  txtQuantity->SetActive(true);
  setIconItem(picture);
}

void ItemView::setIconItem(const Sprite& picture) {
  rawImageItem->SetSprite(picture);
  rawImageItem->SetNativeSize();
  rawImageItem->SetActive(true);
  OnLoadImageComplete();
}

Ref<Node> ItemView::initTransform() {
  if (!transformContainer) transformContainer = Node::Create("Container", GetNode());
  return transformContainer;
}

Action<Sprite> ItemView::whileCurrent(Action<Sprite> show) {
  // `fill` keeps the count from the time of the request: a picture asked for at 3 is dropped once
  // another InitItem has raised the count to 4.
  return Bind(this, [this, fill = fillCount, show = std::move(show)](const Sprite& picture) {
    if (fill == fillCount) show(picture);
  });
}

}  // namespace vorn
