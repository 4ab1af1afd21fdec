#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class NumberImage;
class PetSupport;
class Text;
class TopInfoProfile;
class UserAvatar;
class VipIconTitle;

/// The profile of another player: name, guild, rankings, and the team with its guardian. Its button writes to that
/// player.
class OtherProfile : public Component {
 public:
  /// With the player's user and server id, and name.
  Action<const std::string&, int, const std::string&> OnShowMessage;
  Action<> OnHideProfile;

  void ShowProfile(const std::string& userId, int serverId, const JsonMap& record);
  /// The slots in the order in which their cards are laid out; a "support_pet" list becomes slots "0", "1"...
  static JsonMap parseLineUp(const JsonMap& lineUp);

  const std::map<std::string, Ref<PetSupport>>& Cards() const { return dicPetSupport; }

 private:
  void OnCreate() override;
  void showLineUp(const JsonMap& lineUp);
  void placeMainPetLabel();
  void onShowMessage();
  void onHideProfile() { OnHideProfile(); }

  Ref<UserAvatar> userAvatar;
  Ref<Text> txtUserName, txtUserGuild, txtPowerPoint, txtMainPet;
  Ref<NumberImage> eloPVE, eloPVP, numberFloorTower;
  Ref<Image> eloIcon, eloIconPVP, iconFloorTower;
  std::vector<Sprite> sprites;
  Ref<VipIconTitle> vipIconTitle;
  Ref<Button> btnMessage;
  Ref<TopInfoProfile> topPVE, topPVP, topTower, topWinStreakPvp;
  Ref<Node> transformContainLineUp, prefabPetSupport, prefabGuardian;
  FIELDS(userAvatar, txtUserName, txtUserGuild, txtPowerPoint, txtMainPet, eloPVE, eloPVP, numberFloorTower, eloIcon,
         eloIconPVP, iconFloorTower, sprites, vipIconTitle, btnMessage, topPVE, topPVP, topTower, topWinStreakPvp,
         transformContainLineUp, prefabGuardian)
  OPTIONAL_FIELDS(prefabPetSupport)

  std::map<std::string, Ref<PetSupport>> dicPetSupport;
  std::string userId;
  int serverId = 0;
  std::string userName;
};

namespace ProfileViews {

/// The guild line of a profile.
std::string GuildText(const std::string& guildName);
/// The rankings that both panels show.
void ShowRankings(const JsonMap& record, const std::vector<Sprite>& sprites, const Ref<TopInfoProfile>& topPVE,
                  const Ref<TopInfoProfile>& topPVP, const Ref<TopInfoProfile>& topTower,
                  const Ref<TopInfoProfile>& topWinStreakPvp);

}  // namespace ProfileViews

}  // namespace vorn
