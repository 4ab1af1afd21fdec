#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/json.h"
#include "core/realtime_object.h"
#include "engine/anim/tween.h"
#include "engine/base/shared.h"
#include "engine/render/sprite.h"

namespace vorn {

class ComboHit;
class GameMainBasic;
class GuardianCard;
class InfoUserIndex;
class PetController;
class PetSupportExtra;
class PieceController;
class Skeleton;
class Text;
class UltimateSkill;
class UserAvatar;
class UserPet;
struct PetModel;

/// One side's name panel.
struct PlayerInfo {
  Ref<Text> TxtName;
  Ref<UserAvatar> userAvatar;
};

/// The widgets of one half of the battle screen, which it lends to the fighter who stands there.
struct FighterSide {
  Ref<InfoUserIndex> infoUserIndex;
  Ref<Node> TransformPetContainer;
  Ref<Node> TransformEffectContainer;
  Ref<Node> TransformPetAvatar;
  Ref<Node> TransformEffectStatus;
  Ref<ComboHit> comboHit;
  Ref<UltimateSkill> ultimateSkill;
  Ref<GuardianCard> guardianCard;
  PlayerInfo playerInfo;
  Ref<Skeleton> EmotionChat;
  Ref<Node> BubbleChat;
};

/// The view of one fighter: its numbers and bars, pet models, support cards, status icons and effect visuals. It
/// decides nothing; between two replies it only animates towards the server's numbers. The battle screen owns it.
class UserController : public Object, public FighterSide {
 public:
  using Cards = std::vector<Ref<PetSupportExtra>>;

  static constexpr float TIME_TWEEN = 0.2f;
  /// Stands for the main pet in `ShowPet`.
  static constexpr int kMainPet = std::numeric_limits<int>::min();
  /// Where the local player's card of that index stands in its row.
  static float CardX(int index);

  /// Reads an entry of the "InitGame" reply and builds the fighter's models, hidden.
  UserController(const Ref<GameMainBasic>& screen, const RealtimeObject& user);

  Ref<GameMainBasic> GetGameMainBasic() const { return gameMainBasic; }
  bool IsDie() const { return Hp < 1; }
  float PercentHp() const;

  // Sides and pets.
  /// Borrows all of a side's widgets.
  void TakeSide(const FighterSide& side);
  void SetInfoUserIndex(const Ref<InfoUserIndex>& panel);
  bool IsLeft() const;
  /// `maxStar` is -1 for no cap.
  void ShowPlayerInfo(int maxStar);
  void StartGame();
  /// Ends whatever the pets are playing, without its callbacks, and leaves only the main pet on stage.
  void ResetState();
  /// Empty for a pet whose model did not load.
  Ref<PetController> GetPetController(int petId) const;
  Ref<PetController> MainPetController() const { return GetPetController(MainPetId); }
  void ShowPet(int petId = kMainPet, bool afterSupport = false);
  /// Drops a support pet in. Without a model it does nothing and does not call back.
  void AddPetAndShow(int petId, Action<Ref<PetController>> onLanded);
  void ShowActivePet(const Ref<PetController>& pet, const Action<>& onShown);
  void TweenMainPetToBack();
  void ResetUltimateSkill();
  void ShowUltimateInfo();
  void HideUltimateInfo();

  // Bars and floating numbers.
  void ShowInfoPoint();
  void UpdateBlood(int64_t deltaHp, bool showText, bool isCrit = false);
  void SetBlood(int64_t hp);
  void UpdateMana(int deltaMana, bool showText, std::optional<Vec2> position = {});
  void UpdateAngry(int deltaAngry, bool showText, std::optional<Vec2> position = {});
  void JustShowTextUpdateBlood(int64_t deltaHp, bool isCrit);
  void JustShowTextUpdateMana(int mana);
  void UpdateDamageCombo(int64_t delta);
  void ResetDataInTurn() { damageComboInTurn = 0; }
  void CheckPetDie(bool isLastHit);
  void ActionBeforeTurn(const RealtimeObject& entry);
  void UpdateTimerTurn(int seconds, const std::vector<Sprite>& sprites, bool nonEffect);
  void HideTimerTurn();

  // The board calls these on the attacker for each piece that it bursts.
  void UpdateUltimateSkill(const Ref<PieceController>& piece, int quantity);
  void UpdateGuardianCount(const Ref<PieceController>& piece, int quantity);
  void UpdateSpecialSkill(const Ref<PieceController>& piece, int quantity);

