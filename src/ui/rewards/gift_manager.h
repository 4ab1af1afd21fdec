#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/asking.h"
#include "core/holdings.h"
#include "core/json.h"
#include "core/singleton.h"
#include "engine/scene/layout.h"

namespace vorn {

/// The reward service. A gift is a map from item kind to a count, to counts by id, or to a list of records; an entry is
/// a gift of one single item (see `GiftEntry`). Apply a gift once: with `AddGifts`, or through a display operation that
/// is told to, never both.
class GiftManager : public Singleton<GiftManager> {
 public:
  // Reading gifts.

  /// One entry for each item, in order. Six equal element stones become one "full_stones".
  static std::vector<JsonMap> ConvertTolistGift(const JsonMap& gift);
  /// Entries that all count `quantity`, and the count that the last item had. Overwrites it in the gift's own records.
  static std::pair<std::vector<JsonMap>, int> ConvertTolistGiftWithQuantity(const JsonMap& gift, int quantity);
  static bool checkIsFullStone(const JsonMap& stones);
  /// The first item's kind and id, such as "piece5005"; empty for an empty gift.
  static std::string GetNameItemByDictionary(const JsonMap& gift);
  /// The number of the stone's `Enums::ItemType`.
  static int getIdStoneByKey(std::string_view key);

  // Applying them. `nameEvent` names the source for analytics; with a `keyBroadcast`, rare pets are announced.

  static void AddGift(const JsonMap& entry, const std::string& nameEvent, const std::string& keyBroadcast);
  static void AddGifts(const JsonMap& gift, const std::string& nameEvent, const std::string& keyBroadcast);
  /// Counts that a gift brings to a screen's own holdings, which no entry adds here.
  struct OwnCounts {
    /// Notes each of them in the gift's trial.
    std::function<void(HoldingTrial&)> Try;
    /// Adds them, once the whole gift has passed.
    std::function<void()> Add;
  };
  /// Adds the gift and the screen's own counts with it, in one trial: all of them or, refused, none.
  static void AddGifts(const JsonMap& gift, const std::string& nameEvent, const std::string& keyBroadcast,
                       const OwnCounts& own);
  /// Announces every item to the other players.
  static void SendBroadCastGift(const JsonMap& gift, const std::string& keyNameEvent);

  // Floating pop-ups, one item after another.

  /// `showComplete` runs when the queue has played out; it is dropped when the queue is already playing.
  void ShowGiftReceive(const JsonMap& gift, const std::string& nameModule, const std::string& keyBroadCast,
                       bool isAddGift, Action<> showComplete = {});
  void ClearQueue();

  // Item cards under a container, which arranges them. Empty it with `GameUtilities::ClearTransform`.

  /// With `addGift`, adds the whole gift first, or none of it when the answer is refused.
  void ShowItemGift(const JsonMap& gift, const Ref<Node>& parent, bool addGift = false,
                    const std::string& nameModule = "", const std::string& keyBroadCast = "");
  /// The cards of a gift that has been added, glowing as a gift that was just received does.
  void ShowItemReceived(const JsonMap& gift, const Ref<Node>& parent);
  void ShowItemNoFrame(const JsonMap& gift, const Ref<Node>& parent, Alignment align = Alignment::Right);
  void ShowItemHaveFrame(const JsonMap& gift, const Ref<Node>& parent, Alignment align = Alignment::Right,
                         std::optional<Color> color = {});
  /// Returns the card, which stays hidden for an unknown kind.
  Ref<Node> AddGiftToParent(const JsonMap& entry, const Ref<Node>& parent, bool isAdd = false,
                            const std::string& nameEvent = "", const std::string& keyBroadCast = "",
                            bool haveFrame = true, Alignment align = Alignment::Right, std::optional<Color> color = {});
  /// A pooled or new card with a `GeneralItem`, for the caller to fill.
  Ref<Node> GetGeneralItem(const Ref<Node>& parent);
  void AddPool(const Ref<Node>& item);

  /// The two halves of the item table, `GameStatic::ConfigItemData`.
  static void initDataAllItem();
  static void initDataSeasonItem();

 protected:
  void OnCreate() override;

 private:
  Ref<Node> showCard(const JsonMap& entry, const Ref<Node>& parent, bool glow, bool haveFrame = true,
                     Alignment align = Alignment::Right, std::optional<Color> color = {});
  Routine playQueue(Action<> showComplete, Asking asking);
  void showPopup(const JsonMap& entry);

  int posY = 0;  // of the pop-ups
  FIELDS(posY)

  /// A pop-up shows under the asking of the answer that gave its gift, however long it waits for its turn, so that one
  /// from before the battle that has the window gives way to it (`ShowingLayer`).
  struct Queued {
    JsonMap entry;
    Asking asking;
  };
  std::deque<Queued> listGiftQueue;
  bool isRun = false;
  Ref<Node> transformPool;
};

}  // namespace vorn
