#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "battle/rules/effects/server_data_effect.h"

namespace vorn {

/// The timed effects that rest on one fighter, its bearer. An effect that has ended stays in the table, and keeps being
/// reported, until another of its id takes its place.
class ServerUserEffectStatus {
 public:
  explicit ServerUserEffectStatus(ServerUserData& bearer) : serverUserData(bearer) {}

  /// The record of that id, ended or not.
  Shared<ServerDataEffect> GetDataEffect(int effectId) const;
  /// The record of that id while it has turns left.
  Shared<ServerDataEffect> GetActive(int effectId) const;
  bool IsActive(int effectId) const;
  const EffectTable& Effects() const { return DictionaryEffect; }

  /// Stores the record unless one of the bearer's protections refuses it.
  void AttachEffect(int effectId, const Shared<ServerDataEffect>& dataEffect);

  /// True when none of these effects is active.
  bool checkActionByListEffect(std::span<const int> listDefine) const;
  bool CanAction() const;
  bool CanActionBoard() const { return true; }
  bool CanAttackPiece() const;
  bool CanShootPiece() const;
  bool CanUseSkill() const;
  bool CanSummon() const;
  bool CanUltimate() const;
  bool CanActiveGuardian() const;

  // These two give the number of effects that they ended.
  int RemoveStatusBuff();
  int RemoveStatusShield();
  void RemoveStatusEffectControl();
  /// Ends the harmful effects only.
  void RemoveStatusBuffInjury();
  void RemoveStatusPhanThan();
  void RemoveStatusById(int effectId);
  /// The harmful effects, of which GUARDIAN_IGINTE counts twice.
  int GetTotalStatusBuffInjury() const;
  /// Adds to `percent` what these burns and curses, and then the guardian's fire sword, take off a heal.
  float AddHealReductions(float percent, std::initializer_list<int> effectIds) const;

  /// A pending revival and, for the new attacker, the effects that go off on their last turn. Each reports into `data`
  /// under the name of the fighter who placed it.
  void ActiveSpecialStatusBeforeTurn(bool isAttack, const RealtimeObject& data);
  /// Ages the new attacker's effects and lets them tick; for both fighters, checks undying and the end of the battle.
  void UpdateStatusInTurn(bool isAttack, const RealtimeObject& response);

  /// The bearer's entry of "list_user_status". It clears the values that are reported once. A turn sends several
  /// snapshots, and most of them show what the last one did: that one is then handed out again, and so is an effect's
  /// entry that shows what it did. Nothing writes to a snapshot once it is made.
  RealtimeObject ParseData();

 private:
  /// What an effect shows in a snapshot; equal views make equal entries.
  struct ShownEffect {
    int count = 0;
    int turn = 0;
    int skillId = 0;
    int64_t buff = 0;
    int petId = 0;
    RealtimeObject attackResponse;
    int64_t damage = 0;
    int angry = 0;
    int mana = 0;
    bool usedUp = false;
    bool showsCrit = false;
    int crit = 0;

    bool operator==(const ShownEffect& other) const;
    RealtimeObject Entry() const;
  };
  struct ShownEntry {
    std::string key;
    ShownEffect view;
    RealtimeObject entry;
  };

  /// The view of an effect's record, which takes from it what is reported once.
  ShownEffect takeShown(int effectId, ServerDataEffect& effect) const;

  const EffectSlot* slotOf(int effectId) const;
  void answerIncomingEffect(int effectId);
  void prepareCleansing(int wardId, int readyId, int activeId);
  bool refuses(int effectId);
  void ActiveSpellShield();
  int removeAll(std::span<const int> effectIds);

  EffectTable DictionaryEffect;
  /// A bit for the low bits of each id in DictionaryEffect. The rules ask many times a turn about effects that rest on
  /// nobody, and this turns most of those away without a look at the table.
  uint64_t heldIds = 0;
  ServerUserData& serverUserData;
  /// The entries of the last snapshot, by the position of their effect in DictionaryEffect.
  std::vector<ShownEntry> shown;
  RealtimeObject lastSnapshot;
};

}  // namespace vorn
