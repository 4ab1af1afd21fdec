#pragma once

#include <string>
#include <vector>

#include "app/basic_module.h"
#include "core/json.h"
#include "engine/base/shared.h"

namespace vorn {

class BackComponent;
class BagItemChoosePet;
class BagItemPopupExchangePiece;
class BagItemPopupQuantity;
class PoolBagItemController;
class Toggle;
struct ParamTooltip;
struct UserEquip;
struct UserPieceGeneral;

/// The bag, with all the items that the player holds: materials and boxes, spare equipment, and pieces.
class BagItemManager : public BasicModule {
 public:
  /// Choose pieces that make one chosen pet.
  static constexpr int MIN_OPEN_PIECE_CHOOSE = 10;

  /// Each runs once: when the materials have been laid out after opening, and when the screen closes.
  static inline Action<> OnComplete, OnClose;
  static void DisposeEvent();

  /// Opens on the materials and asks for the bag.
  void InitData();
  void OnCloseHandle();
  void OnClickButtonHelp();

  /// The pieces that make one pet of that type: the star table's "piece" for the star.
  static int GetQuantityPieceNeed(int type, int star);

  void OnClickToggleMaterial(bool isOn);
  void OnClickToggleEquip(bool isOn);
  void OnClickTogglePiece(bool isOn);

  // The lists, by tab.
  void ShowListMaterial();
  void ShowListUserEquipment(const std::vector<Shared<UserEquip>>& stacks);
  void ShowListPiece();

 private:
  void OnCreate() override;
  void onGetDataComplete(const std::string& result);
  void requestBag();
  void clearAllOldItem();
  void showSpecialItem(const JsonMap& items);
  void showItemByType(const std::string& key, int count, const Action<>& useAction);
  Ref<Node> takeRow(const char* templateName);
  void onShowTooltip(int equipId);

  void ShowPopupSellQuantity(const JsonMap& sale);
  void onConfirmSellItem(const std::string& key, int count);
  void onSellItemComplete(const std::string& result);
  void onClickItemBag(const JsonMap& click);
  void callApiOpenSpecialItem(const std::string& key, int count);
  void openSpecialItemComplete(const std::string& result);
  void gotoSilverWheel();
  void gotoGoldWheel();
  void gotoFameWheel();
  void openModuleComplete();

  // Pieces: merging, and choosing a pet for choose pieces.
  void addPieceRows(const JsonMap& piles, const char* key, void (BagItemManager::*onTap)(JsonMap), int needed);
  void OnClickPieceHandle(JsonMap stack);
  void OnConfirmMergePiece(int type, const std::string& branch, int count);
  void MergePieceComplete(const std::string& result);
  void OnClickPieceSuperHandle(JsonMap row);
  void OnConfirmMergePieceSuper(const std::string& branch, int count);
  void MergePieceSuperComplete(const std::string& result);
  void OnClickPiece3SRHandle(JsonMap row);
  void OnConfirmCombinePiece3SR(const std::string& branch, int count);
  void onCombinePiece3SRComplete(const std::string& result);
  void showMergePopup(const char* costType, const JsonMap& costItem, int cost, ClampedInt held, Action<int> confirm);
  /// Shows what the merge gave and rebuilds the list and its dots from the piles that the answer's balances set.
  bool afterMerge(const JsonMap& answer);
  void OnClickPieceChooseSSRHandle(JsonMap row);
  void OnClickPieceChooseSSSRHandle(JsonMap row);
  void openChooser(const JsonMap& row, bool isSSSR);
  void onChoosePetSSRCompleteHandle(int petId);
  void onChoosePetSSSRCompleteHandle(int petId);
  void showExchangePopup(int petId, bool isSSSR);
  void onChooseQuantityComplete(int count);
  void callApiChoosePet(const std::string& item, const std::string& branch, int petId, int quantity);
  void onCallServiceChoosePetComplete(const std::string& result);

  // Red dots.
  void checkNotifyPiece();
  void checkNotifyMaterial(bool show);
  void checkNotifyBagItemHome();
  void hideAllNotify();

  Ref<PoolBagItemController> pool;
  Ref<Node> transContainer, transNotifyMaterial, transNotifyPiece, transNotifyEquip;
  Ref<Toggle> toggMaterial, toggEquip, toggPiece;
  Ref<BagItemChoosePet> choosePetPanel;
  Ref<BagItemPopupExchangePiece> bagExchangePiece;
  Ref<BagItemPopupQuantity> popupQuantity;
  FIELDS(pool, transContainer, transNotifyMaterial, transNotifyPiece, transNotifyEquip, toggMaterial, toggEquip,
         toggPiece, choosePetPanel, bagExchangePiece, popupQuantity)
  OPERATIONS(OnClickButtonHelp)

  Ref<BackComponent> backComponent;
  int currentTab = 0;
  std::vector<Ref<Node>> listItem, listOpenItem;
  std::vector<std::string> listOpenBox;
  JsonMap dataSpecialGift, dataSellItem;
  JsonMap dataUserItemChoose, dataParamChoosePet;
};

}  // namespace vorn
