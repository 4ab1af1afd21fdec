#pragma once

#include <any>
#include <optional>
#include <string>

#include "core/json.h"
#include "engine/base/shared.h"
#include "engine/scene/layout.h"

namespace vorn {

class Image;
class ItemView;
class Text;
struct ParamTooltip;

/// The item card: a picture, its quantity, an element badge for general pieces, and a tooltip or handler on tap.
/// Inside a `ClaimsByTap` that can be claimed, a tap on it claims that instead; inside a button, it presses the button.
class GeneralItem : public Component {
 public:
  /// Also shows the card, and forgets its handlers and its note.
  void InitData(const std::string& type, const JsonMap& value, int64_t count, float scale = 1, bool isTooltip = true,
                const Shared<ParamTooltip>& options = {});
  /// Makes the card tappable. The handler is given `data`, and takes the place of the tooltip.
  void AddEventClickItemObject(Action<JsonMap> handler, const JsonMap& data);

  /// Rewrites `Quantity` as "x12".
  void UpdateQuantity();
  /// Empties the quantity text and shows the second one.
  void ShowText2();
  Ref<Text> GetTextQuantity2() const { return txtQuantity2; }
  void SetTextAlign(Alignment align);
  void SetTextColor(std::optional<Color> color);
  /// "g", no element, hides the badge.
  void SetBrandPiece(const std::string& branch);
  void AddNoteTooltip(std::string note) { noteTooltip = std::move(note); }

  void OnClickItem();
  void OnShowTooltip();
  void OnLoadImageComplete();
  /// On something that a tap claims and that can be claimed now, or inside a button, the card leaves its taps to that
  /// holder.
  void AdjustDrawing(DrawState& state) override;

  Ref<ItemView> itemView;
  Ref<Text> txtQuantity, txtQuantity2;
  Ref<Image> imgPiece;
  /// The holders of the glow effects.
  Ref<Node> transBehind, transFront;

  JsonMap dataItem;
  std::string itemKey;
  int64_t Quantity = 0;
  bool isCanClick = true;
  /// Read by the next `InitData`.
  bool HAVE_FRAME = true;
  std::string noteTooltip;
  std::any CustomData;
  Action<> OnClickItemAction;
  Action<JsonMap> OnClickItemActionObject;

 private:
  void showQuantity();
  void showElement();
  bool leavesTapsAbove() const;

  Shared<ParamTooltip> paramTooltip;
  FIELDS(itemView, txtQuantity, txtQuantity2, imgPiece, transBehind, transFront, HAVE_FRAME)
  OPERATIONS(OnClickItem)
};

}  // namespace vorn
