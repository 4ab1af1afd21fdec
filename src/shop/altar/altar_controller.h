#pragma once

#include <any>
#include <array>
#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/scene/input.h"

namespace vorn {

class BackComponent;
class Button;
class GeneralItem;
class Image;
class ScrollView;
class Text;
class Toggle;

/// The altar, where spare pet and guardian pieces become soul gems and elixir. Pieces are tapped or held into sixteen
/// slots and back, and the slotted ones are offered together.
class AltarController : public BasicModule, public InertTaps {
 public:
  /// Runs once, when the screen is ready.
  static inline Action<> OnInitComplete;
  /// Runs whenever the screen closes, until a reload.
  static inline Action<> OnClose;
  static void DisposeEvent();

  void InitData();
  void onClose();
  void OnBeginDragScrollView_Editor() { isDragging = true; }
  void OnEndDragScrollView_Editor() { isDragging = false; }
  void onShowHelp();
  void onDecay();
  void OnFilterBranch_Editor(const Ref<Toggle>& toggle);
  static std::string btnNameToBranch(const std::string& name);

  const std::vector<Ref<GeneralItem>>& ListedItems() const { return listPiece; }
  Ref<GeneralItem> SlotItem(int index) const { return generalItemSlots.at(index); }
  bool IsDecayLocked() const { return !canDecay; }
  int Acceleration() const { return acceleration; }
  /// The decay takes only the pieces that the player has put in the slots, one offer at a time.
  std::string_view WhyTapInertBelow(const Node& control) const override;

 private:
  static constexpr int kSlots = 16;

  /// Whether the decay would offer something now.
  bool decays() const;
  void OnCreate() override;
  void showListPiece();
  void addListedItem(const std::string& key, int id, int pieces, std::any record);
  void showTextSoulGem();
  void onPrepareToDecay(const Ref<GeneralItem>& item);
  void onPrepareToDecayHaveAcceleration(const Ref<GeneralItem>& item);
  void onRevertToList(const Ref<GeneralItem>& item);
  void onRevertToListHaveAcceleration(const Ref<GeneralItem>& item);
  void onResetAcceleration() { acceleration = 1; }
  int getIndexSlotByPetId(const std::string& key, int id) const;
  Ref<GeneralItem> getGeneralItemFromList(int id, bool isPet) const;
  void onDecayPieceComplete(const std::string& result);
  Ref<Node> getEffectByIndex(int index);
  void showEffectFairy(Vec2 start, Action<> callback);
  void onFirstFairyArrived();
  void emptyAllSlot();
  void hideAllEffectSlot();

  Ref<Button> btnDecay, btnHelp, btnClose;
  Ref<Text> txtSoulGem, txtElixir;
  Ref<Image> iconSoul;
  Ref<Node> transformContainer, containerPieceDecay, containerEffectDecay;
  std::vector<Ref<Toggle>> toggleBranches;
  Ref<ScrollView> scrollPiece;
  Ref<Node> prefabEffect, prefabFairy;
  int maxAcceleration = 10;
  FIELDS(btnDecay, btnHelp, btnClose, txtSoulGem, txtElixir, iconSoul, transformContainer, containerPieceDecay,
         containerEffectDecay, toggleBranches, scrollPiece, prefabEffect, prefabFairy, maxAcceleration)

  Ref<BackComponent> backComponent;
  Ref<Node> prefabItem;
  std::vector<Ref<GeneralItem>> listPiece;
  std::array<Ref<GeneralItem>, kSlots> generalItemSlots;
  std::array<Ref<Node>, kSlots> effectItemSlots;
  JsonMap altarConfig, exchangeRate;
  int acceleration = 1;
  bool canDecay = true;
  bool isDragging = false;
  /// The places of the slots.
  std::vector<Ref<Node>> transformsSlots;
  bool fairyArrived = false;
};

}  // namespace vorn
