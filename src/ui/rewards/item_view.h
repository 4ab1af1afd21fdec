#pragma once

#include <string>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class Text;

/// The picture of one item of any kind: a pet's portrait, an equipment card or an item picture.
class ItemView : public Component {
 public:
  /// Runs when the equipment card inside is tapped. `InitItem` clears it.
  Action<> OnClickItemAction;

  /// While hidden, the drawing waits until the view is shown.
  void InitItem(const std::string& type, const JsonMap& value = {}, float pictureScale = 1, bool framed = true);
  /// The one action that runs when the picture is in place.
  void AddEventLoadImageComplete(Action<> action) { OnLoadImageComplete = std::move(action); }
  void OnClickItem(int id);

 private:
  void OnEnable() override;
  void reloadItem();
  void clear();
  void showPet();
  void loadPetAvatar(int petId);
  void loadPetEquip(int equipId);
  void loadIconItem(const std::string& name);
  void onSeasonPicture(const std::string& name, bool framed, const Sprite& picture);
  void loadIconSeasonItem(const std::string& name, bool framed);
  void setIconItem(const Sprite& picture);
  Ref<Node> initTransform();
  /// Drops a picture that arrives after the view has been given another item.
  Action<Sprite> whileCurrent(Action<Sprite> show);

  Ref<Image> rawImageItem, rawImageItemFramePet;
  Ref<Text> txtQuantity;
  Ref<Node> transformContainer;
  FIELDS(rawImageItem, rawImageItemFramePet, txtQuantity)
  OPTIONAL_FIELDS(transformContainer)

  Action<> OnLoadImageComplete;
  bool reloadDue = false;
  std::string itemType;
  JsonMap dataItem;
  float scale = 1;
  bool haveFrame = true;
  int fillCount = 0;
};

}  // namespace vorn
