// The bag's piece tab: general, super and 3SR pieces merged by the server, and choose pieces spent on a chosen pet.

#include <algorithm>

#include "app/main_game_controller.h"
#include "boot/localised.h"
#include "core/config/pet_model.h"
#include "core/constants/gift_key.h"
#include "core/constants/name_prefab_constant.h"
#include "core/enums.h"
#include "core/game_utilities.h"
#include "core/player/user_info.h"
#include "core/player/user_pet.h"
#include "core/player/user_stocks.h"
#include "net/http/service_helper.h"
#include "shop/bag/bag_item_choose_pet.h"
#include "shop/bag/bag_item_manager.h"
#include "shop/bag/bag_item_popup_exchange_piece.h"
#include "shop/bag/bag_item_special_box.h"
#include "ui/popup_controller.h"
#include "ui/popups/popup_alert_buy.h"
#include "ui/popups/popup_sell.h"
#include "ui/rewards/general_item.h"
#include "ui/rewards/gift_manager.h"
#include "ui/tooltips/param_tooltip.h"
#include "ui/widgets/effect_scale_click.h"

namespace vorn {
namespace {

constexpr const char* kModule = "bag_item";
constexpr int kPopupOrder = 120;
// Also sizes the 3SR piles: super and 3SR rows and popups all take their need from this type at
// star 0.
constexpr int kSuperPieceType = 5;
constexpr int kSSR = 5, kSSRPlus = 6, kSSSR = 7;
/// Higher ids are not offered for choose pieces.
constexpr int kLastChoosableId = 9998;

// Takes the letter and count from a row as addPieceRows builds it, with a single entry: {"B": 25}
// gives ("B", 25).
std::pair<std::string, ClampedInt> firstPile(const JsonMap& row) {
  const std::string letter = row.FirstKey();
  return {letter, row.GetInt(letter)};
}

// Passes the parsed answer on only when its code is 1. Otherwise the server's msg is shown in a
// bubble and an empty map comes back, which callers test with !answer, so a refusal leaves the
// list as it was.
JsonMap refusedOrNull(const std::string& result) {
  const JsonMap answer = GameUtilities::ParseStringToDictionary(result);
  if (answer.GetInt("code") == 1) return answer;
  PopupController::Instance().ShowAlertBubble(answer.GetString("msg"));
  return {};
}

}  // namespace

// Builds the rows from UserInfo, so it can run again after a merge. Rows given a tap handler here
// go into listOpenItem, and the plain pet pieces at the end go into listItem.
void BagItemManager::ShowListPiece() {
  clearAllOldItem();
  const int superNeed = GetQuantityPieceNeed(kSuperPieceType, 0);
  addPieceRows(UserInfo::PieceChooseSSR, GiftKey::PIECE_CHOOSE_SSR, &BagItemManager::OnClickPieceChooseSSRHandle,
               MIN_OPEN_PIECE_CHOOSE);
  addPieceRows(UserInfo::PieceChooseSSSR, GiftKey::PIECE_CHOOSE_SSSR, &BagItemManager::OnClickPieceChooseSSSRHandle,
               MIN_OPEN_PIECE_CHOOSE);
  addPieceRows(UserInfo::PieceSuper, GiftKey::PIECE_SUPER, &BagItemManager::OnClickPieceSuperHandle, superNeed);
  addPieceRows(UserInfo::Piece3Sr, GiftKey::PIECE_3SR, &BagItemManager::OnClickPiece3SRHandle, superNeed);

  const Shared<ParamTooltip> options = MakeShared<ParamTooltip>(ParamTooltip{.IsInBag = true});
  for (const Shared<UserPieceGeneral>& stack : UserInfo::UserPieceGenerals) {
    if (stack->Quantity <= 0) continue;
    const Ref<Node> row = takeRow(NamePrefabConstant::BagItemSpecialBox);
    const Ref<BagItemSpecialBox> box = row->Get<BagItemSpecialBox>();
    box->InitData(GiftKey::PIECE_GENERAL, stack->DataDictionary(), stack->Quantity.Value(), 1, true, options);
    box->AddEventClickItem(Bind(this, &BagItemManager::OnClickPieceHandle), stack->DataDictionary());
    // A stack below the need still gets a row and a tap handler; just the dot waits until one
    // whole merge is affordable.
    box->SetNotify(stack->Quantity >= GetQuantityPieceNeed(stack->Type, 0));
    listOpenItem.push_back(row);
  }

  // Sorts a copy, so UserInfo::UserPets keeps its own order. Higher PrioritizeBagItem comes first,
  // and the stable sort leaves pets of equal priority as they were.
  std::vector<Shared<UserPet>> pets = UserInfo::UserPets;
  std::stable_sort(pets.begin(), pets.end(),
                   [](const auto& a, const auto& b) { return a->PrioritizeBagItem() > b->PrioritizeBagItem(); });
  for (const Shared<UserPet>& pet : pets) {
    if (pet->Piece() <= 0) continue;
    const Ref<Node> row = takeRow(NamePrefabConstant::GeneralItem);
    row->Get<GeneralItem>()->InitData(GiftKey::PIECE, JsonMap{{std::to_string(pet->Id), pet->Piece()}}, pet->Piece(), 1,
                                      true, options);
    if (const Ref<EffectScaleClick> feedback = row->Get<EffectScaleClick>()) feedback->SetOldScale(1);
    listItem.push_back(row);
  }
}

// Adds one row per letter that has pieces. The need sets the dot alone: with 10 needed, a pile of
// 9 is listed without a dot and a pile of 10 with one.
void BagItemManager::addPieceRows(const JsonMap& piles, const char* key, void (BagItemManager::*onTap)(JsonMap),
                                  int needed) {
  const Shared<ParamTooltip> options = MakeShared<ParamTooltip>(ParamTooltip{.IsInBag = true});
  for (const auto& [letter, value] : piles) {
    const int count = value.ToInt().Value();
    if (count < 1) continue;
    // A map of just this letter, since the tap handlers take the first key as their branch.
    const JsonMap row{{letter, count}};
    const Ref<Node> node = takeRow(NamePrefabConstant::BagItemSpecialBox);
    const Ref<BagItemSpecialBox> box = node->Get<BagItemSpecialBox>();
    box->InitData(key, row, count, 1, true, options);
    box->AddEventClickItem(Bind(this, onTap), row);
    box->SetNotify(count >= needed);
    listOpenItem.push_back(node);
  }
}

// Here cost is the pieces for one merge and held the pieces in the pile, while confirm receives
// the number of merges, not of pieces.
void BagItemManager::showMergePopup(const char* costType, const JsonMap& costItem, int cost, ClampedInt held,
                                    Action<int> confirm) {
  PopupController::Instance().ShowPopupAlertBuy({.Title = Localised("exchange_piece"),
                                                 .Callback = std::move(confirm),
                                                 .CostType = costType,
                                                 .idCostItem = costItem,
                                                 .QuantityAvailable = ClampedLong(held),
                                                 .Cost = ClampedInt(cost)},
                                                kPopupOrder);
}

void BagItemManager::OnClickPieceHandle(JsonMap stack) {
  const UserPieceGeneral pile(stack);
  const int type = pile.Type;
  const std::string branch = pile.Branch;
  // The callback may run after this function has returned, so type and branch are copied into it
  // rather than read from pile.
  showMergePopup(GiftKey::PIECE_GENERAL, stack, GetQuantityPieceNeed(type, 0), pile.Quantity.Read(),
                 Bind(this, [this, type, branch](int count) { OnConfirmMergePiece(type, branch, count); }));
}

void BagItemManager::OnConfirmMergePiece(int type, const std::string& branch, int count) {
  ServiceHelper::Instance().Waited().OnMergePiece(Bind(this, &BagItemManager::MergePieceComplete), type, branch, count);
}

void BagItemManager::MergePieceComplete(const std::string& result) {
  const JsonMap answer = refusedOrNull(result);
  if (!answer) return;
  afterMerge(answer);
}

// ShowListPiece and checkNotifyPiece get nothing from answer, so the piles in UserInfo must
// already hold the new balances when they run. Only the gift is read here, from the top level of
// the map passed in.
bool BagItemManager::afterMerge(const JsonMap& answer) {
  GiftManager::Instance().ShowGiftReceive(answer.GetDictionary("gift"), kModule, "", true);
  ShowListPiece();
  checkNotifyPiece();
  return true;
}

void BagItemManager::OnClickPieceSuperHandle(JsonMap row) {
  const auto [letter, count] = firstPile(row);
  showMergePopup(GiftKey::PIECE_SUPER, row, GetQuantityPieceNeed(kSuperPieceType, 0), count,
                 Bind(this, [this, letter](int merges) { OnConfirmMergePieceSuper(letter, merges); }));
}

void BagItemManager::OnConfirmMergePieceSuper(const std::string& branch, int count) {
  ServiceHelper::Instance().Waited().OnMergePieceSuper(Bind(this, &BagItemManager::MergePieceSuperComplete), branch,
                                                       count);
}

void BagItemManager::MergePieceSuperComplete(const std::string& result) {
  const JsonMap answer = refusedOrNull(result);
  if (!answer) return;
  afterMerge(answer);
}

void BagItemManager::OnClickPiece3SRHandle(JsonMap row) {
  const auto [letter, count] = firstPile(row);
  showMergePopup(GiftKey::PIECE_3SR, row, GetQuantityPieceNeed(kSuperPieceType, 0), count,
                 Bind(this, [this, letter](int merges) { OnConfirmCombinePiece3SR(letter, merges); }));
}

// The count goes out as merges, just as the popup gave it; onChooseQuantityComplete, by contrast,
// converts to pieces first.
void BagItemManager::OnConfirmCombinePiece3SR(const std::string& branch, int count) {
  ServiceHelper::Instance().Waited().OnMergePiece3SR(Bind(this, &BagItemManager::onCombinePiece3SRComplete), branch,
                                                     count);
}

void BagItemManager::onCombinePiece3SRComplete(const std::string& result) {
  const JsonMap answer = refusedOrNull(result);
  if (!answer) return;
  afterMerge(answer);
}

void BagItemManager::OnClickPieceChooseSSRHandle(JsonMap row) { openChooser(row, false); }

void BagItemManager::OnClickPieceChooseSSSRHandle(JsonMap row) { openChooser(row, true); }

// First step of spending choose pieces: it keeps the pile and starts a fresh parameter map. The
// chosen pet then adds its id in showExchangePopup, and onChooseQuantityComplete sends the
// request. When the player goes back to change the pet, row is dataUserItemChoose itself.
void BagItemManager::openChooser(const JsonMap& row, bool isSSSR) {
  dataUserItemChoose = row;
  dataParamChoosePet = JsonMap::New();
  // By now the old parameters are gone, so an empty row leaves no earlier choice behind and does
  // not open the chooser.
  if (!row) return;
  const std::string letter = row.FirstKey();
  std::vector<Shared<PetModel>> candidates;
  for (const int rarity : isSSSR ? std::vector<int>{kSSSR} : std::vector<int>{kSSR, kSSRPlus}) {
    for (const Shared<PetModel>& model : GameUtilities::GetListPetModelByRarity(rarity)) {
      // A "B" pile offers just pets whose Branch is "B". For SSR, those of rarity 5 are collected
      // ahead of those of rarity 6.
      if (model->Branch == letter && model->Id <= kLastChoosableId && model->Rarity >= 1) candidates.push_back(model);
    }
  }
  dataParamChoosePet.Set("type", isSSSR ? GiftKey::PIECE_CHOOSE_SSSR : GiftKey::PIECE_CHOOSE_SSR).Set("branch", letter);
  choosePetPanel->OnSelectPet = isSSSR ? Bind(this, &BagItemManager::onChoosePetSSSRCompleteHandle)
                                       : Bind(this, &BagItemManager::onChoosePetSSRCompleteHandle);
  choosePetPanel->ShowListPiece(candidates);
}

void BagItemManager::onChoosePetSSRCompleteHandle(int petId) { showExchangePopup(petId, false); }

void BagItemManager::onChoosePetSSSRCompleteHandle(int petId) { showExchangePopup(petId, true); }

// Relies on openChooser having stored the pile, type and branch; an id below 1 ends the choice
// with nothing changed.
void BagItemManager::showExchangePopup(int petId, bool isSSSR) {
  if (petId < 1) return;
  dataParamChoosePet.Set("id", petId);
  BagItemPopupExchangePiece::ParamAlert options{
      .Title = Localised("exchange_piece"),
      .Callback = Bind(this, &BagItemManager::onChooseQuantityComplete),
      .ItemType = isSSSR ? GiftKey::PIECE_CHOOSE_SSSR : GiftKey::PIECE_CHOOSE_SSR,
      .idItem = JsonMap{{"id", petId}},
      .QuantityAvailable = ClampedLong(firstPile(dataUserItemChoose).second),
      .Cost = ClampedInt(MIN_OPEN_PIECE_CHOOSE)};
  bagExchangePiece->ShowPopup(options, kPopupOrder);
  // Changing the pet starts over with the same pile; openChooser makes a new parameter map, so the
  // earlier id cannot linger.
  bagExchangePiece->OnChangeSelect = Bind(this, [this, isSSSR] { openChooser(dataUserItemChoose, isSSSR); });
}

// The popup counts exchanges, but the request takes pieces: a count of 3 sends 3 * 10 = 30. A
// count of 0 sends nothing.
void BagItemManager::onChooseQuantityComplete(int count) {
  if (count == 0) return;
  callApiChoosePet(dataParamChoosePet.GetString("type"), dataParamChoosePet.GetString("branch"),
                   dataParamChoosePet.GetInt("id").Value(), (ClampedInt(count) * MIN_OPEN_PIECE_CHOOSE).Value());
}

void BagItemManager::callApiChoosePet(const std::string& item, const std::string& branch, int petId, int quantity) {
  ServiceHelper::Instance().Waited().OnOpenPieceChoose(Bind(this, &BagItemManager::onCallServiceChoosePetComplete),
                                                       item, branch, petId, quantity);
}

void BagItemManager::onCallServiceChoosePetComplete(const std::string& result) {
  const JsonMap answer = refusedOrNull(result);
  if (!answer) return;
  // This answer keeps the gift one level down, under "data", while code and msg are read from the
  // top level.
  afterMerge(answer.GetDictionary("data"));
}

}  // namespace vorn
