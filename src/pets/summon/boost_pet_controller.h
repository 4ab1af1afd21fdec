#pragma once

#include "app/basic_module.h"

namespace vorn {

class Image;
class NumberImage;
class Text;
class TimerController;
struct PetBoostModel;

/// One row of the rate-up list.
class BoostPetItem : public Component {
 public:
  void InitData(const PetBoostModel& model);

 private:
  void showBackground(const std::string& name);
  void onTimer(int seconds);
  void onTimeEnd();
  void destroyTimer();
  void onGet();

  Ref<NumberImage> numberImage;
  Ref<Text> txtPetName, txtTimer;
  Ref<Image> imageBranch, rawImagePet, imageFrame, rawImageBg;
  FIELDS(numberImage, txtPetName, txtTimer, imageBranch, rawImagePet, imageFrame, rawImageBg)
  OPERATIONS(onGet)

  Ref<TimerController> timerController;
};

/// Lists the pets that summons bring more often for a limited time.
class BoostPetController : public BasicModule {
 public:
  /// An order of -1 keeps the template's.
  void InitData(int order);

 private:
  void showRows();
  void onClose();

  Ref<Canvas> canvas;
  Ref<Node> transformScrollView, transformContent;
  Ref<BoostPetItem> prefabItem;
  Ref<Text> txtNoHaveBoostPet;
  FIELDS(canvas, transformScrollView, transformContent, prefabItem, txtNoHaveBoostPet)
  OPERATIONS(onClose)
};

}  // namespace vorn
