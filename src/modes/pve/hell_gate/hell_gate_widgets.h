#pragma once

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class Button;
class Image;
class NumberImage;
class PetSupport;
class Text;
class UIFader;

/// A team's health, mana and summon bars, as the season's record leaves them between fights.
class HellGateStatusPet : public Component {
 public:
  /// Bars are fractions of the team's maxima; a team without a record of its standing has fought no battle yet.
  void ShowStatus(const RealtimeObject& record, bool animate);
  bool IsAlive() const { return isAlive; }

 private:
  void showBar(const Ref<Image>& bar, const Ref<Node>& effect, float fraction, bool animate, Tween& tween);

  Ref<Image> barHp, barMana, barSummon;
  Ref<Node> transEffMana, transEffSummon;
  FIELDS(barHp, barMana, barSummon, transEffMana, transEffSummon)

  bool isAlive = true;
  Tween tweenHp, tweenMana, tweenSummon;
};

/// One team's card in the lobby; a fallen team is grey and cannot be chosen.
class HellGateTeamItem : public Component, public InertTaps {
 public:
  static inline Action<int> OnClick;

  void InitData(const RealtimeObject& record);
  void UpdateStatus(const RealtimeObject& record);
  /// Hides the card of a team that is not set; such a card is never alive.
  void Clear();
  void onUpdateSelectUI(bool active);
  bool IsAlive() const { return isAlive; }
  std::string_view WhyTapInert() const override {
    return isAlive ? "" : "a fallen team is greyed and cannot be chosen";
  }

  int Index = 0;

 private:
  void OnCreate() override;
  void OnSelectItem();

  Ref<PetSupport> petView;
  Ref<HellGateStatusPet> statusPet;
  Ref<Node> transSelected;
  Ref<Button> btnClick;
  FIELDS(petView, statusPet, transSelected, btnClick, Index)

  bool isAlive = false;
};

/// One reward of the sweep, hidden until its turn comes.
class HellGateGiftItem : public Component {
 public:
  /// Lays the reward out and credits it.
  void AddGift(const JsonMap& entry);
  void ShowGift();

 private:
  Routine fadeInLater();

  Ref<Node> transGiftContainer, transEff;
  Ref<UIFader> uiFader;
  FIELDS(transGiftContainer, transEff, uiFader)

  Tween grow;
};

/// One row of the leaderboard.
class HellGateLeaderBoardItem : public Component {
 public:
  Action<int, int, Ref<Image>, Ref<NumberImage>> OnShowRank;

  void InitData(const RealtimeObject& entry, int rank);

 private:
  Ref<Image> imageRank;
  Ref<NumberImage> numberRank;
  Ref<Text> txtFloor, txtUserName, txtGuildName;
  FIELDS(imageRank, numberRank, txtFloor, txtUserName, txtGuildName)
};

}  // namespace vorn
