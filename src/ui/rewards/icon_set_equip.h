#pragma once

#include "core/number_map.h"
#include "engine/scene/component.h"

namespace vorn {

class Image;

/// A pet's equipment-set badge: the grade that all six worn pieces reach.
class IconSetEquip : public Component {
 public:
  /// From the equipment ids in the slots "1" to "6".
  void ShowIcon(const ObscuredIntMap& worn);
  void ShowIcon(int quality, int star, int wings);
  void HideIcon();

 private:
  Ref<Image> imgWings, imgSet;
  FIELDS(imgWings, imgSet)
};

}  // namespace vorn
