#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/ui/recycling_list.h"
#include "ui/lists/optimize_scroll_view.h"

namespace vorn {

class Button;
class FadeGroup;
class Image;
class LogoGuild;
class NumberImage;
class SpriteSheetHelper;
class Text;
class UserAvatar;

/// Draws a rank's badge and number on a row: the lobby's sprites, without a prefix.
using RankDrawer = std::function<void(const Ref<Image>&, int, const Ref<NumberImage>&)>;

/// One guild of the top list.
class ClubWarTopClub : public CellView {
 public:
  RankDrawer OnShowImageRank;
  void InitData(const RealtimeObject& record, int rank);

 private:
  Ref<Image> imageRank;
  Ref<Text> txtRank, txtServer, txtClubName, txtElo;
  Ref<LogoGuild> logoClub;
  Ref<NumberImage> numberElo;
  FIELDS(imageRank, txtRank, txtServer, txtClubName, txtElo, logoClub, numberElo)
};

/// The top guilds, whose rows are reused as the list scrolls: it may hold hundreds.
class ClubWarTopClubScroller : public OptimizeScrollView {
 public:
  static constexpr int kRowHeight = 76;

  void SetRows(std::vector<RealtimeObject> records, RankDrawer drawer);
  Ref<CellView> GetCellView(RecyclingList& scroller, int dataIndex, int cellIndex) override;
  int Count() const { return count; }

 private:
  std::vector<RealtimeObject> listData;
  RankDrawer onShowImageRank;
};

/// One member of the player's guild, or the player's own row.
class ClubWarTopMember : public Component {
 public:
  void InitData(const RealtimeObject& record, const std::string& rank);

 private:
  Ref<Text> txtRank, txtName, txtElo;
  Ref<UserAvatar> userAvatar;
  FIELDS(txtRank, txtName, txtElo, userAvatar)
};

/// One reward of a season's rank.
class ClubWarTopClubReward : public Component {
 public:
  /// The first rows draw their "rank" as a badge and a number; the later ones write their "des_rank".
  static constexpr int kRowsWithBadge = 3;
  RankDrawer OnShowImageRank;
  void InitData(int index, const JsonMap& record);

 private:
  Ref<Image> imageTop;
  Ref<Text> txtDesc;
  Ref<NumberImage> numberRank;
  Ref<Node> transformGiftContainer;
  FIELDS(imageTop, txtDesc, numberRank, transformGiftContainer)
};

/// One reward of an elo milestone, lit once it is reached.
class ClubWarDamageReward : public Component {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites, bool highlighted);

 private:
  Ref<Image> imageBG;
  Ref<Text> txtDesc;
  Ref<Node> transformGiftContainer;
  FIELDS(imageBG, txtDesc, transformGiftContainer)
};

/// The table of the season's rewards: by rank, and by the elo reached.
class ClubWarReward : public BasicModule {
 public:
  RankDrawer OnShowImageRank;
  void InitData(const RealtimeObject& loginData, const JsonMap& award);

 private:
  void OnCreate() override;
  void onCloseReward();

  Ref<Node> canvas;
  Ref<Button> btnCloseReward;
  std::vector<Ref<ClubWarTopClubReward>> clubWarTopClubRewardItems;
  std::vector<Ref<ClubWarDamageReward>> clubWarDamageRewardItem;
  std::vector<Sprite> sprites;
  FIELDS(canvas, btnCloseReward, clubWarTopClubRewardItems, clubWarDamageRewardItem, sprites)
};

/// The banner of a won battle somewhere in the war; it plays, fades out, and waits for the next one.
class ClubWarResultEndGame : public Component {
 public:
  /// Hides the banner when the summary lacks a side.
  void InitData(const RealtimeObject& summary);

 private:
  void OnCreate() override;
  void showSide(const RealtimeObject& side, const Ref<Text>& status, const Ref<Text>& name, const Ref<Text>& club,
                const Ref<LogoGuild>& logo);

  Ref<SpriteSheetHelper> spriteSheepAnimBG;
  Ref<FadeGroup> canvasGroup;
  Ref<Text> txtStatusLeft, txtUserNameLeft, txtClubNameLeft, txtStatusRight, txtUserNameRight, txtClubNameRight;
  Ref<LogoGuild> logoGuildLeft, logoGuildRight;
  FIELDS(spriteSheepAnimBG, canvasGroup, txtStatusLeft, txtUserNameLeft, txtClubNameLeft, logoGuildLeft, txtStatusRight,
         txtUserNameRight, txtClubNameRight, logoGuildRight)
};

}  // namespace vorn
