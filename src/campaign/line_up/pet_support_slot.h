#pragma once

#include <string>

#include "core/json.h"
#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "engine/scene/input.h"

namespace vorn {

class LineUpBasic;
class PetView;
class Text;

/// One place of a team. Its owner decides where the card hangs, how large it is and whether it is locked.
class PetSupportSlot : public Component, public PointerHandler, public InertTaps {
 public:
  /// Also empties the place, and opens it when the player has its level.
  void InitSlot(const Ref<LineUpBasic>& lineUp, Action<Ref<PetSupportSlot>> onClick = {});
  /// A pet that the player does not own empties the place.
  void UpdatePet(int petId);
  /// The same, but the card shows what a defence team has stored of the pet.
  void UpdatePetDefend(int petId, int level, int star, const JsonMap& equip);
  /// Destroys the card.
  void EmptySlot();
  /// Takes over the card, or the lack of one, that an exchange has left in `petView`.
  void ReApplyData();

  /// Without a card nothing moves, and the action does not run.
  Tween TweenPetToPos(Vec2 position, Action<> onComplete = {});
  void SetPetViewToTop();
  /// Of the card, or of the place while it holds none.
  Vec2 GetPositionPet() const;
  Vec2 GetDefaultPositionPet() const { return defaultPosion; }
  void SetDefaultPosition(Vec2 position) { defaultPosion = position; }
  Ref<LineUpBasic> Owner() const { return owner; }
  bool HasPet() const { return PetId >= 1; }
  /// Only an open place of an owner that gave it a tap action answers a tap.
  std::string_view WhyTapInert() const override {
    return hasAction() ? "" : "it shows a team's place; pets are put in a place from the list or by a drag";
  }

  void OnPointerClick(const PointerEvent& event) override;

  /// "main", or "1" to "5".
  std::string SlotKey;
  int LevelRequire = 0;
  int IndexTeam = -1;
  int PetId = 0;
  bool IsOpen = false;
  Ref<PetView> petView;

 private:
  bool hasAction() const { return IsOpen && HandleClick; }
  void OnCreate() override;
  void ShowGUISlot();
  void CreatePetView();

  Ref<Node> transformLock, transformPetView;
  Ref<Text> txtRequire;
  Ref<PetView> prefabPetView;
  FIELDS(SlotKey, LevelRequire, IndexTeam, transformLock, transformPetView, txtRequire, prefabPetView)

  Ref<LineUpBasic> owner;
  Action<Ref<PetSupportSlot>> HandleClick;
  Vec2 defaultPosion;  // in the world, as it was when the place was created
};

}  // namespace vorn
