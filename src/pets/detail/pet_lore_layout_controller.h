#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Text;

/// The story of the pet in the pet detail, with the gift that its owner gets once for reading it.
class PetLoreLayoutController : public BasicModule {
 public:
  void InitData(const std::string& storyKey);

  /// Runs once, when the panel closes.
  Action<> OnBack;

 private:
  void showReward();
  void onClaimStory();
  void onClickClaim(const std::string& result);
  void onClose();

  Ref<Text> txtContent;
  Ref<Node> rectContent, giftTrans, transReward, btnClaim;
  FIELDS(txtContent, rectContent, giftTrans, transReward, btnClaim)
  OPERATIONS(onClaimStory, onClose)
};

}  // namespace vorn
