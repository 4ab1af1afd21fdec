#pragma once

#include <string>
#include <vector>

#include "core/json.h"
#include "engine/base/color.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class Image;
class Text;

/// A server of the list, with the player's level there when the player has a character on it.
class ServerItem : public Component {
 public:
  /// Without one, a tap moves the player to this server.
  Action<int, const std::string&> OnChoseServer;

  void InitData(const JsonMap& record, bool focused);
  int ServerId() const { return serverId.Value(); }
  bool IsFocus() const { return isFocus; }

 private:
  void OnCreate() override;
  void onChoseServer();
  void onSwitchServerComplete(const std::string& result);

  Ref<Button> btnServer;
  Ref<Text> txtServer, txtLevel;
  Ref<Node> transformNew;
  Ref<Image> imageBg;
  std::vector<Sprite> sprites;
  Color colorServerFocus, colorServerUnFocus, colorLevelFocus, colorLevelUnFocus;
  FIELDS(btnServer, txtServer, txtLevel, transformNew, imageBg, sprites, colorServerFocus, colorServerUnFocus,
         colorLevelFocus, colorLevelUnFocus)

  ClampedInt serverId{};
  std::string serverName;
  bool isFocus = false;
};

/// A region's tab above the servers.
class RegionItem : public Component, public InertTaps {
 public:
  Action<int> OnChoseRegion;

  void InitData(const JsonMap& record, int focusedKey);
  /// Changes the background only: the name keeps its colour.
  void SetFocus(bool focus);
  /// Switching to the region that is already shown does nothing.
  std::string_view WhyTapInert() const override {
    return isFocus ? "switching to the region that is already shown does nothing" : "";
  }
  std::string_view WhyTapInertBelow(const Node&) const override { return WhyTapInert(); }
  ClampedInt RegionKey{};

 private:
  void OnCreate() override;
  void onChoseRegion() { OnChoseRegion(RegionKey.Value()); }

  Ref<Button> btnRegion;
  Ref<Text> txtName, txtZone;
  Ref<Image> imageBg;
  std::vector<Sprite> sprites;
  Color colorZoneFocus, colorZoneUnFocus;
  FIELDS(btnRegion, txtName, txtZone, imageBg, sprites, colorZoneFocus, colorZoneUnFocus)

  bool isFocus = false;
};

}  // namespace vorn
