#pragma once

#include <algorithm>
#include <vector>

#include "core/json.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;
class NumberImage;
class Text;

/// A ranking of a profile: an icon and a number. The kinds below read their own member of the record.
class TopInfoProfile : public Component {
 public:
  virtual void InitData(const JsonMap& record, const std::vector<Sprite>& sprites) {}

 protected:
  void showNumber(int64_t value, const std::vector<Sprite>& sprites);

  Ref<Image> imageIcon;
  Ref<NumberImage> numberImagePoint;
  FIELDS(imageIcon, numberImagePoint)
};

/// The arena's elo.
class TopInfoPVE final : public TopInfoProfile {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites) override;
};

/// The live arena's elo.
class TopInfoPVP final : public TopInfoProfile {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites) override;
};

/// The highest floor of the tower.
class TopInfoTower final : public TopInfoProfile {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites) override;
};

/// The live arena's win streak; the icon stays as it is.
class TopInfoWinStreakPVP final : public TopInfoProfile {
 public:
  void InitData(const JsonMap& record, const std::vector<Sprite>& sprites) override;
};

/// The guardian of a line-up.
class GuardianItemProfile : public Component {
 public:
  void InitData(const JsonMap& guardian);

 private:
  Ref<Image> rawImage;
  Ref<Text> txtLevel;
  FIELDS(rawImage, txtLevel)
};

namespace ProfileViews {

/// Rankings are drawn up to this; floors are not capped.
inline constexpr int kMostElo = 99999;
/// An elo or a streak as a ranking draws it: at most `kMostElo`.
inline ClampedLong Capped(ClampedLong value) { return std::min(value, ClampedLong(kMostElo)); }

/// A ranking's number in the digits of a profile.
void ShowRankNumber(const Ref<NumberImage>& digits, int64_t value, const std::vector<Sprite>& sprites, float size);
/// The rank icon of that name, from the loaded rank icons.
void ShowRankIcon(const Ref<Image>& icon, const std::string& name);

}  // namespace ProfileViews

}  // namespace vorn
