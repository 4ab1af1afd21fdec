#pragma once

#include "app/basic_module.h"
#include "core/enums.h"
#include "core/json.h"

namespace vorn {

class Button;
class ExchangeLegendPetController;
class ExchangePetSelect;
class ExchangePetStage;
class ExchangeSuperPetController;
class Text;
class Toggle;

/// The screen of the three pet exchanges. The first, which swaps pieces of one pet for pieces of a pet that the server
/// draws, is its own; the other two tabs are components inside it.
class ExchangePetController : public BasicModule {
 public:
  static constexpr int TAB_EXCHANGE_PET = 1;
  static constexpr int TAB_EXCHANGE_SUPER_PET = 2;
  static constexpr int TAB_EXCHANGE_LEGEND_PET = 3;

  // Each runs once: when the screen has its data, and when it closes.
  static inline Action<> OnComplete, OnClose;

  static void DisposeEvent();

  /// Stays hidden until the server has answered. Only `Legend` leads to another tab than the first.
  void InitData(Enums::TypeExChange typeExchange);
  void OnClickClose();
  void OnCloseModule();
  void ShowLegendStoneUserInfo();

 private:
  void OnCreate() override;
  void getInfoExchangePetComplete(const JsonMap& answer);
  void onClickTab(int tab);
  void showTab(int tab);
  void hideAllTab();
  void detectTypeUserInforShow();
  void showElixir();
  /// Tab 2's red dot and the elixir counter, after the elixir or any pieces changed.
  void updateExchangeSuperPet();
  void onGotoAltar();
  void onClickLegendStonePlus();
  void takeBackKey();

  // The swap.
  void showSwapTab();
  void resetUI();
  void showPhase(const Ref<Node>& phase);
  void showSelectPhase();
  void showExchangePhase();
  void showConfirmPhase(bool isEffect);
  Routine revealConfirmLater();
  void onClickSelect();
  void onSelectPetAction(int id);
  void onClickExchange();
  void onExchangeComplete(const JsonMap& answer);
  void onClickConfirm();
  void onConfirmPetComplete(const JsonMap& answer);
  void onClickCancel();
  void onCancelPetComplete(const JsonMap& answer);

  Ref<Node> transExchangePet, transSelect, transExchange, transConfirm, transEffect;
  Ref<ExchangePetStage> transPetOld, transPetNew;
  Ref<Node> imgPieceA, imgPieceB;
  Ref<Text> txtPieceA, txtPieceB, txtCost, txtElixir, txtLegendStone;
  Ref<Button> btnSelect, btnPet, btnExchange, btnConfirm, btnCancel, btnElixirPlus, btnLegendStonePlus;
  Ref<Toggle> togExchangePetTab, togExchangeSuperPetTab, togExchangeLegendPetTab;
  Ref<Node> transNotifyExchangeSuper, goUserInfoElixir, goUserInfoLegendStone;
  Ref<ExchangeSuperPetController> exchangeSuperPet;
  Ref<ExchangeLegendPetController> exchangeLegendPet;
  Ref<ExchangePetSelect> selectPet;
  FIELDS(transExchangePet, transSelect, transExchange, transConfirm, transEffect, transPetOld, transPetNew, imgPieceA,
         imgPieceB, txtPieceA, txtPieceB, txtCost, txtElixir, txtLegendStone, btnSelect, btnPet, btnExchange,
         btnConfirm, btnCancel, btnElixirPlus, btnLegendStonePlus, togExchangePetTab, togExchangeSuperPetTab,
         togExchangeLegendPetTab, transNotifyExchangeSuper, goUserInfoElixir, goUserInfoLegendStone, exchangeSuperPet,
         exchangeLegendPet, selectPet)
  OPERATIONS(onClickTab)

  int curTab = TAB_EXCHANGE_PET;
  Enums::TypeExChange typeExChangeAuto = Enums::TypeExChange::None;
  int oldPetId = 0;
  int costExchange = 0;
  /// The swap that waits to be confirmed or cancelled; empty when there is none.
  JsonMap cacheDataExchange;
};

}  // namespace vorn
