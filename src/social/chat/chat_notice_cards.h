/*
 * Declares the ranking cards, which share the rows and the filling of ChatTopCard, and the guild
 * war result card, which has no ranking and so derives from ChatInfo directly.
 */
#pragma once

// The cards that announce rankings and results.

#include <vector>

#include "engine/render/sprite.h"
#include "social/chat/chat_info.h"

namespace vorn {

class LogoGuild;
class NumberImage;
class PetSupport;

/// A notice with the first few places of a ranking.
class ChatTopCard : public ChatInfo {
 protected:
  // One row on the card. Row i shows entry i, so the order of the vector is the order of the
  // places.
  struct TopData {
    Ref<Node> GO;
    Ref<Text> TxtUserName;
    /// The damage or the elo.
    Ref<Text> TxtValue;
    // Set by showEloTop alone; the other rankings leave it as it is.
    Ref<Image> ImageRank;
    FIELDS(GO, TxtUserName, TxtValue, ImageRank)
  };

  /// Fills as many rows as there are entries, and hides the rest.
  void showTop(const RealtimeArray& top, const char* nameKey, const char* valueKey);
  // Expects "full_name" and "elo" in each entry of the record's "top" array.
  void showEloTop(const RealtimeObject& record, std::string (*iconName)(int elo));

  // Its size is the highest number of places the card can show.
  std::vector<TopData> topDatas;
  FIELDS(topDatas)
};

// Shows the node's number and the boss's picture above a ranking by damage.
class ChatNotifyBoss : public ChatTopCard {
  void InitData(const RealtimeObject& record) override;

  Ref<Image> bossImage;
  Ref<Text> txtNode;
  FIELDS(bossImage, txtNode)
};

class ChatNofityArenaPVE : public ChatTopCard {
  void InitData(const RealtimeObject& record) override;
};

class ChatNofityArenaPVP : public ChatTopCard {
  void InitData(const RealtimeObject& record) override;
};

// Draws the boss from its id, star and level through PetSupport, not from a loaded picture.
class ChatNotifyWorldBoss : public ChatTopCard {
  void InitData(const RealtimeObject& record) override;

  Ref<PetSupport> petSupport;
  FIELDS(petSupport)
};

class ChatNotifyClubWar : public ChatTopCard {
  void InitData(const RealtimeObject& record) override;

  Ref<NumberImage> numberElo;
  Ref<Image> imageRank, rawImageBg;
  Ref<Text> txtSeasonName;
  // The season's background is looked up in textures, while sprites is handed on for the rank
  // image.
  std::vector<Sprite> textures, sprites;
  FIELDS(numberElo, imageRank, rawImageBg, txtSeasonName, textures, sprites)
};

class ChatInfoResultGameClubWar : public ChatInfo {
  // Both halves of the card have the same parts, so one type fills either from its own object.
  struct Side {
    Ref<Text> txtStatus, txtUserName, txtClubName;
    Ref<LogoGuild> logoGuild;
    FIELDS(txtStatus, txtUserName, txtClubName, logoGuild)

    void Show(const RealtimeObject& side) const;
  };

  void InitData(const RealtimeObject& record) override;

  Side left, right;
  FIELDS(left, right)
};

}  // namespace vorn
