#pragma once

#include <cstdint>
#include <string>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class GeneralItem;
class Text;
class UIFader;

/// Announces one received item: it springs up, rises as it fades, and destroys itself.
class PopupGiftAlert : public Component {
 public:
  void ShowGift(const std::string& type, const JsonMap& data, int64_t quantity, float scale);

 private:
  void OnFirstFrame() override;
  void floatAway();

  Ref<UIFader> effectFader;
  Ref<Text> textName;
  Ref<GeneralItem> itemView;
  FIELDS(effectFader, textName, itemView)
};

}  // namespace vorn
