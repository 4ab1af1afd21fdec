#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Button;
class Image;
class LogoGuild;
class Text;
class UserAvatar;
struct ClubBossModel;

/// One boss of the chain's page: beaten ones are grey, the current one can be chosen, the coming ones are hidden.
class GuildBossItem : public Component {
 public:
  /// Difficulty, node and boss.
  std::function<void(int, int, int)> OnChoose;

  void InitData(const ClubBossModel& boss, int currentNode, const std::string& fighter, bool notify);
  void UpdateFighting(const std::string& name);
  int NodeNumber() const { return node; }

 private:
  void OnCreate() override;
  void loadPicture();
  void onTap();

  Ref<Image> imgBoss;
  Ref<Text> txtNode, txtFighting;
  Ref<Node> transformFighting, notify;
  Ref<Button> btnNode;
  Sprite detaultTexture;
  FIELDS(imgBoss, txtNode, txtFighting, transformFighting, notify, btnNode, detaultTexture)

  int diff = 0;
  int node = 0;
  int bossId = 0;
  bool tappable = false;
};

/// One row of the boss's rewards: the boss's gift times the row's multiplier.
class GuildBossRewardItem : public Component {
 public:
  void InitData(const JsonMap& gift);

 private:
  Ref<Node> transformGift;
  float value = 1;
  FIELDS(transformGift, value)
};

/// One guild of the ranking by the boss node reached.
class GuildBossTopItem : public Component {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites);

 private:
  Ref<Image> imgTop;
  Ref<Text> txtTop, txtName, txtNode, txtMember;
  Ref<LogoGuild> logoGuild;
  FIELDS(imgTop, txtTop, txtName, txtNode, txtMember, logoGuild)
};

/// One member of the chosen boss's damage ranking.
class GuildTopDamage : public Component {
 public:
  void InitData(const JsonMap& record, int rank);

 private:
  Ref<Text> txtRank, txtName, txtDamage;
  Ref<UserAvatar> userAvatar;
  FIELDS(txtRank, txtName, txtDamage, userAvatar)
};

}  // namespace vorn
