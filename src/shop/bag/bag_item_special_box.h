#pragma once

#include <string>

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/scene/component.h"

namespace vorn {

class GeneralItem;
struct ParamTooltip;

/// A bag row that does something when tapped: a box to open, or pieces to merge or exchange.
class BagItemSpecialBox : public Component {
 public:
  /// Fills the card as `GeneralItem::InitData` does; a tap goes to the handler instead of the tooltip.
  void InitData(const std::string& key, const JsonMap& data, int count, float scale, bool isTooltip,
                const Shared<ParamTooltip>& options);
  /// Replaces the handler. It is given `data`.
  void AddEventClickItem(Action<JsonMap> handler, const JsonMap& data);
  void SetNotify(bool on);
  Ref<GeneralItem> Item() const { return generalItem; }
  bool HasNotify() const;

 private:
  void onClickItemBag(const JsonMap& ignored);

  Ref<GeneralItem> generalItem;
  Ref<Node> transNotify;
  FIELDS(generalItem, transNotify)

  Action<JsonMap> OnClickItemActionObject;
  JsonMap dataItem;
};

}  // namespace vorn