  // Support cards.
  /// Makes the cards, unless this side has them already.
  void ShowDataSupport();
  void CheckStatusSkillSupport();
  void UpdateStatusSkillSupport();
  bool CheckHaveSkillSupportCanActive() const;
  /// -1 when there is no such card.
  int GetIndexPetSupportByPetId(int petId) const;
  Ref<PetSupportExtra> GetPetSupportByPetId(int petId) const;
  /// The front card first.
  Cards& GetPetSupportExtras() { return petSupportExtras; }
  Cards& GetSkillBasics() { return petSupportExtras; }
  void ShowListCardReady(const Ref<PetSupportExtra>& card);
  void AddSupportToLast(Ref<PetSupportExtra> card);
  void HandleUserClickSkill(Ref<PetSupportExtra> card, int petId);
  void HandleUserActiveSkill(const Ref<PetSupportExtra>& card, int petId, int skin, int skillId);
  void ShowImageSkillSupport(int petId, Action<> onEnd);
  Vec2 GetPositionSkill() const;

  // Status.
  /// `response` is the reply that the status came with, or absent at the change of turn.
  void CheckUserStatus(const RealtimeObject& status, const RealtimeObject& response, bool inChangeTurn);
  bool CheckExistEffect(int effectId) const { return dicEffectIcon.contains(effectId); }
  /// The effect that makes the fighter skip its turn, or 0 when it may act.
  int CanAction() const;
  bool CanSkill() const;
  bool CanActionBoard() const;

  // Effect visuals. One that is placed already stays as it is. Pet id 0 is the main pet.
  void ShowEffectOnTopPet(const Ref<Node>& prefab, int effectId, int petId, int count);
  void ShowEffectOnRootPet(const Ref<Node>& prefab, int effectId, int count);
  void ShowEffectOnBodyPet(const Ref<Node>& prefab, int effectId, const std::vector<int>& targets, int petId,
                           int count);
  void ShowEffectOnCardGuardian(const Ref<Node>& prefab, int effectId);
  void HideEffect(int effectId);
  void DestroyAllEffect();
  void VisibleEffectOnPet(bool isShow);
  /// Calls back when the shield has broken; at once when there is none to break.
  void ActiveSpellShield(Action<> onBroken);
  void ActiveShield3059();
  /// By "Effect_" and the id; empty when it is not placed.
  std::vector<Ref<Node>> GetGameObjectsEffectBody(const std::string& name) const;

  int64_t MaxHp = 0, Hp = 0;
  int MaxMp = 0, Mp = 0;
  int MaxAp = 0, Ap = 0;
  /// The hit points are hidden and cannot be healed.
  bool NonHp = false;
  std::string Team, UserName, DisplayName;
  bool IsBoss = false, IsBotPlayer = false, IsMe = false;
  int MainPetId = 0;
  int GuardianId = 0, GuardianEvolve = 0;
  /// The pet of the card that the player last brought to the front.
  int PrioritySupportId = 0;
  Shared<PetModel> petModel;
  Shared<UserPet> userPet;
  std::map<int, Shared<UserPet>> DictionaryUserPet;
  /// The guardian is here under its id plus 1000000.
  std::map<int, Ref<PetController>> DictionaryPetController;
  RealtimeObject StatusUser;
  RealtimeArray DataSupport;

 private:
  void initGuardian(const RealtimeObject& user);
  void initMainPet(const RealtimeObject& infoPet);
  void initPetSupport();
  void initPet(int petId, int skin, const Shared<UserPet>& record);
  std::vector<JsonMap> parseListSupport() const;
  void addCard(const Ref<Node>& prefab, const JsonMap& record);
  void moveCardToFront(const Ref<PetSupportExtra>& card);

  void countBar(Tween& counting, int64_t from, int64_t to, void (UserController::*show)(int64_t));
  void drawHp(int64_t value);
  void drawMp(int64_t value);
  void drawAp(int64_t value);
  int reducedGain(int gain) const;
  Vec2 abovePet(float height) const;
  void showNumber(int64_t value, const char* colour, Vec2 position, bool isCrit = false);

  friend class StatusDisplay;
  bool hasTurnsOf(int effectId) const;
  void showEffectIcon(int effectId);
  void hideEffectIcon(int effectId);

  Ref<Node> placeEffect(const Ref<Node>& prefab, int effectId);
  bool isPlaced(int effectId) const;
  Ref<PetController> bearerOf(int petId) const;
  void growStack(int effectId, int quantity);
  void showStack(int effectId, int stack);

  Ref<GameMainBasic> gameMainBasic;
  int userLevel = 0, userAvatarId = 0;
  int64_t damageComboInTurn = 0;
  Tween hpCounting, mpCounting, apCounting;
  Cards petSupportExtras;
  bool allowChangeCard = true;
  std::map<int, Ref<Node>> dicEffectIcon;
  std::map<std::string, std::vector<Ref<Node>>> DictionaryEffectBody;
};

}  // namespace vorn
