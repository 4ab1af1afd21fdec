#pragma once

#include <vector>

#include "core/json.h"
#include "engine/scene/component.h"

namespace vorn {

class Text;

/// A pet's stat changes as texts that pop up one after another, rise and fade. The kit has it as `StatChanges`.
class EffectTextUpgrade : public Component {
 public:
  /// Stat key to change. Only whole changes other than 0 get a line.
  void InitChiSo(const JsonMap& changes);
  void RunEffect(bool onlyText = false);

 private:
  Routine playLines();
  void popUp(const Ref<Text>& line);
  void floatAway(const Ref<Text>& line);

  std::vector<Ref<Text>> listTxtChiSo;
  float timeFadeOut = 1;
  FIELDS(listTxtChiSo, timeFadeOut)
};

}  // namespace vorn
