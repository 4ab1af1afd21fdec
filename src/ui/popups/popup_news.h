#pragma once

#include <string>

#include "app/basic_module.h"

namespace vorn {

class Button;

/// The news: the paragraphs of the downloaded news file, each in one of four styles.
class PopupNews : public BasicModule {
 public:
  void InitData();

 private:
  void OnCreate() override;
  Ref<Node> prefabOfStyle(const std::string& style) const;
  void onClose();
  void OnHideInMask();

  Ref<Node> prefabTitle, prefabHighlight, prefabInfo, prefabWarning;
  Ref<Node> transformContent;
  Ref<Button> btnClose;
  FIELDS(prefabTitle, prefabHighlight, prefabInfo, prefabWarning, transformContent, btnClose)
  OPERATIONS(OnHideInMask)
};

}  // namespace vorn
